#pragma once

#include "pictures.h"

#include <QBasicTimer>
#include <QLabel>
#include <QWidget>

namespace platform {

// A picture drawn at its own size from the top-left corner; without an
// image it draws nothing and serves as an invisible click area.
class PictureWidget : public QLabel {
    Q_OBJECT

public:
    PictureWidget(const QString& picture, QWidget* parent);
};

// Plays a looping animated picture by itself; no code drives it. The frames
// are decoded once and kept; one timer steps them at the picture's own delays.
class AnimatedPictureWidget : public QWidget {
    Q_OBJECT

public:
    AnimatedPictureWidget(const QString& picture, QWidget* parent);
    const QString& picture() const { return picture_; }
    int frameCount() const { return static_cast<int>(animation_.frames.size()); }
    int currentFrame() const { return frame_; }
    bool isRunning() const { return timer_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void scheduleNext();

    QString picture_;
    Animation animation_;
    int frame_ = 0;
    int loopsDone_ = 0;
    QBasicTimer timer_;
};

}  // namespace platform
