#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The grammar of one title block: its lines, their kinds, the words of a
// command line and what the commands "/tc", "/file" and "/style" carry.
// Every reader and writer of a block goes through these rules, so the line a
// writer rewrites is the line the readers take.
namespace TitleBlock {

enum class LineKind {
    Text,        // first character not "/" (empty lines included)
    EscapedText, // begins with "//": a text line without its first "/"
    Command      // any other line beginning with "/"
};

// The block cut at each line end; an empty block has no lines.
QStringList lines(const QString &source);
// The same cut as views into the block, for readers that keep no line.
using LineViews = QList<QStringView>;
LineViews lineViews(QStringView source);
// The block copied into `copy` (into its own storage when nothing else
// shares it and it has room, but not twice as much): the copy's lines as views into it (cut as
// lineViews cuts them) and whether it holds a surrogate, found a piece at a
// time while the piece is in the cache, so a block is read once however long.
struct CopiedLines {
    LineViews lines;
    bool surrogates = false;
    bool lineFeeds = false; // a line feed, which is no line end of a block
};
CopiedLines copyLines(QStringView source, QString &copy);
// Makes `copy` storage that a copy of `size` units goes into (as copyLines
// keeps it), every unit written once: a long block's fresh storage is mapped
// page by page as it is first written, which is then done before a key.
void prepareCopy(QString &copy, qsizetype size);
// Lines joined with line ends.
QString join(const QStringList &lines);

LineKind kind(QStringView line);
// The text a text or escaped text line contributes.
QString textOf(const QString &line);
// A title text line in block form: one "/" more in front of a line that
// begins with "/", so it stays a text line (textOf gives it back).
QString escapeTextLine(const QString &line);
// A text line a reader hands over, as the title list holds it: the one way
// a reader's text becomes lines of a block. The escape is decided on each
// line as the list, a document's editor and its saved file all hold it:
// the line is cut at every line end any of them takes (CR, LF, CR LF,
// U+2028, U+2029), the characters a saved document drops (U+FFFE, U+FFFF,
// a surrogate half without its partner) go, the lines left empty go (an
// empty line would end the block), and each line left gets one "/" more
// where it begins with "/", so that it stays text. Control characters the
// import's filter drops afterwards (TitleListText::isDroppedControl) count
// for nothing: the "/" goes before the first character after them. The
// lines are joined with the list's line end; nothing is left of a line of
// nothing else.
QString readTextLine(QStringView line);
// Its length, and it written at `to` (the end of it returned), for a long
// list written straight into one string.
qsizetype readTextLineSize(QStringView line);
QChar *readTextLineInto(QStringView line, QChar *to);
// Whether readTextLine gives nothing, or the line as it stands.
bool readTextLineEmpty(QStringView line);
bool readTextLineAsItStands(QStringView line);
// Every line of a title text in block form.
QString escapeText(const QString &text);

// The pieces of a line between single spaces (two spaces make an empty word).
QStringList words(const QString &line);
// Whether the line is a command line whose first word is `command` (letter
// case ignored); "/tcx" is not a "/tc" line.
bool isCommand(QStringView line, QStringView command);

// Index of the first / last command line of that command; -1 when none.
int firstCommandIndex(const QStringList &lines, const QString &command);
int lastCommandIndex(const QStringList &lines, const QString &command);
int lastCommandIndex(const LineViews &lines, QStringView command);

// The picture file name of a "/file" line: the line after its first space,
// with ":", "/" and "\" each turned into "-"; empty without a name.
QString fileNameOf(QStringView line);
// The picture file name a "/file" line names name by: name with ":", "/"
// and "\" each turned into "-" (shared when it holds none).
QString fileNameFrom(QString name);

// Index of the line that gives the title its in and out point: the last
// "/tc" line with at least three words; -1 when there is none.
int timingLineIndex(const QStringList &lines);
int timingLineIndex(const LineViews &lines);

struct Timing {
    QString in;  // in-point text, empty when none
    QString out; // out-point text, empty when none
};
Timing timingOf(const QStringList &lines);
Timing timingOf(const LineViews &lines);

// The text lines joined (escaped ones without their first "/"), cut to
// maxTextLength characters: Content::text.
QString titleText(const QStringList &lines);
QString titleText(const LineViews &lines);

// The text lines joined as titleText joins them, before the cut: as far as
// the cut can tell it cut.
QString joinedText(const LineViews &lines);
// The same of lines and one more line after them, from what it gives of
// the lines and whether they hold a text line: a block's text joined as its
// lines come. A command line adds nothing.
QString joinedTextWith(QString joined, bool textBefore, QStringView line);
// A title's joined text cut to maxTextLength characters, between grapheme
// clusters as the editor parts a line (an accent stays with its letter, a
// joined emoji or a flag stays whole). A line end the cut leaves last goes
// too: it would end the title on an empty line, which the list formats read
// as the end of the entry; so does a tag the cut would go through, which
// would show its first letters as text. Characters are cut whole, never
// between the halves of a surrogate pair.
QString cutText(const QString &text);

// Every line of the block read in order.
struct Content {
    QString text;                // the text lines joined, cut to 256 characters
    bool cut = false;            // the cut shortened them
    QString comment;             // the command lines joined
    Timing timing;
    bool hasFileLine = false;
    QString filename;            // name of the last "/file" line
    QList<QStringList> styleLines; // the words of each "/style" line, in order
};
Content read(const QString &source);
// The same from the block's lines (as lineViews cuts them).
Content read(const LineViews &lines);

// Where the title's text stands in its block (positions from 1), read by
// walking the lines until the first escaped text line.
struct Positions {
    int textstart = 0; // 0: the walk met no text line
    int realstart = 0; // 1 when the walk met an empty text line
};
Positions positionsOf(const QStringList &lines);
Positions positionsOf(const LineViews &lines);

// The text without the tags "<b>", "</b>", "<i>", "</i>", "<u>" and "</u>"
// (letter case ignored); other tags and line ends stay.
QString withoutTags(const QString &text);

// Longest title text a parse keeps, in characters.
constexpr int maxTextLength = 256;

} // namespace TitleBlock
