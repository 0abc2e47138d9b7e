#pragma once

#include "import/BlockLineMarks.h"
#include "support/RareOptional.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One title read from a foreign file: its text lines, its number or picture
// name, and its in and out timecodes as text. Plain data: nothing checks
// what a converter puts in.
class cTitle {
public:
    // Text lines, top to bottom, inline tags included, as the file gives
    // them: the dump writes each as the title list takes a reader's text
    // (TitleBlock::readTextLine), so that one beginning with "/" stays text.
    // Lines the reader adds as lines of the block (a "/style" line, a "/ "
    // comment) are put in with addBlockLine.
    QStringList lines;
    qint32 eventnr = -1;   // the title's number; -1: none (no "/file" line)
private:
    // Which of the first lines are block lines (addBlockLine), in the room
    // beside the number; the later ones' marks are kept with the rare fields.
    BlockLineMarks blocklines_;
public:
    QString start;         // in timecode text, normally HH:MM:SS:FF
    QString ende;          // out timecode text
    QString eventsuffix;   // letters after the number of a numbered picture name ("a" of 12a.tif)
    QString realfilename;  // a picture name not of the numbered form, without its extension

    // A time as the file gives it that the reader could not read.
    const std::optional<QString> &unreadabletime() const;
    void unreadabletime(const QString &time);
    // A point the file leaves not set ("--:--"), as it gives it.
    const std::optional<QString> &unsetpoint() const;
    void unsetpoint(const QString &point);

    // The picture file name without extension: realfilename when set, else
    // eventnr with at least four digits followed by eventsuffix (0123b).
    QString filename() const;
    // Takes a picture or clip name as the foreign file gives it (12a.tif,
    // 0012.tif, clip.tif) and sets eventnr and eventsuffix or realfilename.
    void filename(const QString &name);

    // The title's block of title-list text: "/file" line when numbered,
    // "/tc" line when withtc and both points are set, then the lines; CR
    // between lines, none after the last. A line that would be empty there
    // is left out but for the last, since an empty line ends a block
    // (writesLine).
    QString dump(bool withtc) const;
    // The dump's length, and the dump written at `to` (the end of it
    // returned): a long list's text is written straight into one string.
    qsizetype dumpSize(bool withtc) const;
    QChar *dumpInto(QChar *to, bool withtc) const;
    // For a numbered title (eventnr not below 0): the length of filename()
    // and the name written at `to` (the end of it returned).
    qsizetype numberedNameSize() const;
    QChar *numberedNameInto(QChar *to) const;

    // Whether the dump writes line i of lines: every line that leaves a
    // line in the block (a text line of which readTextLine leaves nothing
    // leaves none), and the last.
    bool writesLine(qsizetype i) const;

    // A line the block holds as it stands, a command or a comment line, added
    // after the lines or before them.
    void addBlockLine(const QString &line);
    void prependBlockLine(const QString &line);
    // Whether line i of lines was added so; every other line is text.
    bool isBlockLine(qsizetype i) const;

private:
    // Line i as the dump writes it: a block line as it stands, a text line
    // as the list takes it; its length, and it written at `to`.
    qsizetype writtenSize(qsizetype i) const;
    QChar *writeLine(qsizetype i, QChar *to) const;
    // Whether the dump has a "/tc" line.
    bool dumpsTiming(bool withtc) const;

    // Rare, so kept off the title until set: a long list holds millions.
    struct Rare {
        std::optional<QString> unreadabletime;
        std::optional<QString> unsetpoint;
        // Which lines past the first BlockLineMarks::lines are block lines,
        // by line from there; as long as the last that is one.
        std::vector<bool> lateblocklines;
    };
    // The rare fields, made when first set.
    Rare &rare();
    RareOptional<Rare> rare_;
};
