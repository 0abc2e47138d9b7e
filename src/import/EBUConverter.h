#pragma once

#include "import/cTitlelistConverter.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// EBU STL (EBU Tech 3264): a 1024-byte General Subtitle Information block,
// then 128-byte Text and Timing Information blocks, every one the file
// holds whatever the header counts (a disagreement said), a last block the
// file ends inside read where its text is all there (and said either way).
// A subtitle is one block or several (extension blocks of one subtitle
// number, the last numbered 0xFF), read as one title; user-data blocks,
// blocks of the reserved extension numbers and comment blocks are no
// titles. Times are read at the frame rate the disk format code names and
// given the nearest frame of the import's rate (no programme offset); a
// field past its range (frames reaching that rate, seconds or minutes 60)
// runs on into the next, the first title with each such field named once,
// in title order; a time at or past the end of the day is the rule of
// every clock time (ConverterTime): its title skipped, counted and named.
// A byte of 255 in hours, minutes or seconds is the format's undefined
// time: its title is skipped, counted and named likewise (frames of 255
// run on). Text is EBU Latin or one of the ISO 8859 alphabets the GSI
// names.
class EBUConverter : public cTitlelistConverter {
public:
    EBUConverter();

    // The four time code bytes (hours, minutes, seconds, frames) as
    // "HH:MM:SS:FF", each byte as it stands ("10:00:255:00").
    QString EBUtoTCtext(const QByteArray &timecode) const;
    // One row of text field bytes as text, decoded by the character code
    // table (0 EBU Latin, 1 to 4 ISO 8859-5 to -8); the code page number has
    // no effect. A teletext control code takes a character place on screen:
    // between words it reads as a blank.
    QString EBUTextFilter(const QByteArray &text, qint32 characterCodeTable, qint32 codePageNumber);

protected:
    // A reading of EBU STL under a row of its own (teletext).
    explicit EBUConverter(const ImportFormat &format);

    void DoConvertBinary(const QByteArray &bytes) override;

    // The control bytes the reader interprets itself: italics on and off
    // become <i> and </i>, underline on and off <u> and </u>, a row break
    // the line end CR; teletext alpha white and unused space are dropped.
    QByteArray EBUControlFilter(const QByteArray &text) const;

    // Hooks for a teletext reading. DetectComments gets a subtitle's whole
    // control-filtered text and answers style words, each with a leading
    // blank; ShowVertical says whether titles get a vertical word.
    virtual QString DetectComments(const QByteArray &filteredText);
    virtual bool ShowVertical();

private:
    struct Block;

    // The fields of the TTI block whose 128 bytes begin at `at`.
    static Block readBlock(const QByteArray &bytes, qsizetype at);
    // What is said of a header that counts `counted` text blocks where
    // `read` are read (more than one counted where none are).
    QString blockCountText(qint32 counted, qint32 read) const;
    // Whether a subtitle's blocks hold one of that extension number.
    static bool holds(const QList<Block> &subtitle, quint8 extension);
    // Whether the text field of a block the file ends inside is all there:
    // its unused space begins among the bytes present.
    static bool textIsWhole(const QByteArray &tti);
    // What is said of a block the file ends inside, with `present` of its bytes.
    QString cutBlockText(const char *key, const char *english, qsizetype present) const;
    // Says that the block the file ends inside was dropped; where it goes
    // on with the subtitle being read, that subtitle's title is made of the
    // blocks before it, and named.
    void noteCutBlock(const QByteArray &tti, QList<Block> &subtitle, qint32 characterCodeTable, qint32 codePageNumber);
    // Appends the title of one subtitle's blocks (in file order) and empties
    // them; false when they give none.
    bool appendTitle(QList<Block> &blocks, qint32 characterCodeTable, qint32 codePageNumber);
    // The labels a second the file's times count.
    qint32 labelsOfFile() const;
    // Notes the title (read from block) where a field of its time is past
    // its range, for the run to name the first of each field.
    void notePastRange(const cTitle &title, const Block &block);
    // A TCI or TCO at the import's rate; none at or past the end of the day.
    std::optional<QString> timeText(const QByteArray &timecode) const;
    // A point of title from a TCI or TCO: its label, or "" with the title
    // marked as one whose time cannot be read.
    QString pointOf(cTitle &title, const QByteArray &timecode) const;

    // Whether this run has already said that its character code table is unknown.
    bool unknownTableShown = false;
    // Frames a second of the file's disk format code; 0 when it names none
    // the format knows, and its times are read at the import's rate.
    qint32 fileRate = 0;
};
