#include "DigitalCinemaFixture.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"

#include "export/CinecanvasExporterQV.h"
#include "platform/Text.h"
#include "titles/OneTitle.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using DigitalCinemaFixture::document;
using XmlLintOracle::value;

const QString label = QStringLiteral("DLP Cinema");

QByteArray exportOf(const std::shared_ptr<StoredDocumentFacts> &facts, const ExportFixture::Options &options = {})
{
    const QByteArray bytes = ExportFixture::exportBytes(label, facts, options, ExportFixture::application());
    EXPECT_EQ(XmlLintOracle::schemaProblems(bytes, TestEnvironment::fixture(QStringLiteral("export/dlp-cinema/DCSubtitle.xsd"))),
              QString());
    return bytes;
}

// A DCSubtitle document around the given subtitles.
QString file(const QString &subtitles)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DCSubtitle Version=\"1.0\">"
                          "<SubtitleID>x</SubtitleID><Font Id=\"f\" Size=\"42\">")
           + subtitles + QStringLiteral("</Font></DCSubtitle>\n");
}

TEST(DLPCinemaFormat, TheWholeFile)
{
    SKIP_WITHOUT("xmllint");
    auto facts = document(QStringLiteral("/tc 00:00:01:00 00:00:02:12\rHello <i>world\rand</i> you\r\r"
                                         "/tc 00:00:03:00\rUntimed\r\r"
                                         "/style italic\r/tc 10:00:00:12 10:00:01:00\rOne line"));
    facts->style->valign = 2;
    QFile golden(TestEnvironment::fixture(QStringLiteral("export/dlp-cinema/film.xml")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(DigitalCinemaFixture::normalised(exportOf(facts)), QString::fromUtf8(golden.readAll()));
}

TEST(DLPCinemaFormat, ItsNameLabelAndIdentifiers)
{
    SKIP_WITHOUT("xmllint");
    CinecanvasExporterQV format;
    format.documentname = QStringLiteral("Film");
    EXPECT_EQ(format.GetLabel(), label);
    EXPECT_EQ(format.GetDefaultName(), QStringLiteral("Film.xml"));
    EXPECT_FALSE(format.IsBinary());
    // Each export is a new file with an identifier of its own.
    const auto facts = document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\ra"));
    const QByteArray first = exportOf(facts);
    const QByteArray second = exportOf(facts);
    const QString id = value(first, QStringLiteral("string(/DCSubtitle/SubtitleID)"));
    EXPECT_EQ(id.size(), 36);
    EXPECT_NE(id, value(second, QStringLiteral("string(/DCSubtitle/SubtitleID)")));
}

TEST(DLPCinemaFormat, FacesOfTheLines)
{
    SKIP_WITHOUT("xmllint");
    // Each line's face as the attributes of the "Font" around its "Text".
    const struct {
        const char *styleWords;
        const char *text;
        const char *faces; // per line: Italic, Underlined, Weight, "|" between lines
    } cases[] = {
        {"", "<i>one\rtwo</i>", "yes,,|yes,,"},          // carried over to line 2
        {"", "<u>one\rtwo</u>", ",yes,|,yes,"},
        {"", "a <b>word</b> b\rplain", ",,bold|,,"},        // bold as a whole
        {"", "one <i>x</i>\rtwo", "yes,,|,,"},             // closed on line 1
        {"", "one\r<i>two", ",,|yes,,"},
        {"bold italic", "one\rtwo", "yes,,bold|yes,,bold"}, // the title's own style
        {"underline", "one", ",yes,"},
        {"", "plain\rtext", ",,|,,"},
    };
    for (const auto &c : cases) {
        QString list = QStringLiteral("/tc 00:00:01:00 00:00:02:00\r") + QString::fromUtf8(c.text);
        if (*c.styleWords)
            list.prepend(QStringLiteral("/style ") + QString::fromUtf8(c.styleWords) + u'\r');
        const QByteArray bytes = exportOf(document(list));
        QStringList faces;
        const qint32 lines = value(bytes, QStringLiteral("count(//Text)")).toInt();
        for (qint32 i = 1; i <= lines; ++i) {
            const QString face = QStringLiteral("(//Text)[%1]/parent::Font/@").arg(i);
            faces << value(bytes, QStringLiteral("concat(string(%1Italic), ',', string(%1Underlined), ',', string(%1Weight))")
                                      .arg(face));
        }
        EXPECT_EQ(faces.join(u'|'), QString::fromUtf8(c.faces)) << c.text;
        EXPECT_EQ(value(bytes, QStringLiteral("string((//Text)[1])")),
                  OneTitle::TextClean(Text::field(QString::fromUtf8(c.text), QStringLiteral("\r"), 1)));
    }
    // Attributes in their order.
    const QByteArray bytes = exportOf(document(QStringLiteral("/style bold italic underline\r/tc 00:00:01:00 00:00:02:00\ra")));
    EXPECT_TRUE(bytes.contains("<Font Italic=\"yes\" Underlined=\"yes\" Weight=\"bold\">")) << bytes.toStdString();
}

TEST(DLPCinemaFormat, LinesOfTagsOrBlanksAreNotWritten)
{
    SKIP_WITHOUT("xmllint");
    auto facts = document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rfirst\r<i>  </i>"));
    facts->style->valign = 2;
    const QByteArray bytes = exportOf(facts);
    EXPECT_EQ(value(bytes, QStringLiteral("count(//Text)")), QStringLiteral("1"));
    EXPECT_EQ(value(bytes, QStringLiteral("string(//Text/@VPosition)")), QStringLiteral("77"));
}

TEST(DLPCinemaFormat, TheOptions)
{
    SKIP_WITHOUT("xmllint");
    const QString list = QStringLiteral("/tc 00:00:01:00 00:00:02:00\ra");
    const QByteArray defaults = exportOf(document(list));
    EXPECT_EQ(value(defaults, QStringLiteral("count(/comment())")), QStringLiteral("1"));
    EXPECT_EQ(value(defaults, QStringLiteral("count(//LoadFont)")), QStringLiteral("0"));
    EXPECT_EQ(value(defaults, QStringLiteral("count(/DCSubtitle/Font/@Id)")), QStringLiteral("0"));
    EXPECT_EQ(value(defaults, QStringLiteral("concat(/DCSubtitle/ReelNumber, ' ', /DCSubtitle/Language)")),
              QStringLiteral("1 English"));
    EXPECT_EQ(value(defaults, QStringLiteral("count(/DCSubtitle/Font/Subtitle)")), QStringLiteral("1"));

    const QByteArray options = exportOf(document(list), {{"fonttag", false},
                                                         {"fontfile", "Cinema.ttf"},
                                                         {"language", "Deutsch"},
                                                         {"reelnumber", "3"}});
    EXPECT_EQ(value(options, QStringLiteral("count(//Font[@Size])")), QStringLiteral("0"));
    EXPECT_EQ(value(options, QStringLiteral("count(/DCSubtitle/Subtitle)")), QStringLiteral("1"));
    EXPECT_EQ(value(options, QStringLiteral("concat(/DCSubtitle/LoadFont/@Id, ' ', /DCSubtitle/LoadFont/@URI)")),
              QStringLiteral("theFont Cinema.ttf"));
    EXPECT_EQ(value(options, QStringLiteral("string(/comment()[2])")),
              QStringLiteral("You need to put the font file Cinema.ttf into the same folder than the XML file"));
    EXPECT_EQ(value(options, QStringLiteral("concat(/DCSubtitle/ReelNumber, ' ', /DCSubtitle/Language)")),
              QStringLiteral("3 Deutsch"));
    // The header in its order, the element for the font before the titles.
    EXPECT_EQ(value(options, QStringLiteral("concat(name(/DCSubtitle/*[1]), name(/DCSubtitle/*[2]), name(/DCSubtitle/*[3]), "
                                            "name(/DCSubtitle/*[4]), name(/DCSubtitle/*[5]), name(/DCSubtitle/*[6]))")),
              QStringLiteral("SubtitleIDMovieTitleReelNumberLanguageLoadFontSubtitle"));
    const QByteArray withTag = exportOf(document(list), {{"fontfile", "Cinema.ttf"}});
    EXPECT_EQ(value(withTag, QStringLiteral("string(/DCSubtitle/Font/@Id)")), QStringLiteral("theFont"));
}

TEST(DLPCinemaFormat, TimesInTicksOfTheSecond)
{
    SKIP_WITHOUT("xmllint");
    const struct {
        const char *rate;
        const char *in;
        const char *timeIn;
    } cases[] = {
        {"25", "10:00:00:12", "10:00:00:120"},
        {"24", "00:00:01:23", "00:00:01:240"},  // 239.6
        {"30", "00:00:00:07", "00:00:00:058"},  // 58.3
        {"50", "00:00:00:49", "00:00:00:245"},
        {"29.97 DF", "00:01:00:02", "00:01:00:017"}, // 16.7 at 29.97
    };
    for (const auto &c : cases) {
        const QByteArray bytes = exportOf(
            document(QStringLiteral("/tc %1 23:00:00:00\ra").arg(QString::fromUtf8(c.in)), QString::fromUtf8(c.rate)));
        EXPECT_EQ(value(bytes, QStringLiteral("string(//Subtitle/@TimeIn)")), QString::fromUtf8(c.timeIn)) << c.rate;
    }
}

TEST(DLPCinemaFormat, TheReader)
{
    const struct {
        QString text;
        const char *titles;
    } cases[] = {
        {file("<Subtitle SpotNumber=\"3\" TimeIn=\"00:00:05:120\" TimeOut=\"00:00:06:000\">"
              "<Text HAlign=\"center\">\tfirst</Text><Text HAlign=\"left\">\t\twords\t</Text></Subtitle>"),
         "/file 0003\r/tc 00:00:05:12 00:00:06:00\r/style center\rfirst\rwords"},
        // Only the first tab goes inside the line; an italic run inside the text is kept.
        {file("<Subtitle SpotNumber=\"1\" TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\">"
              "<Text>a\tb\tc <Font Italic=\"yes\">slanted</Font> &amp; <Font Weight=\"bold\">x</Font></Text></Subtitle>"),
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rab\tc <i>slanted</i> & <Font Weight=\"bold\">x</Font>"},
        // A face around the text from outside is not read.
        {file("<Subtitle SpotNumber=\"2\" TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\">"
              "<Font Italic=\"yes\"><Text VPosition=\"80\">outside</Text></Font></Subtitle>"),
         "/file 0002\r/tc 00:00:01:00 00:00:02:00\routside"},
        // No attributes: file 0000; no text: no lines; overlong numbers stay bounded.
        {file("<Subtitle TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\"/>"
              "<Subtitle SpotNumber=\"99999999999999999999999\" TimeIn=\"99999999999999999999:00:00:999999999999\" "
              "TimeOut=\"00:00:03:000\"></Subtitle>"),
         "/file 0000\r/tc 00:00:01:00 00:00:02:00\r\r/file 2147483647\r"},
    };
    for (const auto &c : cases) {
        const QString read = DigitalCinemaFixture::read<CinecanvasExporterQV>(c.text);
        EXPECT_TRUE(read.startsWith(QString::fromUtf8(c.titles))) << read.toStdString();
    }
    // The declaration may start as late as character 80, in any letter case.
    const QString late = QString(79, u' ') + QStringLiteral("<?XML version=\"1.0\"?>")
                         + file(QString()).mid(file(QString()).indexOf(u'\n'));
    EXPECT_NO_THROW(DigitalCinemaFixture::read<CinecanvasExporterQV>(late));
    EXPECT_THROW(DigitalCinemaFixture::read<CinecanvasExporterQV>(u' ' + late), ExportError);
}

} // namespace
