#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

// Angle text in SubRip titles as ffmpeg reads it, for the tests of the
// program's reader and writer: what it shows as written, hides as markup,
// shows as a face or breaks the line at.
namespace SubripAngleTexts {

struct AngleText {
    QString text;    // an entry's text in the file, lines parted by "\n" (a title's text by "\r")
    QString read;    // its lines as ffmpeg and the program's reader read the file
    QString written; // the writer's text of the title; empty: as it stands
};

// The text's lines parted by "\n", without the empty ones and the blanks
// at a line's end, which ffmpeg leaves out.
inline QString shownLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(u'\n')) {
        qsizetype end = line.size();
        while (end > 0 && line[end - 1] == u' ')
            --end;
        if (end > 0)
            lines << line.first(end);
    }
    return lines.join(u'\n');
}

inline const std::vector<AngleText> &rows()
{
    // Literals are UTF-8.
    const auto kept = [](const QString &text) { return AngleText{text, text, {}}; };
    const auto taken = [](const QString &text, const QString &read, const QString &written) {
        return AngleText{text, read, written};
    };
    const QString y125(125, u'y');
    const QString e61(61, u'\u00E9');
    static const std::vector<AngleText> rows = {
        // Guillemets typed as angle signs, addresses, arithmetic and arrows.
        kept("<<Bonjour>>, dit-il."),
        kept("He said: <<No!>>"),
        kept("Subtitles by <tom@subs.org>"),
        kept("See <http://example.com>"),
        kept("Visit <www.example.com> now"),
        kept("x < 5 and y > 3"),
        kept("a <= b >= c"),
        kept("<-- this way -->"),
        kept("0123456789:;<=>?"),
        kept("I <3 you"),
        kept("<!-- note --> <a-b> <<abc> <<<x> <b\u00A0>"),
        // A blank before a name other than a face's, the line break's or
        // the font's; a "<" after another, unless it opens an end.
        kept("< abc> < fontx> </ abc> < /b> < > <\tb>"),
        kept("<<3> <<_> <<> <\u00E9> <a-b\u00E9"),
        kept("unclosed <font"),
        kept("open <b <i>here</i>"),
        kept("line <\nends>"),
        // Stood in already: a "<" and a no-break space are text to every reader.
        kept("<\u00A0font color=red>red<\u00A0/font>"),
        // The title list's own faces.
        kept("<i>Tagged</i> and <b>bold</b> <u>under</u>"),
        kept("He<<i>llo</i>"),
        taken("<u >x</u>", "<u>x</u>", "<\u00A0u >x</u>"),
        taken("< b>x</ i>y", "<b>x</i>y", "<\u00A0 b>x<\u00A0/ i>y"),
        // Markup: fonts, other faces, names of letters, digits, "_" and "/".
        taken("<font color=\"#ffff00\">Yellow</font> words", "Yellow words",
              "<\u00A0font color=\"#ffff00\">Yellow<\u00A0/font> words"),
        taken("< font color=red>red", "red", "<\u00A0 font color=red>red"),
        taken("<s>x</s> <p>y</p> <span class=x>z</span>", "x y z",
              "<\u00A0s>x<\u00A0/s> <\u00A0p>y<\u00A0/p> <\u00A0span class=x>z<\u00A0/span>"),
        taken("<<font> <</abc> <<</x>", "< < <<", "<<\u00A0font> <<\u00A0/abc> <<<\u00A0/x>"),
        taken("a<3 >b<_x>c<1/2>d<>e</>f<b/>g", "abcdefg",
              "a<\u00A03 >b<\u00A0_x>c<\u00A01/2>d<\u00A0>e<\u00A0/>f<\u00A0b/>g"),
        taken("a < b and 3 <4> c > d", "a < b and 3  c > d", "a < b and 3 <\u00A04> c > d"),
        // A tag whose name ends before a line end spans it.
        taken("A<i \n>B<x \ny>C", "A<i>BC", "A<\u00A0i \n>B<\u00A0x \ny>C"),
        // Line breaks, in every spelling.
        taken("Ligne un<br>ligne deux", "Ligne un\nligne deux", "Ligne un<\u00A0br>ligne deux"),
        taken("A<BR>B<br/>C< br>D</br>E<Br />F< BR/>G", "A\nB\nC\nD\nE\nF\nG",
              "A<\u00A0BR>B<\u00A0br/>C<\u00A0 br>D<\u00A0/br>E<\u00A0Br />F<\u00A0 BR/>G"),
        // Up to 127 bytes (of UTF-8) between the "<" and the ">".
        taken("a<b " + y125 + ">b", "a<b>b", "a<\u00A0b " + y125 + ">b"),
        kept("a<b y" + y125 + ">b"),
        taken("a<font " + e61 + ">b", "ab", "a<\u00A0font " + e61 + ">b"),
        kept("a<font \u00E9" + e61 + ">b"),
    };
    return rows;
}

// A SubRip file of the rows' texts as they stand, a second each.
inline QByteArray file()
{
    QByteArray file;
    for (qsizetype i = 0; i < qsizetype(rows().size()); ++i) {
        file += QByteArray::number(i + 1)
              + QStringLiteral("\n00:00:%1,000 --> 00:00:%1,400\n").arg(i + 1, 2, 10, QChar(u'0')).toUtf8()
              + rows()[size_t(i)].text.toUtf8() + "\n\n";
    }
    return file;
}

// A title list of the rows' texts, a title each, from 00:00:01:00 on.
inline QString titleList()
{
    QStringList blocks;
    for (qsizetype i = 0; i < qsizetype(rows().size()); ++i) {
        blocks << QStringLiteral("/tc 00:00:%1:00 00:00:%1:10\r").arg(i + 1, 2, 10, QChar(u'0'))
                      + QString(rows()[size_t(i)].text).replace(u'\n', u'\r');
    }
    return blocks.join(QStringLiteral("\r\r"));
}

// ffmpeg's text of an event (as its ASS muxer writes it) in the program's
// terms: italic, bold and underline as tags, its other codes left out,
// "\N" a line end; without the empty lines and the blanks at a line's end
// that ffmpeg or the program's reader leaves out.
inline QString ffmpegLines(QString ass)
{
    static const QRegularExpression face(QStringLiteral("\\{\\\\([ibu])1\\}"));
    static const QRegularExpression faceEnd(QStringLiteral("\\{\\\\([ibu])0\\}"));
    static const QRegularExpression code(QStringLiteral("\\{\\\\[^}]*\\}"));
    ass.replace(face, QStringLiteral("<\\1>")).replace(faceEnd, QStringLiteral("</\\1>")).remove(code);
    return shownLines(ass.replace(QStringLiteral("\\N"), QStringLiteral("\n")));
}

} // namespace SubripAngleTexts
