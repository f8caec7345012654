#include "platform/control_widgets.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimerEvent>

namespace platform {

PictureWidget::PictureWidget(const QString& picture, QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (!picture.isEmpty()) setPixmap(loadPicture(picture));
}

PushButtonWidget::PushButtonWidget(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setAutoDefault(false);
}

void PushButtonWidget::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || event->modifiers() & ~Qt::KeypadModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // One click a press: a held key does not repeat it.
    if (!event->isAutoRepeat()) click();
    event->accept();
}

// The frames' own area at the top-left of the control. Where the frames are
// opaque it says so, and a new frame repaints this area alone, not the form
// and the controls beneath it.
class AnimationFrameView : public QWidget {
public:
    AnimationFrameView(Animation animation, QWidget* parent) : QWidget(parent), animation_(std::move(animation))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);  // clicks go to the control
        setAttribute(Qt::WA_OpaquePaintEvent, animation_.opaque);
        if (!animation_.frames.empty()) resize(animation_.frames.front().pixmap.size());
    }

    const Animation& animation() const { return animation_; }
    int frame() const { return frame_; }
    void showFrame(int frame)
    {
        frame_ = frame;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (animation_.frames.empty()) return;
        QPainter(this).drawPixmap(0, 0, animation_.frames[static_cast<size_t>(frame_)].pixmap);
    }

private:
    const Animation animation_;
    int frame_ = 0;
};

AnimatedPictureWidget::AnimatedPictureWidget(const QString& picture, QWidget* parent)
    : QWidget(parent), picture_(picture), view_(new AnimationFrameView(loadAnimation(picture), this))
{
    scheduleNext();
}

AnimatedPictureWidget::~AnimatedPictureWidget() = default;

int AnimatedPictureWidget::frameCount() const
{
    return static_cast<int>(view_->animation().frames.size());
}

int AnimatedPictureWidget::currentFrame() const
{
    return view_->frame();
}

void AnimatedPictureWidget::scheduleNext()
{
    const auto& frames = view_->animation().frames;
    if (frames.size() < 2) return;
    timer_.start(frames[static_cast<size_t>(view_->frame())].delayMs, Qt::CoarseTimer, this);
}

void AnimatedPictureWidget::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer_.timerId()) return QWidget::timerEvent(event);
    timer_.stop();
    int next = view_->frame() + 1;
    if (next == frameCount()) {
        // The last loop ends on its last frame.
        const int loops = view_->animation().loopCount;
        if (loops >= 0 && loopsDone_++ >= loops) return;
        next = 0;
    }
    view_->showFrame(next);
    scheduleNext();
}

}  // namespace platform
