#pragma once

#include "import/cTitlelistConverter.h"

#include <QByteArray>
#include <QList>
#include <QString>

// EBU STL (EBU Tech 3264): a 1024-byte General Subtitle Information block,
// then 128-byte Text and Timing Information blocks. A subtitle is one block
// or several (extension blocks of one subtitle number, the last numbered
// 0xFF), read as one title; user-data blocks, blocks of the reserved
// extension numbers and comment blocks are no titles. Times are read at the
// frame rate the disk format code names and given the nearest frame of the
// import's rate (no programme offset), the first title whose frames reach
// that rate named once; text is EBU Latin or one of the ISO 8859 alphabets
// the GSI names.
class EBUConverter : public cTitlelistConverter {
public:
    EBUConverter();

    // The four time code bytes (hours, minutes, seconds, frames) as
    // "HH:MM:SS:FF"; an undefined time (hours, minutes or seconds 255) as
    // "00:00:00:00".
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

    // The fields of TTI block number `block` (from 0).
    static Block readBlock(const QByteArray &bytes, qint32 block);
    // Appends the title of one subtitle's blocks (in file order) and empties
    // them; false when they give none.
    bool appendTitle(QList<Block> &blocks, qint32 characterCodeTable, qint32 codePageNumber);
    // Keeps what to say of the title (read from block) when its first of
    // this run has a frame number past the labels a second of the file.
    void notePastRate(const cTitle &title, const Block &block);
    // A TCI or TCO at the import's rate.
    QString timeText(const QByteArray &timecode);

    // Whether this run has already said that its character code table is unknown.
    bool unknownTableShown = false;
    // What this run says of the first title whose time has frames past the
    // file's rate ("" for none).
    QString pastRate;
    // Frames a second of the file's disk format code; 0 when it names none
    // the format knows, and its times are read at the import's rate.
    qint32 fileRate = 0;
};
