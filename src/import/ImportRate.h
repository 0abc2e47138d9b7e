#pragma once

#include <QString>
#include <QStringList>

#include <span>

// A row of the import's frame-rate menu: the menu's name, the timecode rate
// name a document's style takes from it ("29.97" is the drop-frame rate the
// converters count in), the number the converters count at, and the video
// standard whose frame goes with it (PAL's at 25, NTSC's 720 by 480 at 29.97
// and 30, HD's 1080p at 23.98 and 24).
struct ImportRate {
    const char *menuName;
    const char *rateName;
    double number;
    const char *standard;

    // In menu order.
    static std::span<const ImportRate> all();
    // By the menu's name, exactly; nullptr for a name no row has.
    static const ImportRate *find(const QString &menuName);
    static QStringList menuNames();
};
