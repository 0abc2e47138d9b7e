#pragma once

#include "platform/FileRef.h"
#include "titles/TitleBlock.h"

#include <QString>
#include <QStringList>

#include <memory>

class Subtitle;

// One title parsed from its block of the title-list text: in and out point,
// picture file name, comment lines, style words and text, and its output
// style (a copy of the document style with the title's style words applied).
// It also rewrites its own block; every writer parses the block again.
//
// Most titles have no style words: their output style is copied from the
// document style only when first asked for as an object of its own
// (style()); readers that only look (outputStyle()) read the document style.
// Like the rest of a title, that copy is not made for two threads at once.
//
// Calling order: construct on the document style, set `source` (and prefix,
// suffix, export folder, default file name), then parse (directly or by
// assigning the style again) before reading. Setting `source` does not parse.
class OneTitle {
public:
    // A title with an empty block, parsed: its output style copies `style`.
    explicit OneTitle(std::shared_ptr<Subtitle> style);
    // A title of the block source whose content is already known: as if
    // source were set and parsed, without reading it again.
    OneTitle(std::shared_ptr<Subtitle> style, QString source, const TitleBlock::Content &content);

    // Stores the document style (shared, never changed here) and parses.
    void style(std::shared_ptr<Subtitle> style);
    // The same with the content of source already read.
    void style(std::shared_ptr<Subtitle> style, const TitleBlock::Content &content);
    // The output style of the last full parse (the object itself, which a
    // render writes its results into).
    std::shared_ptr<Subtitle> style() const;
    // The same settings, read only, without a copy of the document style
    // for a title that has no style words.
    const Subtitle &outputStyle() const;

    // The full parse: text, comment, timecodes, file name, style words and a
    // new output style.
    void parse();
    // The light parse: timecodes, file name and the text's positions in the
    // block only.
    void parseTimeCode();

    // Writes the title's "/tc" line (an empty argument keeps that point), as
    // the first line of a block without one. Two zero points leave the title
    // untimed: its timing lines go, and none is added.
    void SetInOut(const QString &in, const QString &out);
    // Writes, replaces or (with an empty name) removes the "/file" lines.
    void SetFilename(const QString &name);
    // The default name for title number n, four digits at least ("0007"):
    // written as the "/file" line, or with raw set only kept as the file name.
    void SetItemFilename(qint32 n, bool raw);
    // Appends a line to the block of a parsed title, as it stands (lines,
    // when it holds line ends), and brings that parse up to date with it
    // alone: a reader adds a title of many lines in the time of its lines.
    void AddLine(const QString &line);
    // Appends a line of a file's text as the title list takes it
    // (TitleBlock::readTextLine: a line that begins with "/" stays text):
    // how a reader hands a line of its text to the block. A line of which
    // the list keeps nothing adds none.
    void AddTextLine(const QString &line);
    // Replaces the block's text lines by text, after its command lines.
    void SetText(const QString &text);

    QString GetText() const
    {
        cutread = cutread || textcut;
        return text;
    }
    // The text was cut to the most characters a title holds, and a caller
    // of this title has read it so (GetText, TextClean, GetTextWithStyle).
    bool CutTextRead() const { return cutread; }
    QString GetInPoint() const { return inpoint; }
    QString GetOutPoint() const { return outpoint; }
    QString GetFilename() const { return filename; }
    // Parses, then returns the style words applied.
    QStringList GetExtraStyle();

    // The text without its bold, italic and underline tags.
    QString TextClean() const;
    static QString TextClean(const QString &text);
    // prefix + file name + suffix.
    QString FilenameComplete() const;
    // Out minus in as timecode text, without a leading "00:00:"; empty
    // without both points or a document style.
    QString DurationString() const;
    // Characters of TextClean.
    QString LengthString() const;
    // Characters per second with one decimal; empty for no duration.
    QString ReadingSpeedString() const;
    // The text wrapped in the tags of the output style's face.
    QString GetTextWithStyle() const;

    QString comment;
    QString source;
    qint32 textstart = 0;
    qint32 realstart = 0;
    QString prefix;
    QString suffix;
    FileRef exportfolder;
    QString filenamedefined;
    QStringList extrastyle;

private:
    // Rewrites the block from lines and parses it.
    void setLines(const QStringList &lines);
    // The full parse's result, from the block's content.
    void take(const TitleBlock::Content &content);
    void takeFileName(const QString &name);
    // The parse's result brought up to date with one more line of the
    // block; false for a line only a parse can take (a "/style" line, whose
    // words make the output style anew).
    bool takeLine(QStringView line);

    std::shared_ptr<Subtitle> instyle;
    QString text;
    QString filename;
    // Made by the parse for a title with style words, else on first use.
    mutable std::shared_ptr<Subtitle> outstyle;
    QString inpoint;
    QString outpoint;
    bool textcut = false;
    mutable bool cutread = false;
    // Whether the block holds a text line, empty or not: what one more text
    // line's text is joined to. A parse tells it where the text is not
    // empty; AddLine finds it out otherwise, once.
    enum class TextLines : quint8 { Unknown, None, Some };
    TextLines textlines_ = TextLines::Unknown;
};
