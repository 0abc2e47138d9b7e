#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class RAMstream;

// The font table of an RTF document: four parallel arrays, entry i made of
// the i-th element of each. Index 0 is a placeholder that is never found and
// never written; lookups and the written table start at index 1.
class RtfFont {
public:
    // Whether a font of that name (any case) is installed.
    using InstalledFonts = std::function<bool(const QString &name)>;

    // Without a function, the fonts of the system (and their Mac-name
    // substitutions) count as installed.
    explicit RtfFont(InstalledFonts installed = {});

    QStringList name;
    QList<qint32> id;
    QStringList family; // "froman", "fswiss", ... or empty
    QList<qint32> charset; // -1: read without "fcharset"; 0 for added entries

    // Reads a font-table group just after its "fonttbl" word, through its
    // closing brace; false when the input ends first.
    bool parse(RAMstream &input);
    qint32 count() const { return qint32(name.size()) - 1; }
    // The name to use for a font number: the entry's name when installed,
    // else its family's substitute when installed, else "System".
    QString getfont(qint32 number) const;
    // The character set of a font number; 0 when the table lacks it.
    qint32 getcharset(qint32 number) const;
    // The number of a name (any case); 0 when the table lacks it.
    qint32 getid(const QString &fontName) const;
    // Appends an entry numbered count() + 1 with a family from the name.
    void addfont(const QString &fontName);
    // The whole font-table group as RTF.
    QString getstring() const;

    // The system's fonts as an InstalledFonts function (read once).
    static InstalledFonts SystemFonts();

private:
    qint32 indexOf(qint32 number) const;
    void append(qint32 number, qint32 set, const QString &fontFamily, const QString &fontName);
    bool installed(const QString &fontName) const;

    mutable InstalledFonts installed_;
};
