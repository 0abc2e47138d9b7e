#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class cTitlelistConverter;

// What the text readers share beyond the converter base: the split rules
// they all cut their text with, the reading loop with its progress step and
// cancel poll, and the end of a run (the report of the blocks the format's
// own rules drop, then the closing edit list). One is made at the start of
// each DoConvert, so nothing of a run reaches the next.
//
// Progress and cancel go through the base's ProgressStep and UserCancelled,
// messages through ShowMessage; numbers are read with Text::leadingNumber
// and times converted with ConverterTime.
class ReaderContext {
public:
    // What the report says after the file's name when one block, or ^1
    // blocks, were dropped: each a language table key with its English text.
    // A format that drops at most one block has no many.
    struct Skips {
        const char *oneKey = nullptr;
        const char *one = nullptr;
        const char *manyKey = nullptr;
        const char *many = nullptr;
    };

    explicit ReaderContext(cTitlelistConverter &reader);
    ReaderContext(cTitlelistConverter &reader, Skips skips);

    // --- Split rules ---------------------------------------------------------
    // The text cut at every separator. Pieces keep their blanks and empty
    // pieces count, so a text that ends with the separator ends with an empty
    // piece; an empty text gives no piece.
    static QStringList split(const QString &text, const QString &separator,
                             Qt::CaseSensitivity cs = Qt::CaseSensitive);
    // At every CR.
    static QStringList lines(const QString &text);
    // At every CR CR: the runs of lines between empty lines.
    static QStringList blocks(const QString &text);
    // The pieces between single blanks, empty ones dropped: runs of blanks
    // separate once, leading and trailing blanks not at all.
    static QStringList words(const QString &line);

    // --- The reading loop -----------------------------------------------------
    // read(unit) for every unit in order; after each unit that counts (read
    // returns true) the progress step of the units counted so far over n,
    // then the cancel poll, which ends the loop.
    void Units(const QStringList &units, qint32 n, const std::function<bool(const QString &unit)> &read);

    // --- The end of a run ----------------------------------------------------
    // Counts a block that holds a title the format's rules drop.
    void Skipped(qint32 count = 1);
    // Tells the user how many blocks were dropped (when any), then makes the
    // closing edit list over every title read. Also after a cancel.
    void Close();
    // Close for a format in which every title has its in and out points:
    // text that is not blank but gave no title with both is refused
    // (ConversionRefused), unless the user cancelled the run.
    void CloseTimed(const QString &text);

private:
    cTitlelistConverter &reader_;
    Skips skips_;
    qint32 skipped_ = 0;
};
