// Every line, italic run and character of a title reaches the files of the
// markup writers: the two digital cinema forms, Timed Text and SAMI. Each
// file is read back by an independent reader (xmllint with a schema of the
// form, ffmpeg for SAMI), walked as an element tree, and read by the
// program's own reader where it has one.
#include "DigitalCinemaFixture.h"
#include "MarkupTitleCases.h"
#include "OutsideTools.h"
#include "SubtitleReaderOracle.h"
#include "TestEnvironment.h"

#include "export/CinecanvasExporterQV.h"
#include "export/DCDMSubtitleExporter.h"
#include "platform/Xml.h"
#include "titles/OneTitle.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

namespace {

using MarkupTitleCases::Case;
using MarkupTitleCases::Line;
using TitleRun = MarkupTitleCases::Run;

// A timecode text at 25 frames a second.
QString timecodeAt(qint32 seconds, qint32 frames = 0)
{
    return QStringLiteral("%1:%2:%3:%4")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(frames, 2, 10, QLatin1Char('0'));
}

// Every case as one title of a single title list: case k from second 2k + 1
// to 2k + 2 and a half.
QString titleList(const QList<Case> &cases)
{
    QStringList blocks;
    for (qint32 k = 0; k < qint32(cases.size()); ++k)
        blocks << QStringLiteral("/tc ") + timecodeAt(2 * k + 1) + u' ' + timecodeAt(2 * k + 2, 12) + u'\r'
                      + cases[k].text;
    return blocks.join(QStringLiteral("\r\r"));
}

XmlNode treeOf(const QByteArray &bytes)
{
    XmlParseError error;
    const XmlNode document = Xml::parse(QString::fromUtf8(bytes), &error);
    EXPECT_FALSE(document.isNull()) << error.message.toStdString();
    return document;
}

QString localName(const XmlNode &node)
{
    return node.name().mid(node.name().indexOf(u':') + 1);
}

// The elements of that local name below node, in document order.
void collect(const XmlNode &node, const QString &name, QList<XmlNode> &found)
{
    for (const XmlNode &child : node.children()) {
        if (child.isElement() && localName(child) == name)
            found.append(child);
        if (child.isElement())
            collect(child, name, found);
    }
}

QList<XmlNode> elements(const XmlNode &node, const QString &name)
{
    QList<XmlNode> found;
    collect(node, name, found);
    return found;
}

QString textOf(const XmlNode &node)
{
    QString text;
    for (const XmlNode &child : node.children())
        text += child.isElement() ? textOf(child) : child.text();
    return text;
}

// The positions of the lines of a title at the bottom (valign 2) of the
// worked style: the last line keeps its place, one step of 6 apart.
QStringList bottomPositions(qsizetype lines)
{
    const QStringList all = {QStringLiteral("71"), QStringLiteral("77"), QStringLiteral("83")};
    return all.mid(3 - lines);
}

struct DigitalCinemaForm {
    const char *label;
    const char *schema;
    std::function<std::unique_ptr<TitleExporterQV>()> reader;
};

// Every case written in the form at the bottom of the worked style, checked
// against the form's schema, and read back by the form's own reader.
struct CinemaReading {
    XmlNode document; // holds the elements' parents
    QList<XmlNode> subtitles;
    QList<std::shared_ptr<OneTitle>> read;
};

CinemaReading cinemaReading(const DigitalCinemaForm &form, const QList<Case> &cases)
{
    auto facts = DigitalCinemaFixture::document(titleList(cases));
    facts->style->valign = 2;
    const QByteArray bytes =
        ExportFixture::exportBytes(QString::fromUtf8(form.label), facts, {}, ExportFixture::application());
    EXPECT_EQ(XmlLintOracle::schemaProblems(bytes, TestEnvironment::fixture(QString::fromUtf8(form.schema))), QString());
    CinemaReading reading;
    reading.document = treeOf(bytes);
    reading.subtitles = elements(reading.document, QStringLiteral("Subtitle"));
    const std::unique_ptr<TitleExporterQV> reader = form.reader();
    DigitalCinemaFixture::import(*reader, QString::fromUtf8(bytes));
    reading.read = reader->titles.toList();
    EXPECT_EQ(reading.subtitles.size(), cases.size());
    EXPECT_EQ(reading.read.size(), cases.size());
    return reading;
}

// Walks the lines of every case in the form's file: each "Text" element at
// its place, then check(case, line index, element), which tests the element
// and returns the line as the form's reader has to give it back.
template <class Check>
void walkLines(const DigitalCinemaForm &form, const char *vposition, Check check)
{
    const QList<Case> cases = MarkupTitleCases::cases();
    const CinemaReading reading = cinemaReading(form, cases);
    ASSERT_FALSE(::testing::Test::HasFailure());
    for (qsizetype k = 0; k < cases.size(); ++k) {
        const Case &c = cases[k];
        const QList<XmlNode> texts = elements(reading.subtitles[k], QStringLiteral("Text"));
        ASSERT_EQ(texts.size(), c.lines.size()) << c.name.toStdString();
        const QStringList positions = bottomPositions(c.lines.size());
        QStringList readLines;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].attribute(QString::fromUtf8(vposition)), positions[i])
                << c.name.toStdString() << " line " << i + 1;
            readLines << check(c, i, texts[i]);
        }
        EXPECT_EQ(reading.read[k]->GetText(), readLines.join(u'\r')) << c.name.toStdString();
    }
}

