#pragma once

#include "platform/design.h"

#include <QPixmap>
#include <QWidget>

namespace platform {

class Form;

// The window of a loaded form: its frame kind, client area and background
// picture come from the design. A close by the user is handed to the form.
class FormWindow : public QWidget {
    Q_OBJECT

public:
    FormWindow(Form& form, const FormDesign& design);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Form& form_;
    Border border_;  // every kind but the sizable one keeps off the taskbar
    QPixmap picture_;
    QObject* pressed_ = nullptr;  // the control a click began on
};

// Qt's font for a design font: sizes in points at 96 dots per inch, as the
// windows were drawn.
QFont qtFont(const Font& font);
QColor qtColor(const Rgb& rgb);

}  // namespace platform
