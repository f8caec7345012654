#pragma once

#include "platform/controls.h"
#include "platform/design.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class QWidget;

namespace platform {

class FormWindow;
class TimerControl;

// A form class: one object per form per program, alive for the whole run.
// Its window and controls exist only while it is loaded. Loading creates them
// from the design and raises Load; timers enabled at design start then. Any
// use of an unloaded form (showing or hiding it, a control, a timer) loads it
// first, hidden unless the use shows it. Closing by the user raises Unload
// and then unloads the form. Handlers reach controls through typed handles
// (controls.h), never through a widget kept across a wait.
class Form {
public:
    explicit Form(FormDesign design);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const FormDesign& design() const { return design_; }
    const QString& name() const { return design_.name; }
    bool isLoaded() const;

    // Loads the form if need be, then shows it modeless; centred when first shown.
    void Show();
    // Loads the form if need be, then makes it visible or invisible.
    void setVisible(bool visible);
    void Hide() { setVisible(false); }
    // Unloads the form from code: raises Unload, then destroys window and controls.
    void Unload();

    // Handles by name: for tables of controls, and for tests.
    Label label(const QString& control) { return {*this, control}; }
    TextBox textBox(const QString& control) { return {*this, control}; }
    ComboBox comboBox(const QString& control) { return {*this, control}; }
    Button button(const QString& control) { return {*this, control}; }
    Timer timer(const QString& control) { return {*this, control}; }
    Browser browser(const QString& control) { return {*this, control}; }

    // The loaded window and a control's widget, or nullptr while unloaded.
    // Neither loads the form: for the runtime, tests and snapshots.
    QWidget* window() const;
    QWidget* widget(const QString& control) const;

protected:
    // Handlers, registered once by the form's constructor, for controls and
    // timers of the design.
    void onLoad(std::function<void()> handler);
    void onUnload(std::function<void()> handler);
    void onClick(std::initializer_list<QString> controls, std::function<void()> handler);
    void onTimer(const QString& timer, std::function<void()> handler);

private:
    friend class FormWindow;
    friend class Control;
    friend class Timer;
    struct Loaded;

    // The widget of a control, loading the form first. For the control handles.
    QWidget* loadedWidget(const QString& control);
    TimerControl* loadedTimer(const QString& timer);
    // A control or timer that the design must hold; without it the program
    // ends at once, naming it. For handles and handlers, when they are made.
    void requireControl(const QString& control, std::optional<Kind> kind = std::nullopt) const;
    void requireTimer(const QString& timer) const;
    void load();
    void createControls();
    void closedByUser(FormWindow* window);
    void clicked(const QString& control);
    void destroy();
    void applyVisible(bool visible);
    const std::function<void()>* handlerFor(const std::vector<std::pair<QString, std::function<void()>>>& handlers,
                                            const QString& name) const;

    FormDesign design_;
    std::function<void()> load_, unload_;
    std::vector<std::pair<QString, std::function<void()>>> clicks_, timers_;
    std::unique_ptr<Loaded> loaded_;
};

}  // namespace platform
