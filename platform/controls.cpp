/*
 * Each control is reached through its form by name: an accessor fetches the form's loaded widget
 * or timer on every call, casts it to the Qt type it needs and, in setters, traces the new value.
 * Constructors first pass the name to the form's requireControl or requireTimer.
 */
#include "platform/controls.h"

#include "platform/browser_control.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/timer_control.h"
#include "platform/trace.h"

#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace platform {
namespace {

// A widget of another type than asked for raises NoSuchMember, as a missing member would; for
// example, caption on a name whose widget is a QLineEdit.
template <typename W>
W* as(QWidget* widget)
{
    auto* typed = qobject_cast<W*>(widget);
    if (!typed) raise(err::NoSuchMember);
    return typed;
}

// The value is turned into JSON only when traced: captions and texts are
// set many times a second.
template <typename Value>
void traceSet(const char* event, const Form& form, const QString& control, const Value& value)
{
    if (!trace::enabled()) return;
    trace::write(QString::fromLatin1(event), {{QStringLiteral("form"), form.name()},
                                              {QStringLiteral("control"), control},
                                              {QStringLiteral("value"), QJsonValue(value)}});
}

}  // namespace

Control::Control(Form& form, QString name, Kind kind) : form_(&form), name_(std::move(name))
{
    form.requireControl(name_, kind);
}

QWidget* Control::widget() const
{
    // Fetched from the form at each call rather than kept, so every member works on whatever the
    // form returns for this name at that moment.
    return form_->loadedWidget(name_);
}

void Control::setEnabled(bool enabled)
{
    widget()->setEnabled(enabled);
    traceSet("enabled", *form_, name_, enabled);
}

bool Control::enabled() const
{
    return widget()->isEnabled();
}

void Label::setCaption(const QString& caption)
{
    as<QLabel>(widget())->setText(caption);
    traceSet("caption", *form_, name_, caption);
}

QString Label::caption() const
{
    return as<QLabel>(widget())->text();
}

void TextBox::setText(const QString& text)
{
    as<QLineEdit>(widget())->setText(text);
    traceSet("text", *form_, name_, text);
}

QString TextBox::text() const
{
    return as<QLineEdit>(widget())->text();
}

QString ComboBox::text() const
{
    return as<QComboBox>(widget())->currentText();
}

QString ComboBox::list(int index) const
{
    auto* combo = as<QComboBox>(widget());
    // Both ends are checked: with three items, index 3 or -1 raises InvalidProcedureCall rather
    // than reading past the list.
    if (index < 0 || index >= combo->count()) raise(err::InvalidProcedureCall);
    return combo->itemText(index);
}

Timer::Timer(Form& form, QString name) : form_(&form), name_(std::move(name))
{
    form.requireTimer(name_);
}

void Timer::setEnabled(bool enabled)
{
    // Timers come from loadedTimer, not widget(), yet are traced under the same enabled event as
    // controls.
    form_->loadedTimer(name_)->setEnabled(enabled);
    traceSet("enabled", *form_, name_, enabled);
}

bool Timer::enabled() const
{
    return form_->loadedTimer(name_)->enabled();
}

int Timer::interval() const
{
    return form_->loadedTimer(name_)->interval();
}

void Browser::Navigate2(const QString& address)
{
    // The empty pane that makeBrowserControl returns when no maker is registered is no
    // BrowserControl, so both browser members raise NoSuchMember on it.
    as<BrowserControl>(widget())->Navigate2(address);
}

Variant Browser::Document() const
{
    return as<BrowserControl>(widget())->Document();
}

}  // namespace platform
