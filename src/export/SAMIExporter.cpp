#include "export/TitleExporterQV.h"
#include "export/TitleNumbers.h"
#include "platform/Labels.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "style/QuickDrawCalls.h"
#include "style/Subtitle.h"
#include "style/avxNumber.h"
#include "support/HTMLModule.h"
#include "titles/OneTitle.h"
#include "titles/TitleBlock.h"
#include "titles/TitleSequence.h"
#include "titles/TitleStyleWords.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringTokenizer>

#include <algorithm>
#include <vector>

namespace ExportFormats {
extern const ExportFormat sami; // listed in ExportRegistry.cpp
}

namespace {

// "SAMI": a SAMI caption file. The head names the movie and its length and
// holds one CSS paragraph style made from the document's style; each timed
// title is a SYNC at its in point in milliseconds holding its text, and an
// empty SYNC at its out point clears it unless the next title in time
// begins there or before (a title the next one overlaps ends at that one's
// SYNC, as the file shows one title at a time). The titles keep their list
// order. Lines end in CR LF; the file is written in the chosen
// text encoding (UTF-8 without one).
class SAMIExporter : public TitleExporterQV {
public:
    SAMIExporter() : TitleExporterQV(ExportFormats::sami) {}

protected:
    bool WritesTitlesOnlyEvent() const override { return true; }
    QByteArray ExportEvent() override;
    FileRef GetDefaultPathEvent() const override;

private:
    // Text as the file holds it: "&", "<", ">" and the Latin-1 letters as
    // named entity references, and a character the file's encoding cannot
    // hold as a numeric one, so that nothing is lost.
    QString Escaped(const QString &text) const;
    // The same of a piece of text, which most often stands as it is: room
    // holds the escaped text where it does not.
    QStringView Escaped(QStringView text, QString &room) const;
    bool StandsAsItIs(QStringView text) const;
    // Whether the file's encoding holds c as it is.
    bool Holds(char16_t c) const;
    // A title's text lines as the body writes them: its face tags as the
    // tags players render, lines broken by <BR>, and a face left open
    // closed after the last line so that it does not run into the next
    // title.
    QStringList BodyLines(const QString &text) const;

    // The file's encoding, read once a run: null for the program's UTF-8.
    TextEncoding encoding_;
    // What Holds has found of each character this run: 0 not asked yet, 1
    // held, 2 not. A character is encoded once a run, not once a title.
    mutable std::vector<quint8> held_;
};

} // namespace

constinit const ExportFormat ExportFormats::sami = {
    .label = "SAMI",
    .make = makeExporter<SAMIExporter>,
    .extension = ".smi",
};

