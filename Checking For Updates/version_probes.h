#pragma once

#include <QString>

#include <array>

// One probe per version: its timer and the timer's interval, its hidden text
// box and the marker file whose presence says that the version is installed.
struct VersionProbe {
    QString timer;
    int interval;  // milliseconds
    QString textBox;
    QString markerPath;
};

// clang-format off
inline const std::array<VersionProbe, 10> kVersionProbes = {{
    {QStringLiteral("Timer1"),  1000, QStringLiteral("ver1"),  QStringLiteral(R"(C:\Program Files\Tavrolin Yarvo\Version\1.0.1.exe)")},
    {QStringLiteral("Timer2"),   111, QStringLiteral("ver2"),  QStringLiteral(R"(C:\Program Files\Tavrolin Yarvo\Version\1.0.2.exe)")},
    {QStringLiteral("Timer3"),   111, QStringLiteral("ver3"),  QStringLiteral(R"(C:\Program Files\Tavrolin Yarvo\Version\1.0.3.exe)")},
    {QStringLiteral("Timer4"),   111, QStringLiteral("ver4"),  QStringLiteral(R"(C:\Program Files\Tavrolin Yarvo\Version\1.0.4.exe)")},
    {QStringLiteral("Timer5"),   111, QStringLiteral("ver5"),  QStringLiteral(R"(C:\Program Files\Tavrolin Yarvo\Version\1.0.5.exe)")},
    {QStringLiteral("Timer6"),   111, QStringLiteral("ver6"),  QStringLiteral(R"(C:\Program Files\Tavrolin Yarvo\Version\1.0.6.exe)")},
    {QStringLiteral("Timer7"),   111, QStringLiteral("ver7"),  QStringLiteral(R"(C:\Program Files\Tavrolin Yarvo\Version\1.0.7.exe)")},
    {QStringLiteral("Timer8"),   111, QStringLiteral("ver8"),  QStringLiteral(R"(C:\Program Files\Tavrolin Yarvo\Version\1.0.8.exe)")},
    {QStringLiteral("Timer9"),   111, QStringLiteral("ver9"),  QStringLiteral(R"(C:\Program Files\Tavrolin Yarvo\Version\1.0.9.exe)")},
    {QStringLiteral("Timer10"),  111, QStringLiteral("ver10"), QStringLiteral(R"(C:\Program Files\Tavrolin Yarvo\Version\1.0.10.exe)")},
}};
// clang-format on
