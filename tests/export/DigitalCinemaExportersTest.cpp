// What the two digital cinema formats share: size, placement, colour and
// effect, the titles they write, the XML they give for any text, and their
// readers' refusals. Every file is checked with xmllint, and read through it.
#include "DigitalCinemaFixture.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"

#include "export/CinecanvasExporterQV.h"
#include "export/DCDMSubtitleExporter.h"
#include "import/ConverterHarness.h"
#include "import/ImportSession.h"
#include "style/avxNumber.h"
#include "titles/OneTitle.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using DigitalCinemaFixture::document;
using XmlLintOracle::value;

// One of the two formats, with its own attribute spellings.
struct Form {
    const char *label;
    const char *halign;
    const char *hposition;
    const char *vposition;
    const char *schema;        // the form's structure, for xmllint
    std::function<std::unique_ptr<TitleExporterQV>()> make;
};

const Form forms[] = {
    {"DLP Cinema", "HAlign", "HPosition", "VPosition",
     "export/dlp-cinema/DCSubtitle.xsd", [] { return std::make_unique<CinecanvasExporterQV>(); }},
    {"Digital Cinema Distribution Master Subtitle", "Halign", "Hposition", "Vposition",
     "export/dcdm/DCST.xsd", [] { return std::make_unique<DCDMSubtitleExporter>(); }},
};

// The document-wide "Font" element of either form.
const QString documentFont = QStringLiteral("//*[local-name()='Font' and @Size]");

QByteArray exportOf(const Form &form, const std::shared_ptr<StoredDocumentFacts> &facts,
                    const ExportFixture::Options &options = {})
{
    const QByteArray bytes = ExportFixture::exportBytes(QString::fromUtf8(form.label), facts, options,
                                                        ExportFixture::application());
    EXPECT_EQ(XmlLintOracle::schemaProblems(bytes, TestEnvironment::fixture(QString::fromUtf8(form.schema))), QString())
        << form.label;
    return bytes;
}

// An attribute of every "Text" element, in document order, joined by blanks.
QString ofEachText(const QByteArray &bytes, const char *attribute)
{
    QStringList values;
    const qint32 count = value(bytes, QStringLiteral("count(//*[local-name()='Text'])")).toInt();
    for (qint32 i = 1; i <= count; ++i)
        values << value(bytes, QStringLiteral("string((//*[local-name()='Text'])[%1]/@%2)").arg(i).arg(QLatin1String(attribute)));
    return values.join(u' ');
}

TEST(DigitalCinemaFormats, SizeAndLineStepFollowTheFrameHeight)
{
    SKIP_WITHOUT("xmllint");
    const struct {
        qint32 size;
        double leading;
        qint32 height;
        const char *fontSize; // size x 792 / height
        const char *second;   // first line + (size + leading) x 100 / height, valign top
    } cases[] = {
        {40, 0, 576, "55", "83 89"},  // 55.0; step 6.94
        {42, 0, 576, "57", "83 90"},  // 57.75; step 7.29
        {40, 2.5, 576, "55", "83 90"}, // step 7.37
        {36, 0, 1080, "26", "44 47"}, // 26.4; step 3.33; 480 of 1080 is 44.4
    };
    for (const Form &form : forms) {
        for (const auto &c : cases) {
            auto facts = document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rone\rtwo"));
            facts->style->size = c.size;
            facts->style->leading = c.leading;
            facts->style->height = c.height;
            facts->style->valign = 0;
            const QByteArray bytes = exportOf(form, facts);
            EXPECT_EQ(value(bytes, QStringLiteral("string(%1/@Size)").arg(documentFont)), QString::fromUtf8(c.fontSize))
                << form.label << " " << c.size;
            EXPECT_EQ(ofEachText(bytes, form.vposition), QString::fromUtf8(c.second)) << form.label << " " << c.size;
        }
    }
}

