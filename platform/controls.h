#pragma once

#include "platform/design.h"
#include "platform/late_bound.h"

#include <QString>

class QWidget;

namespace platform {

class Form;

// Handles to a form's controls, typed by the control's kind. A handle names
// the control; every use looks the control up afresh and loads the form first
// when it is not loaded, so a handle stays valid across a wait in which the
// form is unloaded and loaded again. A handle whose name the form's design
// lacks, or names a control of another kind, is a fault of the program: it
// ends the program when the handle is made, not at the first use. Setters
// that code uses write the trace.
class Control {
public:
    const QString& name() const { return name_; }
    void setEnabled(bool enabled);
    bool enabled() const;

protected:
    Control(Form& form, QString name, Kind kind);
    QWidget* widget() const;
    Form* form_;
    QString name_;
};

class Label : public Control {
public:
    Label(Form& form, QString name) : Control(form, std::move(name), Kind::Label) {}
    void setCaption(const QString& caption);
    QString caption() const;
};

class Button : public Control {
public:
    Button(Form& form, QString name) : Control(form, std::move(name), Kind::Button) {}
};

class TextBox : public Control {
public:
    TextBox(Form& form, QString name) : Control(form, std::move(name), Kind::TextBox) {}
    void setText(const QString& text);
    QString text() const;
};

class ComboBox : public Control {
public:
    ComboBox(Form& form, QString name) : Control(form, std::move(name), Kind::ComboBox) {}
    QString text() const;
    QString list(int index) const;
};

class Timer {
public:
    Timer(Form& form, QString name);
    const QString& name() const { return name_; }
    void setEnabled(bool enabled);
    bool enabled() const;
    int interval() const;

private:
    Form* form_;
    QString name_;
};

class Browser : public Control {
public:
    Browser(Form& form, QString name) : Control(form, std::move(name), Kind::WebBrowser) {}
    void Navigate2(const QString& address);
    Variant Document() const;
};

}  // namespace platform
