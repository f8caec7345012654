#pragma once

#include <QLabel>
#include <QMovie>
#include <QPushButton>

#include <memory>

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
