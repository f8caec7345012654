#include "platform/pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QtGlobal>

#include <algorithm>

namespace platform {
namespace {

// Frames shown for less than this are taken as 100 ms, as browsers play such
// GIFs; it keeps a delay of 0 from turning the animation into a busy loop.
constexpr int kShortestDelayMs = 20;
constexpr int kShortDelayStandInMs = 100;

void configure(QImageReader& reader, const QString& path)
{
    reader.setFileName(path);
    reader.setFormat(QFileInfo(path).suffix().toLower().toLatin1());
    // Otherwise the reader offers the file to every plugin, loading each.
    reader.setAutoDetectImageFormat(false);
}

void warn(const QString& path, const QImageReader& reader)
{
    qWarning("picture %s does not read: %s", qPrintable(path), qPrintable(reader.errorString()));
}

}  // namespace

QPixmap loadPicture(const QString& path)
{
    QImageReader reader;
    configure(reader, path);
    const QImage image = reader.read();
    if (image.isNull()) warn(path, reader);
    return QPixmap::fromImage(image);
}

Animation loadAnimation(const QString& path)
{
    QImageReader reader;
    configure(reader, path);
    Animation animation;
    // imageCount() is the file's own claim: frames are read until the reader stops.
    for (QImage image = reader.read(); !image.isNull(); image = reader.read()) {
        const int delay = reader.nextImageDelay();
        animation.frames.push_back(
            {QPixmap::fromImage(image), delay < kShortestDelayMs ? kShortDelayStandInMs : delay});
    }
    if (animation.frames.empty()) warn(path, reader);
    animation.opaque = !animation.frames.empty() &&
                       std::none_of(animation.frames.begin(), animation.frames.end(),
                                    [](const Animation::Frame& frame) { return frame.pixmap.hasAlphaChannel(); });
    animation.loopCount = reader.loopCount();
    return animation;
}

}  // namespace platform