TEST(DigitalCinemaFormats, HorizontalPlacementInPercentOfTheWidth)
{
    SKIP_WITHOUT("xmllint");
    const struct {
        qint32 halign;
        qint32 left, right;
        const char *align;
        const char *position;
    } cases[] = {
        {0, 72, 648, "left", "10"},    // the left margin
        {1, 72, 648, "center", "0"},   // the area's centre against the frame's
        {2, 72, 648, "right", "10"},   // the right margin
        {3, 72, 648, "center", "0"},
        {1, 144, 648, "center", "5"},  // centre 396 is 36 right of 360
        {1, 0, 540, "center", "-12"},  // -12.5, fraction dropped toward zero
        {2, 0, 700, "right", "2"},     // 2.78
        {9, 72, 648, "", ""},          // no alignment, no attributes
    };
    for (const Form &form : forms) {
        for (const auto &c : cases) {
            auto facts = document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rone"));
            facts->style->halign = c.halign;
            facts->style->left->value = c.left;
            facts->style->right->value = c.right;
            const QByteArray bytes = exportOf(form, facts);
            EXPECT_EQ(ofEachText(bytes, form.halign), QString::fromUtf8(c.align)) << form.label << " " << c.halign;
            EXPECT_EQ(ofEachText(bytes, form.hposition), QString::fromUtf8(c.position)) << form.label << " " << c.halign;
        }
    }
}

TEST(DigitalCinemaFormats, VerticalPlacementOfTheLines)
{
    SKIP_WITHOUT("xmllint");
    // The position 480 of 576 is 83.3 %; one line step is 6.
    const struct {
        qint32 valign;
        const char *text;
        const char *positions;
    } cases[] = {
        {0, "one\rtwo", "83 89"},
        {1, "one\rtwo", "80 86"},            // 83.3 - 3
        {2, "one\rtwo", "77 83"},            // 83.3 - 6
        {2, "one", "83"},
        {1, "one", "83"},
        {0, "one", "83"},
        {2, "one\rtwo\rthree", "71 77 83"},  // the last line keeps the bottom line's place
        {1, "one\rtwo\rthree", "74 80 86"},
        {0, "one\rtwo\rthree", "83 89 95"},  // from the top down
        {2, "<i></i>\rtwo", "83"},           // an empty first line: the second keeps its place
        {2, "one\r", "77"},                  // placed as the first of two lines
        {7, "one\rtwo", "0 0"},
    };
    for (const Form &form : forms) {
        for (const auto &c : cases) {
            auto facts = document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\r") + QString::fromUtf8(c.text));
            facts->style->valign = c.valign;
            const QByteArray bytes = exportOf(form, facts);
            EXPECT_EQ(ofEachText(bytes, form.vposition), QString::fromUtf8(c.positions))
                << form.label << " " << c.valign << " " << c.text;
        }
    }
}

// The schemas take a vertical position from 0 to 100 % alone: a title whose
// lines reach past the top or the bottom is moved inside as far as it fits,
// a line that still reaches past stands at the edge, and the export names
// the title. Every file is checked against its schema.
TEST(DigitalCinemaFormats, TheLinesStayInsideThePicture)
{
    SKIP_WITHOUT("xmllint");
    const auto positions = [](qint32 from, qint32 count) {
        QStringList all;
        for (qint32 i = 0; i < count; ++i)
            all << QString::number(from + 6 * i);
        return all;
    };
    // The last line keeps the bottom line's place, 83; a line step is 6.
    const struct {
        const char *why;
        qint32 valign;
        qint32 lines;
        qint32 ver;           // of 576
        QStringList expected; // the lines' positions
        bool named;
    } cases[] = {
        {"fits", 2, 14, 480, positions(5, 14), false},
        {"one above the top: moved down", 2, 15, 480, positions(0, 15), true},
        {"taller than the picture's rest: at the top", 2, 20, 480,
         QStringList{"0", "0", "0"} + positions(4, 17), true},
        {"from the top down past the bottom: moved up", 0, 4, 480, positions(82, 4), true},
        {"taller than the picture", 0, 30, 0, positions(0, 17) + QStringList(13, QStringLiteral("100")), true},
        {"one line below the picture", 1, 1, 700, {"100"}, true},
        {"no alignment", 7, 31, 480, QStringList(31, QStringLiteral("0")), false},
    };
    for (const Form &form : forms) {
        for (const auto &c : cases) {
            QStringList lines;
            for (qint32 i = 1; i <= c.lines; ++i)
                lines << QString::number(i);
            auto facts = document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\r") + lines.join(u'\r'));
            facts->style->valign = c.valign;
            facts->style->ver->value = c.ver;
            ExportSession session;
            session.SetApplicationFacts(ExportFixture::application());
            TestEnvironment::interaction().reset();
            if (c.named)
                TestEnvironment::interaction().expectMessage();
            const ExportSession::Result result = ExportFixture::preview(session, QString::fromUtf8(form.label), facts);
            const QByteArray &bytes = result.bytes;
            EXPECT_EQ(XmlLintOracle::schemaProblems(bytes, TestEnvironment::fixture(QString::fromUtf8(form.schema))),
                      QString())
                << form.label << ": " << c.why;
            EXPECT_EQ(ofEachText(bytes, form.vposition), c.expected.join(u' ')) << form.label << ": " << c.why;
            const QString moved = QStringLiteral("The lines of title 1 reach past the top or the bottom of the picture, "
                                                 "where this format places no text, so they were moved inside it.");
            EXPECT_EQ(result.warnings.contains(moved), c.named) << form.label << ": " << c.why << " "
                                                                 << result.warnings.join(u'|').toStdString();
        }
    }
}