// The runs of a written line: its characters, and each italic run in a
// Font that says so and nothing more.
Line italicRunsOf(const XmlNode &text, const std::string &name)
{
    Line runs;
    for (const XmlNode &child : text.children()) {
        if (!child.isElement()) {
            runs.append({child.text(), false});
            continue;
        }
        EXPECT_EQ(localName(child), QStringLiteral("Font")) << name;
        EXPECT_EQ(child.attributes().size(), 1) << name;
        EXPECT_EQ(child.attribute(QStringLiteral("Italic")), QStringLiteral("yes")) << name;
        runs.append({textOf(child), true});
    }
    return MarkupTitleCases::joined(runs);
}

// Both forms write each line's italic runs inside its "Text", and their
// readers give them back as the line's tags.
TEST(MarkupTitles, DLPCinemaWritesEveryLineWithItsItalicRuns)
{
    SKIP_WITHOUT("xmllint");
    const DigitalCinemaForm form{"DLP Cinema", "export/dlp-cinema/DCSubtitle.xsd",
                                 [] { return std::make_unique<CinecanvasExporterQV>(); }};
    walkLines(form, "VPosition", [](const Case &c, qsizetype i, const XmlNode &text) {
        const std::string name = c.name.toStdString();
        EXPECT_EQ(italicRunsOf(text, name), c.lines[i]) << name << " line " << i + 1;
        EXPECT_EQ(localName(text.parent()), QStringLiteral("Subtitle")) << name;
        return MarkupTitleCases::tagged(c.lines[i]);
    });
}

TEST(MarkupTitles, DCDMWritesEveryLineWithItsItalicRuns)
{
    SKIP_WITHOUT("xmllint");
    const DigitalCinemaForm form{"Digital Cinema Distribution Master Subtitle", "export/dcdm/DCST.xsd",
                                 [] { return std::make_unique<DCDMSubtitleExporter>(); }};
    walkLines(form, "Vposition", [](const Case &c, qsizetype i, const XmlNode &text) {
        const std::string name = c.name.toStdString();
        EXPECT_EQ(italicRunsOf(text, name), c.lines[i]) << name << " line " << i + 1;
        EXPECT_EQ(text.parent().name(), QStringLiteral("Subtitle")) << name;
        return MarkupTitleCases::tagged(c.lines[i]);
    });
}

// The lines of a run list broken at line ends, the white space XML readers
// fold at a line's edges removed.
QList<Line> linesOf(const QList<TitleRun> &runs)
{
    QList<Line> lines{Line()};
    for (const TitleRun &run : runs) {
        const QStringList pieces = run.text.split(u'\n');
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                lines.append(Line());
            lines.last().append({pieces[i], run.italic});
        }
    }
    for (Line &line : lines) {
        line = MarkupTitleCases::joined(line);
        if (line.isEmpty())
            continue;
        while (!line.isEmpty() && line.first().text.front().isSpace()) {
            line.first().text.remove(0, 1);
            line = MarkupTitleCases::joined(line);
        }
        while (!line.isEmpty() && line.last().text.back().isSpace()) {
            line.last().text.chop(1);
            line = MarkupTitleCases::joined(line);
        }
    }
    return lines;
}

