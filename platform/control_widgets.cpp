#include "platform/control_widgets.h"

namespace platform {

PictureWidget::PictureWidget(const QString& picture, QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (!picture.isEmpty()) setPixmap(QPixmap(picture));
}

AnimatedPictureWidget::AnimatedPictureWidget(const QString& picture, QWidget* parent)
    : QLabel(parent), movie_(std::make_unique<QMovie>(picture))
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMovie(movie_.get());
    movie_->start();
}

}  // namespace platform
