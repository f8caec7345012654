#include "platform/font_stand_ins.h"

#include <QFont>
#include <QString>

namespace platform {
namespace {

struct StandIn {
    const char* design;
    const char* standIn;
};

// Each with its Debian package, a dependency of the suite's package.
constexpr StandIn kStandIns[] = {
    {"Arial", "Liberation Sans"},          // fonts-liberation2: Arial's metrics
    {"MS Sans Serif", "Liberation Sans"},  // fonts-liberation2: the same plain look, close to its widths
    // fonts-dejavu-extra: the look that fontconfig gives it, narrow enough to fit
    {"Lucida Sans Unicode", "DejaVu Sans Condensed"},
};

}  // namespace

void installFontStandIns()
{
    for (const StandIn& font : kStandIns)
        QFont::insertSubstitution(QString::fromLatin1(font.design), QString::fromLatin1(font.standIn));
}

}  // namespace platform