TEST(DigitalCinemaFormats, ColourAndEffectOfTheDocumentStyle)
{
    SKIP_WITHOUT("xmllint");
    const struct {
        Color text;
        double textLevel;
        double shadowLevel, borderLevel;
        const char *color;
        const char *effect;
        const char *effectColor;
    } cases[] = {
        {Color::rgb(255, 255, 255), 1, 1, 0.5, "FFFFFFFF", "shadow", "FF000000"}, // a shadow wins
        {Color::rgb(255, 255, 255), 1, 0, 0.5, "FFFFFFFF", "border", "7F102030"}, // 127.5 drops to 7F
        {Color::rgb(10, 1, 255), 0.75, 0, 0, "BF0A01FF", "none", ""},             // 191.25
        {Color::rgb(0, 0, 0), 0, 0.1, 0, "00000000", "shadow", "19000000"},         // 25.5
    };
    for (const Form &form : forms) {
        for (const auto &c : cases) {
            auto facts = document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rone"));
            Subtitle &style = *facts->style;
            style.textc = c.text;
            style.textalpha = c.textLevel;
            style.shadowalpha = c.shadowLevel;
            style.borderc = Color::rgb(0x10, 0x20, 0x30);
            style.borderalpha = c.borderLevel;
            const QByteArray bytes = exportOf(form, facts);
            const auto attribute = [&](const char *name) {
                return value(bytes, QStringLiteral("string(%1/@%2)").arg(documentFont, QLatin1String(name)));
            };
            EXPECT_EQ(attribute("Color"), QString::fromUtf8(c.color)) << form.label;
            EXPECT_EQ(attribute("Effect"), QString::fromUtf8(c.effect)) << form.label;
            EXPECT_EQ(attribute("EffectColor"), QString::fromUtf8(c.effectColor)) << form.label;
            EXPECT_EQ(value(bytes, QStringLiteral("count(%1/@EffectColor)").arg(documentFont)),
                      QString::fromUtf8(*c.effectColor ? "1" : "0"));
        }
    }
}

