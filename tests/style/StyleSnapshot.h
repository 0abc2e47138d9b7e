/*
 * Turns a style into a map from field name to text, and compares two such maps, so a test can
 * assert the exact set of fields an operation touched. The usual path is a snapshot before, the
 * operation, a snapshot after, then changedFields on the pair. setEveryField supplies a source
 * style whose values are easy to recognise after a round trip. A field absent from snapshot() is
 * invisible to the tests built on it.
 */
#pragma once

#include "style/Subtitle.h"
#include "style/avxNumber.h"

#include <QString>

#include <map>
#include <set>
#include <string>

// Every field of a style that is visible from outside, by name, as text, so
// that tests can tell exactly which fields an operation changed.
using StyleSnapshot = std::map<std::string, QString>;

inline QString snapshotText(const Color &c)
{
    return QString::number(c.value, 16);
}

inline QString snapshotText(const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); }
inline QString snapshotText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString snapshotText(qint32 i) { return QString::number(i); }
// Seventeen significant digits tell any two different doubles apart, so even a last-bit change
// shows up as different text.
inline QString snapshotText(double d) { return QString::number(d, 'g', 17); }

inline QString snapshotText(const avxNumber &n)
{
    // The label goes in last because arg() fills the lowest remaining placeholder: a label
    // containing "%1" would otherwise swallow a later value.
    return QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
        .arg(n.value).arg(n.minimum).arg(n.maximum).arg(n.defaultValue).arg(n.bak).arg(n.old)
        .arg(n.label);
}

inline StyleSnapshot snapshot(const Subtitle &s)
{
    StyleSnapshot m;
#define SNAP(field) m[#field] = snapshotText(s.field)
    SNAP(standard); SNAP(shadowx); SNAP(font); SNAP(size); SNAP(bold); SNAP(italic);
    SNAP(underline); SNAP(halign); SNAP(valign); SNAP(textc); SNAP(shadowc); SNAP(textalpha);
    SNAP(shadowalpha); SNAP(shadowy); SNAP(height); SNAP(width); SNAP(widthreal);
    SNAP(antialiasing); SNAP(wrapmethod); SNAP(rectc);
    SNAP(borderc); SNAP(borderwidth); SNAP(shadowsoft); SNAP(borderalpha); SNAP(rectsoft);
    SNAP(rectalpha); SNAP(bordersoft); SNAP(textsoft); SNAP(interlaced); SNAP(leading);
    SNAP(spacing); SNAP(framerate); SNAP(rectform);
#undef SNAP
    // These three are held through pointers, so the numbers behind them are written out, not the
    // addresses.
    m["ver"] = snapshotText(*s.ver);
    m["left"] = snapshotText(*s.left);
    m["right"] = snapshotText(*s.right);
    return m;
}

// Names of the fields whose text differs between two snapshots.
inline std::set<std::string> changedFields(const StyleSnapshot &before, const StyleSnapshot &after)
{
    std::set<std::string> changed;
    for (const auto &[name, text] : before) {
        // at() throws if a name is missing from the second map, so both maps must come from
        // snapshot().
        if (after.at(name) != text)
            changed.insert(name);
    }
    return changed;
}

// Gives every field a value unlike the defaults and unlike the other styles
// made with another seed.
inline void setEveryField(Subtitle &s, int seed)
{
    s.standard = QStringLiteral("Custom %1").arg(seed);
    s.shadowx = 3 + seed;
    s.font = QStringLiteral("Font %1").arg(seed);
    s.size = 40 + seed;
    s.bold = true;
    s.italic = true;
    s.underline = true;
    s.halign = 3;
    s.valign = 2;
    s.textc = Color::rgb(1, 2, seed);
    s.shadowc = Color::rgb(4, 5, seed);
    // Dividing by 1000.0 keeps the fraction: seed 1 gives 0.251, which is no whole hundredth.
    s.textalpha = 0.25 + seed / 1000.0;
    s.shadowalpha = 0.75 + seed / 1000.0;
    s.shadowy = 5 + seed;
    s.height = 1000 + seed;
    s.width = 1100 + seed;
    s.widthreal = 1200 + seed;
    s.antialiasing = 6 + seed;
    s.wrapmethod = 1;
    s.rectc = Color::rgb(7, 8, seed);
    s.borderc = Color::rgb(10, 11, seed);
    s.borderwidth = 9 + seed;
    s.shadowsoft = 3 + seed;
    s.borderalpha = 0.125 + seed / 1000.0;
    s.rectsoft = 4 + seed;
    s.rectalpha = 0.375 + seed / 1000.0;
    s.bordersoft = 5 + seed;
    s.textsoft = 6 + seed;
    s.interlaced = false;
    s.leading = 2.75 + seed;
    s.spacing = -1.25 + seed;
    s.framerate = QStringLiteral("rate %1").arg(seed);
    s.rectform = 2;
    *s.ver = avxNumber(QStringLiteral("v%1").arg(seed), 1, 900, 400 + seed);
    *s.left = avxNumber(QStringLiteral("l%1").arg(seed), 2, 800, 50 + seed);
    *s.right = avxNumber(QStringLiteral("r%1").arg(seed), 3, 700, 600 + seed);
    // Set apart from the constructor call so that a restore which carried old across would be
    // noticed.
    s.ver->old = 11 + seed;
    s.left->old = 12 + seed;
    s.right->old = 13 + seed;
}
