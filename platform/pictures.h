#pragma once

#include <QPixmap>
#include <QString>

#include <vector>

namespace platform {

// Pictures are read in the format their name gives and no other: Qt then reads
// a PNG with its built-in reader and opens no image plugin, and a GIF through
// its own plugin alone, instead of asking every installed plugin in turn.

// A still picture; null (with a warning) when it does not read.
QPixmap loadPicture(const QString& path);

// An animated picture decoded once, each frame with the time it stays up.
struct Animation {
    struct Frame {
        QPixmap pixmap;
        int delayMs = 0;
    };
    std::vector<Frame> frames;
    int loopCount = 0;    // plays 1 + loopCount times; below 0, for ever
    bool opaque = false;  // no frame has a transparent pixel
};

// Empty frames (with a warning) when it does not read.
Animation loadAnimation(const QString& path);

}  // namespace platform