TEST(DigitalCinemaFormats, OnlyTimedTitlesAreWrittenAndNumbered)
{
    SKIP_WITHOUT("xmllint");
    const QString list = QStringLiteral("/tc 00:00:01:00 00:00:02:00\rfirst\r\r"
                                        "/tc 00:00:03:00\rno out point\r\r"
                                        "/tc 00:00:05:00 00:00:06:00\rthird\r\r"
                                        "/tc 00:00:07:00 00:00:08:00\r");
    for (const Form &form : forms) {
        // A title without text is a DLP "Subtitle" without "Text"; the
        // reel has no subtitle without text, and leaves it out, saying so.
        const bool dlp = QByteArray(form.label) == "DLP Cinema";
        if (!dlp)
            TestEnvironment::interaction().expectMessage();
        const QByteArray bytes = exportOf(form, document(list));
        const QString subtitle = QStringLiteral("//*[local-name()='Subtitle']");
        EXPECT_EQ(value(bytes, QStringLiteral("count(%1)").arg(subtitle)), dlp ? QStringLiteral("3") : QStringLiteral("2"))
            << form.label;
        EXPECT_EQ(value(bytes, QStringLiteral("concat(%1[1]/@SpotNumber, %1[2]/@SpotNumber, %1[3]/@SpotNumber)").arg(subtitle)),
                  dlp ? QStringLiteral("123") : QStringLiteral("12"));
        if (dlp) {
            EXPECT_EQ(value(bytes, QStringLiteral("count(%1[3]//*)").arg(subtitle)), QStringLiteral("0")) << form.label;
        }
        // Without a title to write there is no file.
        EXPECT_TRUE(ExportFixture::exportBytes(QString::fromUtf8(form.label), document(QString())).isEmpty()) << form.label;
        EXPECT_TRUE(ExportFixture::exportBytes(QString::fromUtf8(form.label), document(QStringLiteral("Untimed"))).isEmpty())
            << form.label;
    }
}

TEST(DigitalCinemaFormats, AnyTextGivesWellFormedXmlAndReadsBack)
{
    SKIP_WITHOUT("xmllint");
    const QString line = QStringLiteral("Tom & \"Jerry\" <'n'> -- end-");
    for (const Form &form : forms) {
        auto facts = document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\r") + line + QStringLiteral("\rsecond\u0001 line"));
        facts->title = QStringLiteral("A&B <\"x\"> -- 'y'-.crn");
        facts->style->font = QStringLiteral("Odd--Font & \"Co\" <x>-");
        const QByteArray bytes = exportOf(form, facts, {{"fontfile", "f--ont&\"<>'.ttf-"}});
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_FALSE(bytes.contains('\x01')) << form.label;
        EXPECT_EQ(value(bytes, QStringLiteral("string((//*[local-name()='Text'])[1])")), line) << form.label;
        EXPECT_EQ(value(bytes, QStringLiteral("string((//*[local-name()='Text'])[2])")), QStringLiteral("second line"));
        EXPECT_EQ(value(bytes, QStringLiteral("string(/*/*[local-name()='MovieTitle' or local-name()='ContentTitleText'])")),
                  QStringLiteral("A&B <\"x\"> -- 'y'-"));

        const std::unique_ptr<TitleExporterQV> reader = form.make();
        const QString read = DigitalCinemaFixture::import(*reader, QString::fromUtf8(bytes));
        EXPECT_TRUE(read.contains(QStringLiteral("/tc 00:00:01:00 00:00:02:00\r"))) << read.toStdString();
        EXPECT_TRUE(read.endsWith(QStringLiteral("\r") + line + QStringLiteral("\rsecond line"))) << read.toStdString();
    }
}

// The title list's form of a timecode at a rate (";" before the frames at drop frame).
QString labelAt(const QString &rate, const char *timecode)
{
    TimeCode at;
    at.SetFps(rate, false);
    at.SetText(QString::fromUtf8(timecode));
    return at.GetText();
}

