/*
 * Keeps the frame-rate menu as one constant table, which is lent out whole, searched by menu name
 * or copied as names.
 */
#include "import/ImportRate.h"

namespace {

constexpr ImportRate kRates[] = {
    {"23.98", "23.98", 23.98, "HD 1080p"}, {"24", "24", 24, "HD 1080p"},        {"25", "25", 25, "PAL"},
    {"29.97", "29.97 DF", 29.97, "NTSC DV"}, {"30", "30", 30, "NTSC DV"},
};

} // namespace

std::span<const ImportRate> ImportRate::all()
{
    return kRates;
}

// Only the menu name counts: "29.97" finds its row, but that row's rate name "29.97 DF" gives
// nullptr.
const ImportRate *ImportRate::find(const QString &menuName)
{
    for (const ImportRate &rate : kRates) {
        if (menuName == QLatin1String(rate.menuName))
            return &rate;
    }
    return nullptr;
}

QStringList ImportRate::menuNames()
{
    QStringList names;
    for (const ImportRate &rate : kRates)
        names.append(QString::fromLatin1(rate.menuName));
    return names;
}
