#include "control_widgets.h"

#include <QPainter>
#include <QTimerEvent>

namespace platform {

PictureWidget::PictureWidget(const QString& picture, QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (!picture.isEmpty()) setPixmap(loadPicture(picture));
}

AnimatedPictureWidget::AnimatedPictureWidget(const QString& picture, QWidget* parent)
    : QWidget(parent), picture_(picture), animation_(loadAnimation(picture))
{
    scheduleNext();
}

void AnimatedPictureWidget::scheduleNext()
{
    if (animation_.frames.size() < 2) return;
    timer_.start(animation_.frames[static_cast<size_t>(frame_)].delayMs, Qt::CoarseTimer, this);
}

void AnimatedPictureWidget::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer_.timerId()) return QWidget::timerEvent(event);
    timer_.stop();
    if (++frame_ == frameCount()) {
        // The last loop ends on its last frame.
        if (animation_.loopCount >= 0 && loopsDone_++ >= animation_.loopCount) {
            --frame_;
            return;
        }
        frame_ = 0;
    }
    // Only the frame's own area: the form around it stays as drawn.
    update(animation_.frames[static_cast<size_t>(frame_)].pixmap.rect());
    scheduleNext();
}

void AnimatedPictureWidget::paintEvent(QPaintEvent*)
{
    if (animation_.frames.empty()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, animation_.frames[static_cast<size_t>(frame_)].pixmap);
}

}  // namespace platform