// An empty line of a subtitle is left out of its title: in the title list
// an empty line would end the title there, and every export would write
// the lines above it only. The other lines keep their order.
TEST(DigitalCinemaFormats, AnEmptyLineIsLeftOutAndTheOthersStay)
{
    const struct {
        const char *lines;
        QStringList dlp;  // the title's text lines read as DLP Cinema
        QStringList dcdm; // as DCDM
    } cases[] = {
        {"<Text VPosition=\"14\"></Text><Text VPosition=\"8\">kept below</Text>", {"kept below"}, {"kept below"}},
        {"<Text>top</Text><Text></Text><Text>bottom</Text>", {"top", "bottom"}, {"top", "bottom"}},
        {"<Text>top</Text><Text> </Text><Text>bottom</Text>", {"top", "bottom"}, {"top", "bottom"}},
        {"<Text>only</Text><Text></Text>", {"only"}, {"only"}},
        {"<Text></Text><Text/>", {""}, {""}}, // none left: one empty line closes the block
        {"<Text><Font Italic=\"yes\"></Font></Text><Text><Font Italic=\"yes\">slanted</Font></Text>",
         {"<i>slanted</i>"}, {"<i>slanted</i>"}}, // a line of tags only shows nothing
    };
    const QString roots[] = {QStringLiteral("DCSubtitle"), QStringLiteral("SubtitleReel")};
    const QString times[][2] = {{QStringLiteral("00:00:01:000"), QStringLiteral("00:00:02:000")},
                                {QStringLiteral("00:00:01:00"), QStringLiteral("00:00:02:00")}};
    for (qsizetype f = 0; f < 2; ++f) {
        for (const auto &c : cases) {
            const std::string why = std::string(forms[f].label) + ": " + c.lines;
            const QString file =
                QStringLiteral("<?xml version=\"1.0\"?><%1><Subtitle SpotNumber=\"1\" TimeIn=\"%2\" TimeOut=\"%3\">%4"
                               "</Subtitle><Subtitle SpotNumber=\"2\" TimeIn=\"%2\" TimeOut=\"%3\"><Text>next</Text>"
                               "</Subtitle></%1>")
                    .arg(roots[f], times[f][0], times[f][1], QString::fromUtf8(c.lines));
            ImportSession session;
            const ImportStatus status = ConverterHarness::importBytes(
                session, QString::fromUtf8(forms[f].label), QStringLiteral("UTF-8"), QStringLiteral("film.xml"),
                file.toUtf8());
            ASSERT_EQ(status.outcome, ImportOutcome::Converted) << why;
            const QStringList lines = f == 0 ? c.dlp : c.dcdm;
            const QString first = QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:02:00\r") + lines.join(u'\r');
            EXPECT_EQ(session.titlelist(), first + QStringLiteral("\r\r/file 0002\r/tc 00:00:01:00 00:00:02:00\rnext"))
                << why;
            // Exported, the title has its lines.
            const QString subrip = QString::fromUtf8(ExportFixture::exportBytes(
                QStringLiteral("Subrip"), DigitalCinemaFixture::document(session.titlelist()), {},
                ExportFixture::application()));
            for (const QString &line : lines) {
                if (!line.trimmed().isEmpty()) {
                    EXPECT_TRUE(subrip.contains(line)) << why << ": " << subrip.toStdString();
                }
            }
        }
    }
}

TEST(DigitalCinemaFormats, TimingAndTextRoundTripAtEveryRate)
{
    SKIP_WITHOUT("xmllint");
    const QString list = QStringLiteral("/tc 00:00:01:07 00:00:02:19\rone\rtwo\r\r"
                                        "/tc 01:59:59:00 02:00:00:01\r<i>slanted</i> words");
    for (const QString &rate : TimeCode::rateNames()) {
        for (const Form &form : forms) {
            const QByteArray bytes = exportOf(form, document(list, rate));
            const std::unique_ptr<TitleExporterQV> reader = form.make();
            DigitalCinemaFixture::import(*reader, QString::fromUtf8(bytes), rate);
            ASSERT_EQ(reader->titles.size(), 2) << form.label;
            EXPECT_EQ(reader->titles[0]->GetInPoint(), labelAt(rate, "00:00:01:07")) << form.label << " " << rate.toStdString();
            EXPECT_EQ(reader->titles[0]->GetOutPoint(), labelAt(rate, "00:00:02:19")) << form.label;
            EXPECT_EQ(reader->titles[1]->GetOutPoint(), labelAt(rate, "02:00:00:01")) << form.label;
            EXPECT_EQ(reader->titles[0]->GetText(), QStringLiteral("one\rtwo"));
            // Both files keep the italic run in its line.
            EXPECT_EQ(reader->titles[1]->GetText(), QStringLiteral("<i>slanted</i> words")) << form.label;
            EXPECT_EQ(reader->titles[1]->GetFilename(), QStringLiteral("0002"));
        }
    }
}

