#pragma once

#include "import/cTitlelistConverter.h"

#include <QByteArray>
#include <QString>

// EBU STL (EBU Tech 3264): a 1024-byte General Subtitle Information block,
// then 128-byte Text and Timing Information blocks, one title each. Times
// are taken as the blocks store them (no frame rate, no programme offset);
// text is EBU Latin or one of the ISO 8859 alphabets the GSI names.
class EBUConverter : public cTitlelistConverter {
public:
    EBUConverter();

    // The four time code bytes (hours, minutes, seconds, frames) as
    // "HH:MM:SS:FF"; an undefined time (hours, minutes or seconds 255) as
    // "00:00:00:00".
    QString EBUtoTCtext(const QByteArray &timecode) const;
    // One row of text field bytes as text, decoded by the character code
    // table (0 EBU Latin, 1 to 4 ISO 8859-5 to -8); the code page number has
    // no effect.
    QString EBUTextFilter(const QByteArray &text, qint32 characterCodeTable, qint32 codePageNumber);

protected:
    void DoConvertBinary(const QByteArray &bytes) override;

    // The control bytes the reader interprets itself: italics on and off
    // become <i> and </i>, underline on and off <u> and </u>, a row break
    // the line end CR; teletext alpha white and unused space are dropped.
    QByteArray EBUControlFilter(const QByteArray &text) const;

    // Hooks for a teletext reading. DetectComments gets a block's whole
    // control-filtered text field and answers style words, each with a
    // leading blank; ShowVertical says whether titles get a vertical word.
    virtual QString DetectComments(const QByteArray &filteredText);
    virtual bool ShowVertical();

private:
    // The title of one TTI block; false when the block gives none.
    bool readBlock(const QByteArray &bytes, qint32 block, qint32 characterCodeTable, qint32 codePageNumber,
                   cTitle &title);

    // Whether this run has already said that its character code table is unknown.
    bool unknownTableShown = false;
};