TEST(MarkupTitles, TimedTextBreaksItsLinesAndSpansItsItalics)
{
    SKIP_WITHOUT("xmllint");
    const QList<Case> cases = MarkupTitleCases::cases();
    const QByteArray bytes =
        ExportFixture::exportBytes(QStringLiteral("Timed Text"), ExportFixture::document(titleList(cases)));
    EXPECT_EQ(XmlLintOracle::problems(bytes), QString());
    EXPECT_EQ(XmlLintOracle::value(bytes, QStringLiteral("namespace-uri(/*)")), QStringLiteral("http://www.w3.org/2006/10/ttaf1"));
    // Every italic is an attribute of the styling namespace.
    qint32 italics = 0;
    for (const Case &c : cases) {
        for (const Line &line : c.lines)
            italics += qint32(std::count_if(line.begin(), line.end(), [](const TitleRun &run) { return run.italic; }));
    }
    EXPECT_EQ(XmlLintOracle::value(bytes, QStringLiteral("count(//*[local-name()='span']/@*[local-name()='fontStyle' and "
                                                         "namespace-uri()='http://www.w3.org/2006/10/ttaf1#styling' "
                                                         "and .='italic'])")),
              QString::number(italics));

    const XmlNode document = treeOf(bytes);
    const QList<XmlNode> paragraphs = elements(document, QStringLiteral("p"));
    ASSERT_EQ(paragraphs.size(), cases.size());
    for (qsizetype k = 0; k < cases.size(); ++k) {
        const std::string name = cases[k].name.toStdString();
        // The paragraph's text as a reader sees it: a line end inside text is
        // a blank, <br/> breaks the line.
        QList<TitleRun> runs;
        for (const XmlNode &child : paragraphs[k].children()) {
            if (!child.isElement()) {
                runs.append({QString(child.text()).replace(u'\n', u' '), false});
            } else if (localName(child) == QStringLiteral("br")) {
                runs.append({QStringLiteral("\n"), false});
            } else {
                EXPECT_EQ(localName(child), QStringLiteral("span")) << name;
                runs.append({textOf(child), true});
            }
        }
        EXPECT_EQ(linesOf(runs), cases[k].lines) << name;
    }
}

// SAMI text as a player shows it: entity and character references decoded.
QString decoded(const QString &text)
{
    static const QRegularExpression reference(QStringLiteral("&(#([0-9]+)|[A-Za-z]+);"));
    QString out;
    qsizetype at = 0;
    for (const QRegularExpressionMatch &m : reference.globalMatch(text)) {
        out += text.mid(at, m.capturedStart() - at);
        if (!m.captured(2).isEmpty()) {
            const char32_t code = m.captured(2).toUInt();
            out += QString::fromUcs4(&code, 1);
        } else {
            out += QTextDocumentFragment::fromHtml(m.captured()).toPlainText();
        }
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

// What ffmpeg's SAMI reader gives as SubRip text, as runs: its <i> tags
// switch, an italic run goes on over line breaks.
QList<TitleRun> runsOfSubrip(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("</?i>"));
    QList<TitleRun> runs;
    bool italic = false;
    qsizetype at = 0;
    for (const QRegularExpressionMatch &m : tag.globalMatch(text)) {
        runs.append({decoded(text.mid(at, m.capturedStart() - at)), italic});
        italic = m.captured() == QStringLiteral("<i>");
        at = m.capturedEnd();
    }
    runs.append({decoded(text.mid(at)), italic});
    return runs;
}

TEST(MarkupTitles, SamiKeepsLinesItalicsAndEveryCharacterInAnyEncoding)
{
    SKIP_WITHOUT("ffmpeg");
    SKIP_WITHOUT("ffprobe");
    const QList<Case> cases = MarkupTitleCases::cases();
    for (const char *encoding : {"", "ISO Latin1", "UTF-8"}) {
        const std::string in = *encoding ? encoding : "no encoding";
        ExportFixture::Options options;
        if (*encoding)
            options.append({QStringLiteral("textencoding"), QString::fromUtf8(encoding)});
        ExportSession session;
        const ExportSession::Result result =
            ExportFixture::preview(session, QStringLiteral("SAMI"), ExportFixture::document(titleList(cases)), options);
        // Nothing was lost, so there is nothing to warn of.
        EXPECT_EQ(result.warnings, QStringList()) << in;
        EXPECT_FALSE(result.bytes.contains('?')) << in;
        if (QByteArray(encoding) == "ISO Latin1") { // every character beyond ASCII as a reference
            EXPECT_TRUE(std::all_of(result.bytes.begin(), result.bytes.end(), [](char b) { return quint8(b) < 128; }));
        }

        const SubtitleReaderOracle::Reading reading = SubtitleReaderOracle::read(result.bytes, "out.smi", "srt");
        EXPECT_EQ(reading.errors, QString()) << in;
        QList<SubtitleReaderOracle::Event> shown;
        for (const SubtitleReaderOracle::Event &event : reading.events) {
            if (!event.text.isEmpty())
                shown << event;
        }
        ASSERT_EQ(shown.size(), cases.size()) << in;
        for (qsizetype k = 0; k < cases.size(); ++k) {
            const std::string name = cases[k].name.toStdString() + " in " + in;
            EXPECT_EQ(shown[k].start, 2000 * k + 1000) << name;
            EXPECT_EQ(shown[k].end, 2000 * k + 2480) << name;
            EXPECT_EQ(linesOf(runsOfSubrip(shown[k].text)), cases[k].lines) << name;
        }
    }
}

} // namespace