// Both readers read a time against the end of the import's day, as SubRip
// does: a title with a time at or past it is skipped, counted and named; a
// time within the day is never read as one past its last frame, so no label
// wraps to the next day. DLP Cinema counts ticks of real time (the day's end
// is 24:01:26:100 at 23.98, inside the tick 23:59:59:228 at 29.97 drop
// frame), the Digital Cinema Distribution Master frames at the TimeCodeRate.
TEST(DigitalCinemaFormats, TheDaysEndAtEachRate)
{
    const struct {
        qsizetype form;
        const char *rate, *in, *out;
        const char *read; // the second title's "/tc" line, or the time named when it is skipped
        bool skipped;
    } cases[] = {
        {0, "25", "00:00:03:000", "23:59:59:239", "/tc 00:00:03:00 23:59:59:24", false},
        {0, "25", "00:00:03:000", "23:59:59:249", "/tc 00:00:03:00 23:59:59:24", false}, // nearest the day's end
        {0, "25", "00:00:03:000", "24:00:00:000", "24:00:00:000", true},
        {0, "25", "24:00:00:005", "24:00:01:000", "24:00:00:005", true},
        {0, "25", "25:00:00:000", "00:00:04:000", "25:00:00:000", true},
        {0, "25", "99999999999999999999:00:00:999999999999", "00:00:04:000",
         "99999999999999999999:00:00:999999999999", true},
        {0, "23.98", "00:00:03:000", "24:01:26:099", "/tc 00:00:03:00 23:59:59:23", false},
        {0, "23.98", "00:00:03:000", "24:01:26:100", "24:01:26:100", true},
        {0, "29.97", "00:00:03:000", "23:59:59:227", "/tc 00:00:03;00 23:59:59;29", false},
        {0, "29.97", "00:00:03:000", "23:59:59:228", "/tc 00:00:03;00 23:59:59;29", false},
        {0, "29.97", "00:00:03:000", "23:59:59:229", "23:59:59:229", true},
        {1, "25", "00:00:03:00", "23:59:59:24", "/tc 00:00:03:00 23:59:59:24", false},
        {1, "25", "00:00:03:00", "24:00:00:05", "24:00:00:05", true},
        {1, "25", "24:00:00:00", "24:00:01:00", "24:00:00:00", true},
        {1, "25", "00:00:03:00", "23:59:59:30", "23:59:59:30", true}, // frames past the rate's are no label
        {1, "29.97", "00:00:03;00", "23:59:59;29", "/tc 00:00:03;00 23:59:59;29", false},
        // Frames without ";" count plain labels: the last of them lie past a drop-frame day.
        {1, "29.97", "00:00:03:00", "23:58:33:17", "/tc 00:00:03;00 23:59:59;29", false},
        {1, "29.97", "00:00:03:00", "23:58:33:18", "23:58:33:18", true},
    };
    const QString roots[] = {QStringLiteral("DCSubtitle"), QStringLiteral("SubtitleReel")};
    for (const auto &c : cases) {
        const Form &form = forms[c.form];
        const QString firstIn = c.form == 0 ? QStringLiteral("00:00:01:000") : QStringLiteral("00:00:01:00");
        const QString firstOut = c.form == 0 ? QStringLiteral("00:00:02:000") : QStringLiteral("00:00:02:00");
        const QString file =
            QStringLiteral("<?xml version=\"1.0\"?><%1>"
                           "<Subtitle SpotNumber=\"1\" TimeIn=\"%2\" TimeOut=\"%3\"><Text>First</Text></Subtitle>"
                           "<Subtitle SpotNumber=\"2\" TimeIn=\"%4\" TimeOut=\"%5\"><Text>Second</Text></Subtitle></%1>")
                .arg(roots[c.form], firstIn, firstOut, QString::fromUtf8(c.in), QString::fromUtf8(c.out));
        ImportSession session;
        ASSERT_TRUE(session.setFrameRate(QString::fromUtf8(c.rate))) << c.rate;
        const ImportStatus status = ConverterHarness::importBytes(
            session, QString::fromUtf8(form.label), QStringLiteral("UTF-8"), QStringLiteral("film.xml"), file.toUtf8());
        const std::string why = std::string(form.label) + " at " + c.rate + ": " + c.in + " " + c.out;
        ASSERT_EQ(status.outcome, ImportOutcome::Converted) << why;
        EXPECT_TRUE(session.titlelist().startsWith(QStringLiteral("/file 0001\r/tc 00:00:01"))) << why;
        if (c.skipped) {
            EXPECT_EQ(session.titlelist().count(QStringLiteral("/tc ")), 1) << why;
            EXPECT_EQ(status.messages,
                      (QStringList{QStringLiteral("film.xml: 1 title has an unreadable or reversed time: title 2, "
                                                  "\u201cSecond\u201d. Its time \u201c%1\u201d cannot be read.")
                                       .arg(QString::fromUtf8(c.read))}))
                << why;
        } else {
            const QString second = QStringLiteral("\r\r/file 0002\r%1\rSecond").arg(QString::fromUtf8(c.read));
            EXPECT_TRUE(session.titlelist().contains(second)) << why << " read " << session.titlelist().toStdString();
            EXPECT_TRUE(status.messages.isEmpty()) << why << ": " << status.messages.join(u' ').toStdString();
        }
    }
}