namespace {

const QString tab = QStringLiteral("\t");

qint64 wholeMilliseconds(double seconds)
{
    return qint64(Numbers::round(seconds * 1000));
}

QString milliseconds(double seconds)
{
    return QString::number(wholeMilliseconds(seconds));
}

// Whole pixels stay whole; an odd font size gives a half pixel.
QString pixels(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A font name inside the CSS of the STYLE element, where no entity is read:
// without the characters that would end the declaration, the rule, a CSS
// string or the element.
QString cssName(const QString &name)
{
    QString out = name;
    out.remove(QRegularExpression(QStringLiteral("[<>{};\"'\\\\]")));
    return out;
}

QStringList paragraphStyle(const Subtitle &s)
{
    const QString indent = tab + tab + tab;
    QStringList lines;
    lines << indent + QStringLiteral("margin-left: %1px; ").arg(s.left->value)
          << indent + QStringLiteral("margin-right: %1px; ").arg(s.widthreal - s.right->value)
          << indent + QStringLiteral("margin-top: ") + pixels(s.ver->value - 1.5 * s.size) + QStringLiteral("px; ")
          << indent + QStringLiteral("margin-bottom: ") + pixels(s.height - s.ver->value - 1.5 * s.size)
                 + QStringLiteral("px; ")
          << indent + QStringLiteral("font-family: ") + cssName(s.font) + QStringLiteral(", sans-serif; ")
          << indent + QStringLiteral("font-size: %1; ").arg(s.size);
    if (s.bold)
        lines << indent + QStringLiteral("font-weight: bold; ");
    if (s.italic)
        lines << indent + QStringLiteral("font-style: italic; ");
    lines << indent + QStringLiteral("color: ") + HTMLModule::HTMLValue(s.textc) + u';';
    if (s.rectalpha > 0)
        lines << indent + QStringLiteral("background-color: ") + HTMLModule::HTMLValue(s.rectc) + u';';
    switch (s.halign) {
    case 0: lines << indent + QStringLiteral("text-align: left;"); break;
    case 1:
    case 3: lines << indent + QStringLiteral("text-align: center;"); break;
    case 2: lines << indent + QStringLiteral("text-align: right;"); break;
    default: break;
    }
    return lines;
}

// The declarations of a title's own style words, in their order.
QString inlineStyle(const QStringList &words)
{
    QString declarations;
    for (const QString &word : words) {
        const QString key = word.toLower();
        if (key == u"bold")
            declarations += QStringLiteral("font-weight: bold; ");
        else if (key == u"italic")
            declarations += QStringLiteral("font-style: italic; ");
        else if (key == u"underline")
            declarations += QStringLiteral("text-decoration: underline; ");
        else if (key == u"plain")
            declarations += QStringLiteral("font-weight: normal; font-style: normal; text-decoration: none; ");
        else if (key == u"left" || key == u"center" || key == u"right")
            declarations += QStringLiteral("text-align: ") + key + QStringLiteral("; ");
        else if (Text::field(key, QStringLiteral("("), 1) == u"color")
            declarations += QStringLiteral("color: ") + HTMLModule::HTMLValue(TitleStyleWords::colourOf(word))
                          + QStringLiteral("; ");
    }
    return declarations;
}

// Where the next timed title in time order (of two at one time, the later
// one in the list) begins against a title's out point.
enum class NextStart : quint8 { After, AtTheEnd, Before };

// The same of each title, by title index; read from the titles' blocks, so
// that no title is made twice.
template <class Milliseconds>
std::vector<NextStart> nextStarts(const TitleSequence &titles, Milliseconds millisecondsOf)
{
    struct Timed {
        qint64 start;
        qint64 end;
        qsizetype index;
    };
    std::vector<Timed> timed;
    qsizetype index = 0;
    titles.forEachTiming([&](const TitleBlock::Timing &timing) {
        if (!timing.in.isEmpty() && !timing.out.isEmpty())
            timed.push_back({millisecondsOf(timing.in), millisecondsOf(timing.out), index});
        ++index;
    });
    std::stable_sort(timed.begin(), timed.end(), [](const Timed &a, const Timed &b) { return a.start < b.start; });
    std::vector<NextStart> next(size_t(index), NextStart::After);
    for (size_t i = 0; i + 1 < timed.size(); ++i) {
        const qint64 start = timed[i + 1].start;
        next[size_t(timed[i].index)] = start < timed[i].end    ? NextStart::Before
                                     : start == timed[i].end ? NextStart::AtTheEnd
                                                             : NextStart::After;
    }
    return next;
}

} // namespace

QByteArray SAMIExporter::ExportEvent()
{
    const Subtitle &s = requireStyle();
    encoding_ = GetTextEncoding();
    held_.assign(encoding_.isNull() ? 0 : 0x10000, 0);
    QStringList lines;
    lines << QStringLiteral("<SAMI>")
          << QStringLiteral("<Title>") + Escaped(documentname) + QStringLiteral("</Title>")
          << QStringLiteral("<Head>") << tab + QStringLiteral("<SAMIParam>")
          << tab + tab + QStringLiteral("Program {Quoravista Corantine ")
                 + Escaped(application.shortVersion) + u'}'
          << tab + tab + QStringLiteral("Media {") + Escaped(GetMovieFileName()) + u'}'
          << tab + tab + QStringLiteral("Metrics {time:ms; duration:") + milliseconds(GetMovieDuration()) + u'}'
          << tab + tab + QStringLiteral("Spec {MSFT:1.0;}") << tab + QStringLiteral("</SAMIParam>")
          << tab + QStringLiteral("<STYLE TYPE = \"text/css\"><!--") << tab + tab + QStringLiteral("P { ");
    lines << paragraphStyle(s);
    lines << tab + tab + tab + u'}' << tab + QStringLiteral("--></STYLE>") << QStringLiteral("</Head>")
          << QStringLiteral("<Body>");
    TextOutput file = TextFile(QStringLiteral("\r\n"));
    for (const QString &line : lines)
        file.line(line);

    TimeCode timecode = GetTimeCode();
    const auto millisecondsOf = [&timecode](const QString &point) {
        timecode.SetText(point);
        return wholeMilliseconds(timecode.GetTotalSeconds());
    };
    const auto sync = [&](qint64 start) {
        file.line(tab) << QLatin1StringView("<SYNC Start=");
        file.number(start) << u'>';
    };
    // Players take the SYNCs in time order, of two at one time the first in
    // the file. A title that the next one in time begins before it ends
    // ends at that one's SYNC: its own clearing SYNC would come while the
    // next shows and clear it. Nor has a title a clearing SYNC where the
    // next begins at its out point: that one's SYNC ends it (one SYNC for
    // both, when it follows in the list), and one listed before it would
    // be cleared at once.
    const std::vector<NextStart> next = nextStarts(titles, millisecondsOf);
    QList<qint32> cut;
    ForEachTitle([&](OneTitle &title, qint32 index) {
        if (!IsTimed(title))
            return;
        sync(millisecondsOf(title.GetInPoint()));
        // The title comes parsed: its style words stand as they are.
        const QString declarations = inlineStyle(title.extrastyle);
        const QString text = title.GetText();
        qsizetype lineCount = 0;
        QString escaped;
        const auto startLine = [&] {
            file.line(tab) << tab;
            if (lineCount++ == 0)
                file << (declarations.isEmpty() ? QStringLiteral("<P>")
                                                : QStringLiteral("<P><DIV style=\"") + declarations + QStringLiteral("\">"));
        };
        if (text.contains(u'<')) {
            for (const QString &line : BodyLines(text)) {
                startLine();
                file << line;
            }
        } else if (!text.isEmpty()) {
            // No tag, so no face to carry: each line escaped as it stands.
            for (const QStringView line : QStringTokenizer(text, u'\r')) {
                if (lineCount > 0)
                    file << QLatin1StringView("<BR>");
                startLine();
                file << Escaped(line, escaped);
            }
        }
        if (lineCount > 0 && !declarations.isEmpty())
            file.line(tab) << tab << QStringLiteral("</DIV>");
        const NextStart nextStart = next[size_t(index)];
        if (nextStart == NextStart::Before)
            cut << index + 1;
        else if (nextStart == NextStart::After)
            sync(millisecondsOf(title.GetOutPoint()));
    });
    if (cut.size() == 1)
        Warn(Labels::text("samioverlapone", "SAMI shows one title at a time, so ^1, which overlaps the next title, ends where that one begins.",
                          {TitleNumbers::named(cut)}));
    else if (!cut.isEmpty())
        Warn(Labels::text("samioverlapmany", "SAMI shows one title at a time, so ^1, which overlap the next title, end where that one begins.",
                          {TitleNumbers::named(cut)}));
    file.line(QStringLiteral("</Body>"));
    file.line(QStringLiteral("</SAMI>"));
    return file.take();
}

bool SAMIExporter::StandsAsItIs(QStringView text) const
{
    // Most text holds nothing to escape, in an encoding that holds all of
    // it (UTF-8 holds every character).
    const auto kept = [this](QChar c) {
        const char16_t u = c.unicode();
        return u != u'&' && u != u'<' && u != u'>' && (u < 160 || u >= 256) && !QChar::isSurrogate(u) && Holds(u);
    };
    return std::all_of(text.begin(), text.end(), kept);
}

bool SAMIExporter::Holds(char16_t c) const
{
    if (encoding_.isNull())
        return true;
    quint8 &known = held_[c];
    if (known == 0) {
        QList<char32_t> failed;
        encoding_.encode(QString(QChar(c)), TextEncoding::Bom::None, &failed);
        known = failed.isEmpty() ? 1 : 2;
    }
    return known == 1;
}

QStringView SAMIExporter::Escaped(QStringView text, QString &room) const
{
    if (StandsAsItIs(text))
        return text;
    room = Escaped(text.toString());
    return room;
}

QString SAMIExporter::Escaped(const QString &text) const
{
    if (StandsAsItIs(text))
        return text;
    QSet<char32_t> unencodable;
    if (!encoding_.isNull()) {
        QList<char32_t> failed;
        encoding_.encode(text, TextEncoding::Bom::None, &failed);
        unencodable = QSet<char32_t>(failed.begin(), failed.end());
    }
    QString out;
    QString named; // the characters that become named references
    for (const char32_t c : text.toUcs4()) {
        if (c == u'&' || c == u'<' || c == u'>' || (c >= 160 && c < 256)) {
            named += QChar(c);
            continue;
        }
        out += HTMLModule::Latin2HTML(named);
        named.clear();
        out += unencodable.contains(c) ? QStringLiteral("&#%1;").arg(quint32(c)) : QString::fromUcs4(&c, 1);
    }
    return out + HTMLModule::Latin2HTML(named);
}

QStringList SAMIExporter::BodyLines(const QString &text) const
{
    // The file writes the title list's face tags in its own upper case.
    const auto fileTag = [](const QString &token) {
        return QuickDrawCalls::tags().contains(token) ? token.toUpper() : QString();
    };
    QStringList open; // the faces open, as their closing tags, innermost last
    // Faces opened inside one that closes close with it and open again
    // after it, so that the tags nest; they open only before more text, so
    // that no run is empty.
    QStringList reopen; // as their closing tags, in the order they open
    QStringList lines;
    for (const QString &line : SplitLines(text)) {
        if (!line.contains(u'<') && reopen.isEmpty()) {
            // No tag: the line is a single token.
            lines << Escaped(line);
            continue;
        }
        QString out;
        const auto openAgain = [&out, &open, &reopen] {
            for (const QString &close : reopen)
                out += QString(close).remove(1, 1);
            open << reopen;
            reopen.clear();
        };
        for (const QString &token : QuickDrawCalls::TokenizeTaggedString(line)) {
            const QString tag = fileTag(token);
            if (tag.isEmpty()) {
                if (token.isEmpty())
                    continue;
                openAgain();
                out += Escaped(token);
            } else if (tag.startsWith(QLatin1String("</"))) {
                if (reopen.removeOne(tag))
                    continue;
                const qsizetype at = open.indexOf(tag);
                if (at < 0)
                    continue;
                for (qsizetype i = open.size() - 1; i >= at; --i)
                    out += open[i];
                reopen = open.mid(at + 1) + reopen;
                open = open.mid(0, at);
            } else if (const QString close = QStringLiteral("</") + tag.mid(1);
                       !open.contains(close) && !reopen.contains(close)) {
                openAgain();
                out += tag;
                open << close;
            }
        }
        lines << out;
    }
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        lines[i] += QStringLiteral("<BR>");
    if (!lines.isEmpty()) {
        while (!open.isEmpty())
            lines.last() += open.takeLast();
    }
    return lines;
}

FileRef SAMIExporter::GetDefaultPathEvent() const
{
    return exportfolder;
}
