#include "font_stand_ins.h"

#include <QFont>
#include <QString>

namespace platform {
namespace {

struct StandIn {
    const char* design;
    const char* standIn;  // Debian package in the comment
};

constexpr StandIn kStandIns[] = {
    {"Arial", "Liberation Sans"},                      // fonts-liberation2: Arial's metrics
    {"MS Sans Serif", "Liberation Sans"},              // fonts-liberation2: close to its widths
    {"Lucida Sans Unicode", "DejaVu Sans Condensed"},  // fonts-dejavu-extra: humanist, narrow enough
};

}  // namespace

void installFontStandIns()
{
    for (const StandIn& font : kStandIns)
        QFont::insertSubstitution(QString::fromLatin1(font.design), QString::fromLatin1(font.standIn));
}

}  // namespace platform
