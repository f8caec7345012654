#pragma once

#include "late_bound.h"

#include <QString>

class QWidget;

namespace platform {

class Form;

// Handles to a form's controls. A handle names the control; every use looks
// the control up afresh and loads the form first when it is not loaded, so a
// handle stays valid across a wait in which the form is unloaded and loaded
// again. Setters that code uses write the trace.
class Control {
public:
    Control(Form& form, QString name) : form_(&form), name_(std::move(name)) {}
    const QString& name() const { return name_; }
    void setEnabled(bool enabled);
    bool enabled() const;

protected:
    QWidget* widget() const;
    Form* form_;
    QString name_;
};

class Label : public Control {
public:
    using Control::Control;
    void setCaption(const QString& caption);
    QString caption() const;
};

class Button : public Control {
public:
    using Control::Control;
};

class TextBox : public Control {
public:
    using Control::Control;
    void setText(const QString& text);
    QString text() const;
};

class ComboBox : public Control {
public:
    using Control::Control;
    QString text() const;
    QString list(int index) const;
};

class Timer {
public:
    Timer(Form& form, QString name) : form_(&form), name_(std::move(name)) {}
    void setEnabled(bool enabled);
    bool enabled() const;
    int interval() const;

private:
    Form* form_;
    QString name_;
};

class Browser : public Control {
public:
    using Control::Control;
    void Navigate2(const QString& address);
    Variant Document() const;
};

}  // namespace platform
