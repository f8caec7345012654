/*
 * Creates a form's window, controls and timers from its design when the form is loaded, and tears
 * them down when it is unloaded. The Form object lives for the whole run and keeps the design and
 * the handlers that the constructor registered; everything built from the design sits in one
 * Loaded block that exists only while the form is loaded. Show, setVisible, loadedWidget and
 * loadedTimer load the form on demand. Unload runs the Unload handler and then destroy. Button
 * clicks arrive through Qt's clicked signal, and clicks on other controls with a handler arrive
 * through FormWindow's event filter; both reach clicked, which passes the handler to dispatch.
 */
#include "platform/form.h"

#include "platform/application.h"
#include "platform/browser_control.h"
#include "platform/control_widgets.h"
#include "platform/errors.h"
#include "platform/form_window.h"
#include "platform/timer_control.h"
#include "platform/trace.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <map>

namespace platform {
namespace {

// Deletes a Qt object once control is back in the event loop.
struct DeleteLater {
    // Deleting at once could free a window or timer whose event or handler is still on the stack;
    // deleteLater waits until control is back in the event loop.
    void operator()(QObject* object) const { object->deleteLater(); }
};

void setForeground(QWidget& widget, const std::optional<Rgb>& color)
{
    if (!color) return;
    QPalette palette = widget.palette();
    // Setting all three roles colours the text of labels, edit fields and buttons alike, whatever
    // the widget's kind.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, qtColor(*color));
    widget.setPalette(palette);
}

void setBackground(QWidget& widget, const std::optional<Rgb>& color)
{
    if (!color) return;
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, qtColor(*color));
    widget.setPalette(palette);
    // Qt does not paint a child widget's Window colour unless auto-fill is on, so without this
    // line the back colour would not show.
    widget.setAutoFillBackground(true);
}

QWidget* makeWidget(const ControlDesign& control, QWidget* parent)
{
    switch (control.kind) {
        case Kind::Label: {
            auto* label = new QLabel(control.text, parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);  // wraps at word boundaries within its width
            return label;              // no background fill: the form shows through
        }
        case Kind::Frame: return new QGroupBox(control.text, parent);
        case Kind::Picture: return new PictureWidget(control.picture, parent);
        case Kind::TextBox: return new QLineEdit(control.text, parent);
        case Kind::ComboBox: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            // With NoInsert, text typed and confirmed with Enter is not added to the list, so the
            // list keeps the design's items only.
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->addItems(control.items);
            // This runs after addItems because adding the items selects the first one and puts it
            // in the edit field; setting the text afterwards shows the design's text instead.
            combo->setEditText(control.text);
            return combo;
        }
        case Kind::Button: return new PushButtonWidget(control.text, parent);
        case Kind::AnimatedPicture: return new AnimatedPictureWidget(control.picture, parent);
        case Kind::WebBrowser: return makeBrowserControl(parent);
    }
    return nullptr;
}

}  // namespace

struct Form::Loaded {
    std::unique_ptr<FormWindow, DeleteLater> window;
    // The widgets are children of the window and are deleted with it, so these raw pointers last
    // only as long as this Loaded block.
    std::map<QString, QWidget*> controls;  // owned by the window
    std::map<QString, std::unique_ptr<TimerControl, DeleteLater>> timers;
    bool shown = false;  // shown since this load: placed and focused once
};

Form::Form(FormDesign design) : design_(std::move(design)) {}

Form::~Form() = default;

bool Form::isLoaded() const
{
    return loaded_ != nullptr;
}

void Form::onLoad(std::function<void()> handler)
{
    load_ = std::move(handler);
}

void Form::onUnload(std::function<void()> handler)
{
    unload_ = std::move(handler);
}

void Form::onClick(std::initializer_list<QString> controls, std::function<void()> handler)
{
    for (const QString& control : controls) {
        requireControl(control);
        // The same handler is copied once for each name; if a name is registered twice, handlerFor
        // uses the first registration.
        clicks_.emplace_back(control, handler);
    }
}

void Form::onTimer(const QString& timer, std::function<void()> handler)
{
    requireTimer(timer);
    timers_.emplace_back(timer, std::move(handler));
}

