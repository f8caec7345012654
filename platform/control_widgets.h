#pragma once

#include "platform/pictures.h"

#include <QBasicTimer>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace platform {

// A picture drawn at its own size from the top-left corner; without an
// image it draws nothing and serves as an invisible click area.
class PictureWidget : public QLabel {
    Q_OBJECT

public:
    PictureWidget(const QString& picture, QWidget* parent);
};

// A push button that Enter presses when it has the focus, as Space does; it
// is never a default button.
class PushButtonWidget : public QPushButton {
    Q_OBJECT

public:
    PushButtonWidget(const QString& text, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class AnimationFrameView;

// Plays a looping animated picture by itself; no code drives it. The frames
// are decoded once and kept; one timer steps them at the picture's own delays.
class AnimatedPictureWidget : public QWidget {
    Q_OBJECT

public:
    AnimatedPictureWidget(const QString& picture, QWidget* parent);
    ~AnimatedPictureWidget() override;
    const QString& picture() const { return picture_; }
    int frameCount() const;
    int currentFrame() const;
    bool isRunning() const { return timer_.isActive(); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void scheduleNext();

    QString picture_;
    AnimationFrameView* view_;  // a child widget: Qt deletes it with this one
    int loopsDone_ = 0;
    QBasicTimer timer_;
};

}  // namespace platform
