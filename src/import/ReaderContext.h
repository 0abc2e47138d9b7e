#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QStringList>

#include <functional>
#include <optional>

class cTitlelistConverter;

// The one way a text converter reads: every DoConvert begins by making one
// (so nothing of a run reaches the next) and reads its text through it.
//  - Split rules: split, lines, blocks, words. Pieces keep their blanks and
//    empty pieces count, so a text that ends with the separator ends with an
//    empty piece, but for lines: a line end ends its line, and the text's
//    last adds no empty line after it. An empty text gives no piece.
//  - The record loop: Units, or the base's ProgressStep and UserCancelled
//    where a format paces its own records.
//  - A file the format cannot read at all: the base's Refuse(why), as every
//    converter refuses. Nothing of the run is kept; the session reports it
//    with the file's name and the format.
//  - The end of a run, also after a cancel: Close (or CloseTimed, or Close
//    with the reels of a file that holds several), which reports the blocks
//    the format's own rules dropped and makes the closing edit list.
// Numbers are read with Text::leadingNumber, times converted with
// ConverterTime; other messages for the user go through the base's
// ShowMessage.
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
    // One reel of a file that holds several: its edit list's name and its
    // first title; it ends where the next reel begins.
    struct Reel {
        QString name;
        qint32 first = 0;
    };

    explicit ReaderContext(cTitlelistConverter &reader);
    ReaderContext(cTitlelistConverter &reader, Skips skips);

    // --- Split rules ---------------------------------------------------------
    // The text cut at every separator.
    static QStringList split(const QString &text, const QString &separator,
                             Qt::CaseSensitivity cs = Qt::CaseSensitive);
    // At every CR; a CR at the end ends the last line ("a\r" is one line).
    static QStringList lines(const QString &text);
    // At every CR, a CR at the end giving an empty last line: for a record
    // cut off before the line that begins the next, where an empty line
    // before that one is the record's own.
    static QStringList linesWithEmptyLast(const QString &text);
    // At every CR CR: the runs of lines between empty lines.
    static QStringList blocks(const QString &text);
    // The same for a list whose blocks begin with a title's head (its number
    // and times), where headed says a block does: a block that does not,
    // before one that does not either, is joined to it where the two
    // together do, the empty line between them passed over (one after a
    // title's number, or between its times).
    static QStringList blocks(const QString &text, const std::function<bool(const QString &block)> &headed);
    // The runs of lines between blank lines (empty or U+0020 only: a tab is
    // text, but a run of white space alone is none), however many stand in
    // a row, each cut again before a line at which
    // begins(line, next line) says a unit starts. Each run is a view from
    // its first line to the end of its last, the CRs between kept: a long
    // text is neither copied nor listed line by line. Each run is handed to
    // take as it is found, while take says to go on, so that a long text is
    // read once, each run while it is still in the processor's caches.
    static void eachRun(QStringView text, bool (*begins)(QStringView line, QStringView next),
                        const std::function<bool(QStringView run)> &take);
    // The lines of text as views, by the rule of lines, into a list that
    // keeps its room from call to call.
    static void lines(QStringView text, QList<QStringView> &into);
    // The pieces between single blanks or tabs, empty ones dropped: runs of
    // them separate once, leading and trailing ones not at all.
    static QStringList words(const QString &line);
    // What follows the first `count` words of line (as words cuts them)
    // and the one blank or tab after them; none when no blank follows them.
    static std::optional<QString> afterWords(const QString &line, qsizetype count);
    // The fields of a line between tabs, for a list that puts a number and
    // then `count` - 1 values on a line: where the line holds more than
    // `count` fields, the empty ones (or of blanks) among the values are
    // none, as a tab beside a value separates as a blank does.
    static QStringList tabFields(const QString &line, qsizetype count);
    // Whether the text begins with one of the digits 0 to 9.
    static bool startsWithDigit(const QString &text);
    // The size of the text's last line where that line, after a line end,
    // is the mark alone, blanks and tabs after it or not: a list's closing
    // mark, whose blanks are the file's end. 0 where it is not.
    static qsizetype closingMark(QStringView text, QChar mark);

    // --- The reading loop -----------------------------------------------------
    // read(unit) for every unit in order; after each unit that counts (read
    // returns true) the progress step of the units counted so far over n,
    // then the cancel poll, which ends the loop.
    void Units(const QStringList &units, qint32 n, const std::function<bool(const QString &unit)> &read);

    // --- The end of a run ----------------------------------------------------
    // Counts a block that holds a title the format's rules drop; only a
    // context made with its Skips may (std::logic_error otherwise).
    void Skipped(qint32 count = 1);
    // Counts one such block as Skipped does and, when it is the first, keeps
    // it to be named: the line of the text it begins at (from 1), its first
    // line, and why it was dropped where the Skips' words leave that open.
    void Skipped(qint32 line, const QString &firstLine, const QString &why = QString());
    // For a list whose blocks end at an empty line, where a line of blanks
    // between two blocks joins the second to the first as its format has
    // it: tells the user of the titles read so far whose text holds a line
    // in the form of a time line (two labels side by side, after a number
    // or not, or joined by " - "), how many and the first, with that line.
    void NameTimingInText();
    // Tells the user how many blocks were dropped (when any), and which is
    // the first where it was named, then makes the closing edit list over
    // every title read, named after the file.
    void Close();
    // Close for a file of reels: an edit list for each reel that holds a
    // title, none for the file.
    void Close(const QList<Reel> &reels);
    // Close for a format in which every title has its in and out points:
    // text that is not blank but gave no title with both (nor one whose
    // time could not be read, which the run names) is refused, unless the
    // user cancelled the run; why is what the refusal says.
    void CloseTimed(const QString &text);
    void CloseTimed(const QString &text, const QString &why);
    // Close for a format whose rules read a file that gives no title as an
    // empty list: text that is not blank but gave no title at all (nor one
    // skipped or whose time could not be read, which the run names) keeps
    // that list and is said, unless the user cancelled the run, so that the
    // import never shows it as read.
    void CloseTold(const QString &text);

private:
    void ReportSkipped();

    cTitlelistConverter &reader_;
    Skips skips_;
    qint32 skipped_ = 0;
    // The first block dropped, as the report names it: none until then.
    struct First {
        qint32 line = 0;
        QString words;
        QString why;
    };
    std::optional<First> first_;
};