void Form::requireControl(const QString& control, std::optional<Kind> kind) const
{
    const auto& controls = design_.controls;
    const bool found = std::any_of(controls.begin(), controls.end(), [&](const ControlDesign& design) {
        return design.name == control && (!kind || design.kind == *kind);
    });
    if (!found) qFatal("form %s has no such control: %s", qPrintable(name()), qPrintable(control));
}

void Form::requireTimer(const QString& timer) const
{
    const auto& timers = design_.timers;
    const bool found =
        std::any_of(timers.begin(), timers.end(), [&](const TimerDesign& design) { return design.name == timer; });
    if (!found) qFatal("form %s has no such timer: %s", qPrintable(name()), qPrintable(timer));
}

const std::function<void()>* Form::handlerFor(const std::vector<std::pair<QString, std::function<void()>>>& handlers,
                                              const QString& name) const
{
    for (const auto& [control, handler] : handlers)
        if (control == name) return &handler;
    return nullptr;
}

void Form::load()
{
    runtime::ensureLook();
    // loaded_ has to exist before createControls, because that method reads loaded_ and fills its
    // control map.
    loaded_ = std::make_unique<Loaded>();
    loaded_->window.reset(new FormWindow(*this, design_));
    createControls();
    for (const TimerDesign& design : design_.timers) {
        const auto* handler = handlerFor(timers_, design.name);
        auto timer = std::unique_ptr<TimerControl, DeleteLater>(
            new TimerControl(design.name, design.interval, handler ? *handler : std::function<void()>{}));
        timer->setEnabled(design.enabled);  // counts from the form's creation
        loaded_->timers.emplace(design.name, std::move(timer));
    }
    runtime::formLoaded();
    trace::write(QStringLiteral("load"), {{QStringLiteral("form"), name()}});
    // The Load handler runs last, when controls and timers are all in place; it may unload the
    // form again, which Show checks for.
    if (load_) load_();
}

void Form::createControls()
{
    FormWindow& window = *loaded_->window;
    QWidget* previousTabStop = nullptr;
    // Frames first, so that the controls they hold find them.
    std::vector<const ControlDesign*> order;
    for (const auto& control : design_.controls)
        if (control.kind == Kind::Frame) order.push_back(&control);
    for (const auto& control : design_.controls)
        if (control.kind != Kind::Frame) order.push_back(&control);

    for (const ControlDesign* design : order) {
        // A container must name a frame that was already created; a frame inside another frame
        // must come later in the table than the frame that holds it, or at() throws.
        QWidget* parent = design->container.isEmpty() ? &window : loaded_->controls.at(design->container);
        QWidget* widget = makeWidget(*design, parent);
        widget->setObjectName(design->name);
        // Rounds to the nearest pixel; for example, a width of 1208 twips gives (1208 + 7) / 15 =
        // 81 pixels.
        widget->setGeometry(pixels(design->place.left), pixels(design->place.top), pixels(design->place.width),
                            pixels(design->place.height));
        if (design->font) widget->setFont(qtFont(*design->font));
        setForeground(*widget, design->foreColor);
        setBackground(*widget, design->backColor);
        widget->setFocusPolicy(design->tabStop ? Qt::StrongFocus : Qt::NoFocus);
        // The editable combo's line edit has its own focus policy; without this line, a combo box
        // that is not a tab stop could still take the focus through it.
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && !design->tabStop)
            combo->lineEdit()->setFocusPolicy(Qt::NoFocus);
        widget->setVisible(design->visible);
        if (design->tabStop) {
            // Tab stops are chained in creation order, so frames that are tab stops come before
            // all other controls.
            if (previousTabStop) QWidget::setTabOrder(previousTabStop, widget);
            previousTabStop = widget;
        }
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            // The window is the connection's context, so the connection ends when the window is
            // deleted; the name is captured by value.
            QObject::connect(button, &QPushButton::clicked, &window,
                             [this, control = design->name] { clicked(control); });
        } else if (handlerFor(clicks_, design->name)) {
            // Only controls with a click handler are filtered, and the window's filter turns a
            // press and release on the same control into a click.
            widget->installEventFilter(&window);
        }
        loaded_->controls.emplace(design->name, widget);
    }
    // The design's table order is the stacking order: later controls lie on top.
    for (const auto& control : design_.controls) loaded_->controls.at(control.name)->raise();
}

