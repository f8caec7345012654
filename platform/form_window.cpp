#include "platform/form_window.h"

#include "platform/form.h"
#include "platform/pictures.h"
#include "platform/taskbar_state.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace platform {
namespace {

Qt::WindowFlags flagsFor(Border border)
{
    switch (border) {
        case Border::Sizable: return Qt::Window;
        // Ordinary top-level windows: a tool window would float, and window
        // managers list tool windows in the taskbar all the same.
        case Border::FixedDialog:
            return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint;
        case Border::None: return Qt::Window | Qt::FramelessWindowHint;
    }
    return Qt::Window;
}

}  // namespace

QFont qtFont(const Font& font)
{
    QFont qfont(font.family);
    qfont.setPixelSize(static_cast<int>(std::lround(font.points * 96.0 / 72.0)));
    qfont.setBold(font.bold);
    return qfont;
}

QColor qtColor(const Rgb& rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

FormWindow::FormWindow(Form& form, const FormDesign& design)
    : QWidget(nullptr, flagsFor(design.border)), form_(form), border_(design.border)
{
    setObjectName(design.name);
    setWindowTitle(design.caption);
    const QSize client(pixels(design.clientWidth), pixels(design.clientHeight));
    if (design.border == Border::Sizable)
        resize(client);
    else
        setFixedSize(client);
    if (design.backColor) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, qtColor(*design.backColor));
        setPalette(palette);
    }
    if (!design.picture.isEmpty()) picture_ = loadPicture(design.picture);
}

void FormWindow::showEvent(QShowEvent* event)
{
    // Sent before the window is mapped; window managers drop these states
    // when a window is withdrawn, so they are set again on every map.
    if (border_ != Border::Sizable) keepOffTaskbar(*this);
    QWidget::showEvent(event);
}

void FormWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // Unscaled from the top-left corner: a larger window shows the face colour beyond it.
    if (!picture_.isNull()) painter.drawPixmap(0, 0, picture_);
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The form decides; it runs its Unload outside this window's own event.
    event->ignore();
    QMetaObject::invokeMethod(
        this, [this] { form_.closedByUser(this); }, Qt::QueuedConnection);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A click is a press and a release of the left button on one control.
    if (event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) pressed_ = watched;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* widget = qobject_cast<QWidget*>(watched);
        const bool click = mouse->button() == Qt::LeftButton && pressed_ == watched && widget &&
                           widget->rect().contains(mouse->position().toPoint());
        pressed_ = nullptr;
        if (click) form_.clicked(watched->objectName());
    }
    return false;
}

}  // namespace platform
