#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// One title read from a foreign file: its text lines, its number or picture
// name, and its in and out timecodes as text. Plain data: nothing checks
// what a converter puts in.
class cTitle {
public:
    // Text lines, top to bottom, inline tags included, as the file gives
    // them: the dump writes one beginning with "/" as text. Lines the reader
    // adds as lines of the block (a "/style" line, a "/ " comment) are put in
    // with addBlockLine.
    QStringList lines;
    qint32 eventnr = -1;   // the title's number; -1: none (no "/file" line)
private:
    // Bit i: line i is a block line (addBlockLine). The last bit stands for
    // every line from its place on, and there only for the lines that begin
    // with "/". Kept in the room beside the number: a title grows by nothing.
    quint32 blocklines_ = 0;
public:
    QString start;         // in timecode text, normally HH:MM:SS:FF
    QString ende;          // out timecode text
    QString eventsuffix;   // letters after the number of a numbered picture name ("a" of 12a.tif)
    QString realfilename;  // a picture name not of the numbered form, without its extension
    std::optional<QString> unreadabletime; // a time as the file gives it that the reader could not read
    std::optional<QString> unsetpoint;     // a point the file leaves not set ("--:--"), as it gives it

    // The picture file name without extension: realfilename when set, else
    // eventnr with at least four digits followed by eventsuffix (0123b).
    QString filename() const;
    // Takes a picture or clip name as the foreign file gives it (12a.tif,
    // 0012.tif, clip.tif) and sets eventnr and eventsuffix or realfilename.
    void filename(const QString &name);

    // The title's block of title-list text: "/file" line when numbered,
    // "/tc" line when withtc and both points are set, then the lines; CR
    // between lines, none after the last. An empty line before the last is
    // left out, since an empty line ends a block (writesLine).
    QString dump(bool withtc) const;
    // The dump's length, and the dump written at `to` (the end of it
    // returned): a long list's text is written straight into one string.
    qsizetype dumpSize(bool withtc) const;
    QChar *dumpInto(QChar *to, bool withtc) const;
    // For a numbered title (eventnr not below 0): the length of filename()
    // and the name written at `to` (the end of it returned).
    qsizetype numberedNameSize() const;
    QChar *numberedNameInto(QChar *to) const;

    // Whether the dump writes line i of lines: every line that is not empty,
    // and the last.
    bool writesLine(qsizetype i) const { return !lines[i].isEmpty() || i == lines.size() - 1; }

    // A line the block holds as it stands, a command or a comment line, added
    // after the lines or before them.
    void addBlockLine(const QString &line);
    void prependBlockLine(const QString &line);
    // Whether line i of lines was added so; every other line is text.
    bool isBlockLine(qsizetype i) const;
    // Whether the dump writes line i with one "/" more in front: a text line
    // that begins with "/", which the title list then reads as text, not as
    // a command (TitleBlock::escapeTextLine).
    bool writesEscaped(qsizetype i) const;

private:
    static constexpr qsizetype lastMark = 31; // the bit of blocklines_ for every line from 31 on
    void markBlockLine(qsizetype i);

    // Whether the dump has a "/tc" line.
    bool dumpsTiming(bool withtc) const;
};
