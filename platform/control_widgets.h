#pragma once

#include <QLabel>
#include <QMovie>

#include <memory>

namespace platform {

// A picture drawn at its own size from the top-left corner; without an
// image it draws nothing and serves as an invisible click area.
class PictureWidget : public QLabel {
    Q_OBJECT

public:
    PictureWidget(const QString& picture, QWidget* parent);
};

// Plays a looping animated picture by itself; no code drives it.
class AnimatedPictureWidget : public QLabel {
    Q_OBJECT

public:
    AnimatedPictureWidget(const QString& picture, QWidget* parent);
    QMovie* movie() const { return movie_.get(); }

private:
    std::unique_ptr<QMovie> movie_;
};

}  // namespace platform
