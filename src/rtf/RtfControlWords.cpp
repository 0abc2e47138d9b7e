/*
 * Maps RTF control words to the action the reader takes for them. makeTable builds a hash from
 * groups of words that share one Entry, and lookup answers from it; an absent word gets a default
 * Entry with Action::None.
 */
#include "rtf/RtfControlWords.h"

#include <QHash>

namespace RtfControlWords {

namespace {

QHash<QString, Entry> makeTable()
{
    QHash<QString, Entry> t;
    // The Entry is copied under each of its words. Its text pointer refers to a string literal,
    // which lives as long as the program, so the copies can share it.
    auto add = [&t](std::initializer_list<const char *> words, Entry e) {
        for (const char *w : words)
            t.insert(QString::fromLatin1(w), e);
    };
    add({"rtf"}, {Action::Version});
    add({"ansi", "mac", "pc", "pca", "deflang"}, {Action::CharacterSet});
    add({"ansicp", "ansicpg"}, {Action::CodePage});
    add({"uc"}, {Action::UnicodeSkip});
    add({"deff"}, {Action::DefaultFont});
    add({"fonttbl"}, {Action::FontTable});
    add({"colortbl"}, {Action::ColorTable});
    add({"stylesheet"}, {Action::StyleSheet});
    add({"s"}, {Action::Style});
    add({"info"}, {Action::Info});
    add({"macpict", "pmmetafile", "wmetafile", "dibitmap", "wbitmap", "header", "headerl",
         "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "field", "xe", "tc",
         "object", "*"},
        {Action::SkipGroup});
    // The number is the alignment: 1 left, 2 centred, 3 right, 4 justified. "pard" shares 1 with
    // "ql", so it acts as left alignment.
    add({"pard", "pardeftab", "ql"}, {Action::Alignment, 1});
    add({"qc"}, {Action::Alignment, 2});
    add({"qr"}, {Action::Alignment, 3});
    add({"qj"}, {Action::Alignment, 4});
    add({"plain"}, {Action::Plain});
    add({"b"}, {Action::Bold});
    add({"i"}, {Action::Italic});
    add({"ul"}, {Action::Underline});
    add({"outl"}, {Action::Outline});
    add({"shad"}, {Action::Shadow});
    add({"caps"}, {Action::Capitals});
    add({"smcaps"}, {Action::SmallCapitals});
    add({"uld", "uldb", "ulw"}, {Action::UnderlineOn});
    add({"ulnone"}, {Action::UnderlineOff});
    add({"fs"}, {Action::FontSize});
    add({"expnd"}, {Action::Expand});
    add({"f"}, {Action::Font});
    add({"cf"}, {Action::ForegroundColor});
    add({"cb"}, {Action::BackgroundColor});
    // The line-end characters are looked up like words: "\n" gives the text "\r", the same break
    // as "par".
    add({"par", "line", "\n", "\r", "\x03"}, {Action::Text, 0, u"\r"});
    add({"tab"}, {Action::Text, 0, u"\t"});
    add({"emdash"}, {Action::Text, 0, u"\u2014"});
    add({"endash"}, {Action::Text, 0, u"\u2013"});
    add({"bullet"}, {Action::Text, 0, u"\u2022"});
    add({"lquote"}, {Action::Text, 0, u"\u2018"});
    add({"rquote"}, {Action::Text, 0, u"\u2019"});
    add({"ldblquote"}, {Action::Text, 0, u"\u201C"});
    add({"rdblquote"}, {Action::Text, 0, u"\u201D"});
    add({"{"}, {Action::Text, 0, u"{"});
    add({"}"}, {Action::Text, 0, u"}"});
    add({"\\"}, {Action::Text, 0, u"\\"});
    add({"'"}, {Action::HexEscape});
    add({"chdate", "chdpl"}, {Action::LongDate});
    add({"chdpa"}, {Action::ShortDate});
    add({"chtime"}, {Action::ShortTime});
    add({"u"}, {Action::Unicode});
    return t;
}

} // namespace

Entry lookup(const QString &word)
{
    // Built on the first call and only read afterwards.
    static const QHash<QString, Entry> table = makeTable();
    // Control words are ASCII letters; the table holds them in lower case.
    bool lower = true;
    // A lower-case copy is made only for words holding A to Z: "par" is looked up as it stands,
    // "PAR" through toLower.
    for (QChar c : word)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            lower = false;
    return table.value(lower ? word : word.toLower());
}

} // namespace RtfControlWords
