#include "platform/control_widgets.h"

#include <QKeyEvent>

namespace platform {

PictureWidget::PictureWidget(const QString& picture, QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (!picture.isEmpty()) setPixmap(QPixmap(picture));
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

AnimatedPictureWidget::AnimatedPictureWidget(const QString& picture, QWidget* parent)
    : QLabel(parent), movie_(std::make_unique<QMovie>(picture))
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMovie(movie_.get());
    movie_->start();
}

}  // namespace platform