TEST(DigitalCinemaFormats, RefusedInputLeavesNoTitles)
{
    const QString good = QStringLiteral("<?xml version=\"1.0\"?><%1><Subtitle SpotNumber=\"1\" TimeIn=\"00:00:01:00\" "
                                        "TimeOut=\"00:00:02:00\"><Text>kept?</Text></Subtitle></%1>");
    const struct {
        QString text;
        const char *message;
    } cases[] = {
        {QString(), "This is not an XML document"},
        {QStringLiteral("1\r00:00:01,000 --> 00:00:02,000\rSubRip"), "This is not an XML document"},
        {QString(80, u' ') + QStringLiteral("<?xml version=\"1.0\"?><DCSubtitle/>"), "This is not an XML document"},
        {QStringLiteral("<?xml version=\"1.0\"?><DCSubtitle><Subtitle SpotNumber=\"1\">"), "This is not well-formed XML"},
        {QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>"),
         "This is not"},
        {QStringLiteral("<?xml version=\"1.0\"?><tt><Subtitle SpotNumber=\"1\"/></tt>"), "This is not a "},
    };
    const QString roots[] = {QStringLiteral("DCSubtitle"), QStringLiteral("SubtitleReel")};
    for (qsizetype f = 0; f < 2; ++f) {
        const std::unique_ptr<TitleExporterQV> reader = forms[f].make();
        for (const auto &c : cases) {
            ASSERT_FALSE(DigitalCinemaFixture::import(*reader, good.arg(roots[f])).isEmpty());
            ASSERT_EQ(reader->titles.size(), 1);
            try {
                DigitalCinemaFixture::import(*reader, c.text);
                ADD_FAILURE() << forms[f].label << " read " << c.text.toStdString();
            } catch (const ExportError &error) {
                EXPECT_TRUE(error.message().startsWith(QString::fromUtf8(c.message))) << error.message().toStdString();
            }
            EXPECT_TRUE(reader->titles.isEmpty()) << forms[f].label << " " << c.text.toStdString();
        }
        // Each refuses the other's file.
        EXPECT_THROW(DigitalCinemaFixture::import(*reader, good.arg(roots[1 - f])), ExportError);
        // A fault after whole subtitles, one of them with a time that cannot
        // be read, leaves neither.
        const QString cut = good.arg(roots[f]).replace(QStringLiteral("<Subtitle"),
                                                       QStringLiteral("<Subtitle TimeIn=\"99:00:00:00\"/><Subtitle"));
        EXPECT_THROW(DigitalCinemaFixture::import(*reader, cut.chopped(3)), ExportError);
        EXPECT_TRUE(reader->titles.isEmpty()) << forms[f].label;
        EXPECT_TRUE(reader->unreadabletimes.isEmpty()) << forms[f].label;
    }
}

} // namespace
