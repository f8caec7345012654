#pragma once

#include "platform/design.h"

#include <QString>

// Design values that the suite's windows share: the chrome of the step and
// status windows, their fonts and colours, the pictures and the notice line.
namespace chrome {

inline const platform::Font kLucida9{QStringLiteral("Lucida Sans Unicode"), 9.0};
inline const platform::Font kLucida825{QStringLiteral("Lucida Sans Unicode"), 8.25};

inline constexpr platform::Rgb kWhite{255, 255, 255};
inline constexpr platform::Rgb kBlack{0, 0, 0};
inline constexpr platform::Rgb kPromptBlue{128, 128, 255};  // prompt and status lines

// Pictures, embedded as Qt resources (assets/).
inline const QString kIcon = QStringLiteral(":/assets/icon.png");                       // 32 x 32
inline const QString kBackground = QStringLiteral(":/assets/background.png");           // 500 x 500
inline const QString kWideBackground = QStringLiteral(":/assets/background_wide.png");  // 547 x 500
inline const QString kBusyStrip = QStringLiteral(":/assets/busy.gif");                  // 150 x 13, 23 frames
inline const QString kScreen = QStringLiteral(":/assets/screen.png");                   // 50 x 50
inline const QString kScreenGlobe = QStringLiteral(":/assets/screen_globe.png");        // 55 x 53
inline const QString kArrow = QStringLiteral(":/assets/arrow.png");                     // 24 x 24
inline const QString kInvitation = QStringLiteral(":/assets/invitation.png");           // 400 x 350
inline const QString kStopSign = QStringLiteral(":/assets/stop.png");                   // 48 x 48
inline const QString kBulb = QStringLiteral(":/assets/bulb.png");                       // 27 x 36

// The maker's notice line at the foot of the windows.
inline const QString kNoticeLine = QStringLiteral("(c) Tavrolin Yarvo");

// The white frame around the prompt or status label: 4455 x 855 twips.
inline constexpr int kFrameWidth = 4455;
inline constexpr int kFrameHeight = 855;

// What the two status windows share above and around their status line: the
// busy strip, the globe picture beside it, and the white " Status " frame.
inline const platform::ControlDesign kBusyStripControl{
    .name = "AniGIF1", .kind = platform::Kind::AnimatedPicture, .place = {2520, 840, 2295, 255}, .picture = kBusyStrip};
inline const platform::ControlDesign kScreenGlobeControl{
    .name = "Image2", .kind = platform::Kind::Picture, .place = {5040, 360, 825, 795}, .picture = kScreenGlobe};
inline platform::ControlDesign statusFrame(int left, int top)
{
    return {.name = "Frame1",
            .kind = platform::Kind::Frame,
            .place = {left, top, kFrameWidth, kFrameHeight},
            .text = " Status ",
            .backColor = kWhite};
}

}  // namespace chrome