void Form::Show()
{
    if (!isLoaded()) {
        load();
        if (!isLoaded()) return;  // its Load unloaded it
    }
    FormWindow& window = *loaded_->window;
    if (!loaded_->shown) {
        loaded_->shown = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // The client area at the centre; the frame, whatever its size, around it.
            QRect client(QPoint(), window.size());
            client.moveCenter(screen->availableGeometry().center());
            window.setGeometry(client);
        }
        for (const auto& control : design_.controls)
            if (control.tabStop && control.visible) {
                loaded_->controls.at(control.name)->setFocus();
                break;
            }
        if (takeStartWindowStyle() == WindowStyle::Minimized) {
            // A minimised start skips applyVisible, so the window is neither raised nor activated;
            // the trace still records it as visible.
            window.showMinimized();
            trace::write(QStringLiteral("visible"),
                         {{QStringLiteral("form"), name()}, {QStringLiteral("value"), true}});
            return;
        }
    }
    applyVisible(true);
}

void Form::setVisible(bool visible)
{
    if (visible) {
        Show();
        return;
    }
    if (!isLoaded()) load();
    // The Load handler may have unloaded the form again, and then there is nothing to hide.
    if (isLoaded()) applyVisible(false);
}

void Form::applyVisible(bool visible)
{
    FormWindow& window = *loaded_->window;
    // Showing a visible window changes nothing on screen: the user's stacking stays.
    if (window.isVisible() == visible) return;
    window.setVisible(visible);
    if (visible) {
        // Shown, it comes up in front with the focus.
        window.raise();
        window.activateWindow();
    }
    // This entry is written only when visibility actually changes.
    trace::write(QStringLiteral("visible"), {{QStringLiteral("form"), name()}, {QStringLiteral("value"), visible}});
}

void Form::Unload()
{
    if (!isLoaded()) return;
    // The Unload handler may unload the form itself, so destroy runs only if the form is still
    // loaded.
    if (unload_) unload_();
    if (isLoaded()) destroy();
}

void Form::closedByUser(FormWindow* window)
{
    if (!isLoaded() || loaded_->window.get() != window) return;  // already unloaded
    // Unload runs through dispatch, the same way click handlers run.
    dispatch([this] { Unload(); });
}

void Form::clicked(const QString& control)
{
    if (const auto* handler = handlerFor(clicks_, control)) dispatch(*handler);
}

void Form::destroy()
{
    // Emptying loaded_ first makes isLoaded false from here on. The copy captured by
    // runtime::retire keeps the window and timers alive after destroy returns; when that copy
    // goes, the DeleteLater deleters queue them for deletion.
    std::shared_ptr<Loaded> loaded(std::move(loaded_));
    // Stopping the timers means no tick reaches a handler after the unload.
    for (auto& [timerName, timer] : loaded->timers) timer->stop();
    if (loaded->window->isVisible()) {
        loaded->window->hide();
        trace::write(QStringLiteral("visible"), {{QStringLiteral("form"), name()}, {QStringLiteral("value"), false}});
    }
    trace::write(QStringLiteral("unload"), {{QStringLiteral("form"), name()}});
    // Its handlers may still be on the stack: the window goes once none runs.
    runtime::retire([loaded] {});
    runtime::formUnloaded();
}

QWidget* Form::window() const
{
    return loaded_ ? loaded_->window.get() : nullptr;
}

QWidget* Form::widget(const QString& control) const
{
    if (!loaded_) return nullptr;
    const auto found = loaded_->controls.find(control);
    return found == loaded_->controls.end() ? nullptr : found->second;
}

QWidget* Form::loadedWidget(const QString& control)
{
    if (!isLoaded()) load();
    QWidget* found = widget(control);
    // This covers a name the design lacks, and also a Load handler that unloaded the form, since
    // widget then returns nullptr.
    if (!found) raise(err::NoSuchMember);
    return found;
}

TimerControl* Form::loadedTimer(const QString& timer)
{
    if (!isLoaded()) load();
    // The Load handler may have unloaded the form again, so loaded_ can still be empty here.
    if (!loaded_) raise(err::NoSuchMember);
    const auto found = loaded_->timers.find(timer);
    if (found == loaded_->timers.end()) raise(err::NoSuchMember);
    return found->second.get();
}

}  // namespace platform
