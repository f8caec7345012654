#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform {

// Design values are kept in twips, as the forms were drawn: 15 twips a pixel.
inline constexpr int kTwipsPerPixel = 15;
constexpr int pixels(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;  // twips
};

struct Rgb {
    int red = 0, green = 0, blue = 0;
};

struct Font {
    QString family{};
    double points = 8.25;
    bool bold = false;
};

enum class Kind {
    Label,            // text drawn without a background fill
    Frame,            // a frame with a caption; holds other controls
    Picture,          // an image, or without one an invisible click area
    TextBox,          // single-line text box, also hidden as a string holder
    ComboBox,         // editable drop-down combo box
    Button,           // push button
    AnimatedPicture,  // plays a looping animated GIF by itself
    WebBrowser,       // the web-browser control
};

struct ControlDesign {
    QString name{};
    Kind kind = Kind::Label;
    Rect place;                  // from the form's client area, or from the container
    QString text{};              // caption, design text or edit text
    QString container{};         // the frame that holds it, if any
    std::optional<Font> font{};  // the form's default font when absent
    std::optional<Rgb> foreColor{};
    std::optional<Rgb> backColor{};
    QString picture{};  // a resource path, e.g. ":/assets/arrow.png"
    bool visible = true;
    bool tabStop = false;  // takes the keyboard focus; tab order follows the table
    QStringList items{};   // the list of a combo box, in order
};

struct TimerDesign {
    QString name{};
    int interval = 0;  // milliseconds
    bool enabled = false;
};

enum class Border {
    Sizable,      // title bar, window menu, minimise, maximise, close; taskbar button
    FixedDialog,  // title bar with window menu and close alone; no taskbar button
    None,         // no title bar, no border; no taskbar button
};

struct FormDesign {
    QString name{};
    QString caption{};
    int clientWidth = 0;  // twips
    int clientHeight = 0;
    Border border = Border::Sizable;
    std::optional<Rgb> backColor{};  // the system's face colour when absent
    QString picture{};               // drawn unscaled from the top-left corner
    std::vector<ControlDesign> controls{};
    std::vector<TimerDesign> timers{};
};

}  // namespace platform
