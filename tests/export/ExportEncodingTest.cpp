/*
 * Checks how the exporter base turns text into the bytes of a file: line end names, encoding
 * names, the conversion itself and what is said about characters it loses. Small cases set options
 * straight on an OpenExporter and compare with fixed results, while longer ones compare with iconv
 * or convert the same lines along two paths. The last tests go through an ExportSession and read
 * the files back with the program's own import and, where installed, with ffmpeg and aeidon. Tests
 * that need iconv are skipped without it.
 */
#include "AeidonOracle.h"
#include "ExportFixture.h"
#include "IconvOracle.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"

#include "export/SubtitleReaderOracle.h"
#include "export/TitleExporterQV.h"
#include "import/ConverterHarness.h"
#include "import/ImportSession.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace {

using Exporter = ExportFixture::OpenExporter;

// The byte order mark a file in that iconv encoding begins with.
QByteArray markOf(const char *iconvName)
{
    // QByteArrayView compares the characters, where == on two char pointers would compare
    // addresses. iconv writes no mark when the byte order is part of the encoding's name, so the
    // expected bytes get it from here.
    return QByteArrayView(iconvName) == "UTF-16BE" ? QByteArray("\xFE\xFF") : QByteArray();
}

TEST(ExportLineEnding, ByNameOrEmpty)
{
    // The two spellings of Windows show that case does not count. A boolean, a number and a null
    // value stand for options of the wrong kind, which give an empty line end just as an unknown
    // name does.
    const struct {
        Value value;
        const char *ending;
    } cases[] = {
        {"Macintosh", "\r"}, {"Unix", "\n"},     {"Windows", "\r\n"}, {"windows", "\r\n"},
        {"DOS", ""},         {true, ""},         {qint32(1), ""},     {Value(), ""},
    };
    // Each case gets a new exporter, so no option of the case before can answer for it.
    for (const auto &c : cases)
        EXPECT_EQ(Exporter().with(QStringLiteral("lineending"), c.value).GetLineEnding(),
                  QString::fromLatin1(c.ending));
    // Here the key is missing altogether, unlike the last case above, which stores a null value
    // under it.
    EXPECT_EQ(Exporter().GetLineEnding(), QString());
    EXPECT_EQ(TitleExporterQV::GetLineEncodingList(),
              QStringList({"Macintosh", "Unix", "Windows"}));
    EXPECT_EQ(TitleExporterQV::GetFrameRateList(),
              QStringList({"24", "25", "29.97 DF", "29.97 NDF", "30"}));
}

TEST(ExportTextEncoding, TheDefaultListInItsOrder)
{
    // Comparing whole lists pins the order too. It is not plain alphabetical order: UTF-8 stands
    // before UTF-16, so sorting the list would fail here.
    EXPECT_EQ(Exporter().GetTextEncodingList(),
              QStringList({"DOS Chinese Simplified", "DOS Chinese Traditional", "DOS Latin1",
                           "ISO Latin1", "Mac Chinese Simplified", "Mac Chinese Traditional",
                           "MacRoman", "UTF-8", "UTF-16", "Unicode RTF", "Windows Latin1"}));
}

TEST(ExportTextEncoding, AFormatsOwnListReplacesTheDefault)
{
    // The hook returns one string, which is split at the semicolons. The "-" comes through as an
    // entry of its own.
    class Own : public TitleExporterQV {
        QString GetTextEncodingListEvent() const override { return QStringLiteral("Latin;Cyrillic;-;Greek"); }
    };
    EXPECT_EQ(Own().GetTextEncodingList(), QStringList({"Latin", "Cyrillic", "-", "Greek"}));
    // A row whose files are in one encoding: that is the whole list.
    static const ExportFormat row{.label = "One", .encoding = "UTF-8"};
    // The row's encoding wins over the hook, so "Latin" must not appear. The row is static because
    // a local class cannot use an automatic variable of the function around it.
    class OfOne : public TitleExporterQV {
    public:
        OfOne() : TitleExporterQV(row) {}
        QString GetTextEncodingListEvent() const override { return QStringLiteral("Latin"); }
    };
    EXPECT_EQ(OfOne().GetTextEncodingList(), QStringList{QStringLiteral("UTF-8")});
}

TEST(ExportTextEncoding, NamesGiveTheirEncodingOthersNone)
{
    // Only names from the menu count, in any case: "utf-16" is found, but iconv's own "CP1252" is
    // not. "Unicode RTF" gives UTF-8, since the name describes the document around the text and
    // not a character set.
    const struct {
        Value name;
        const char *iconvName; // "" for none
    } cases[] = {
        {"DOS Chinese Simplified", "CP936"},  {"DOS Chinese Traditional", "CP950"},
        {"DOS Latin1", "IBM850"},             {"ISO Latin1", "ISO-8859-1"},
        {"Mac Chinese Simplified", "EUC-CN"}, {"Mac Chinese Traditional", "BIG5"},
        {"MacRoman", "MACINTOSH"},            {"Windows Latin1", "CP1252"},
        {"UTF-8", "UTF-8"},                   {"Unicode RTF", "UTF-8"},
        {"utf-16", "UTF-16BE"},               {"Latin", ""},
        {"Latin1", ""},                       {"CP1252", ""},
        {true, ""},                           {Value(), ""},
    };
    for (const auto &c : cases) {
        const TextEncoding encoding =
            Exporter().with(QStringLiteral("textencoding"), c.name).GetTextEncoding();
        // An encoding that was not found has an empty iconv name, so the rows with "" check for
        // none without a second kind of comparison.
        EXPECT_EQ(encoding.iconvName(), QByteArray(c.iconvName)) << c.name.toString().toStdString();
    }
}

TEST(ExportTextEncoding, ConvertTextAgreesWithIconv)
{
    SKIP_WITHOUT("iconv");
    // The carriage return and the real question mark must pass unchanged; the latter must not be
    // confused with the "?" that replaces a lost character.
    const QString latin = QStringLiteral("Caf\u00E9 \u00E0 \u00FC\u00DF \u00C5\u00E7\r\u00BF?");
    const QString chinese = QStringLiteral("\u4F60\u597D\uFF0C\u4E16\u754C");
    // Traditional text needs a string of its own because EUC-CN has no U+570B. Each text keeps to
    // characters its encoding holds, so replacement plays no part in this comparison.
    const QString traditional = QStringLiteral("\u4E00\u570B\u8A9E");
    const struct {
        const char *name;
        QString text;
        const char *iconvName;
    } cases[] = {
        {"MacRoman", latin, "MACINTOSH"},
        {"Windows Latin1", latin + QStringLiteral("\u20AC\u201C"), "CP1252"},
        {"ISO Latin1", latin, "ISO-8859-1"},
        {"DOS Latin1", latin, "CP850"},
        {"DOS Chinese Simplified", chinese, "CP936"},
        {"Mac Chinese Simplified", chinese, "EUC-CN"},
        {"DOS Chinese Traditional", traditional, "CP950"},
        {"Mac Chinese Traditional", traditional, "BIG5"},
        {"UTF-8", latin + chinese, "UTF-8"},
        {"UTF-16", latin + chinese, "UTF-16BE"},
    };
    // The Windows row adds a euro sign and a curly quote, which ISO-8859-1 lacks, so a mix-up of
    // those two encodings would show.
    for (const auto &c : cases) {
        const QByteArray converted =
            Exporter().with(QStringLiteral("textencoding"), c.name).ConvertText(c.text);
        EXPECT_EQ(converted, markOf(c.iconvName) + IconvOracle::bytes(c.text, c.iconvName)) << c.name;
    }
}

TEST(ExportTextEncoding, ALongTextAgreesWithIconvOnTheWhole)
{
    SKIP_WITHOUT("iconv");
    // Far longer than one piece of the encoder, with every kind of line end,
    // long runs without one, characters beyond the BMP and one that an
    // encoding lacks.
    QString text;
    // The runs of 70000 come at i = 0, 1000, 2000 and 3000, and the last takes the text past
    // 300000 units. Multiples of 7 end in CR LF, other multiples of 5 in LF and the rest in CR, so
    // i = 35 gives CR LF.
    for (int i = 0; text.size() < 300000; ++i) {
        text += QStringLiteral("Caf\u00E9 %1 \U0001F600").arg(i);
        text += i % 7 == 0 ? QStringLiteral("\r\n") : i % 5 == 0 ? QStringLiteral("\n") : QStringLiteral("\r");
        if (i % 1000 == 0)
            text += QString(70000, u'x');
    }
    for (const auto &[name, iconvName] : {std::pair{"UTF-8", "UTF-8"}, std::pair{"UTF-16", "UTF-16BE"}})
        EXPECT_EQ(Exporter().with(QStringLiteral("textencoding"), name).ConvertText(text),
                  markOf(iconvName) + IconvOracle::bytes(text, iconvName))
            << name;
    Exporter latin;
    latin.with(QStringLiteral("textencoding"), "Windows Latin1");
    const QByteArray bytes = latin.ConvertText(text);
    // The emoji is two UTF-16 units in a QString but one character, so it must become one "?". A
    // pair split between two pieces of the encoder would give two.
    EXPECT_EQ(bytes, IconvOracle::bytes(QString(text).replace(QStringLiteral("\U0001F600"), QStringLiteral("?")), "CP1252"));
}

TEST(ExportTextEncoding, ATextFileWrittenLineByLineIsTheWholeTextConverted)
{
    // Longer than many pieces, with characters beyond the BMP, characters
    // an encoding lacks and line ends inside the lines too.
    QStringList lines;
    // Every ninth line carries a line feed inside it, which must stay as it is and not turn into
    // the file's line end.
    for (int i = 0; i < 30000; ++i)
        lines << QStringLiteral("Caf\u00E9 %1 \U0001F600 \u4E2D\u2014").arg(i) + (i % 9 == 0 ? QStringLiteral("\n+") : QString());
    // The empty name leaves the option unset, which covers the path without an encoding. Unicode
    // RTF is the hard case here, because the lines have to end up in one RTF document and not in
    // one each.
    for (const char *name : {"", "UTF-8", "UTF-16", "Windows Latin1", "DOS Chinese Simplified", "Unicode RTF"}) {
        for (const char *lineEnd : {"\r\n", "\r"}) {
            Exporter exporter;
            if (*name)
                exporter.with(QStringLiteral("textencoding"), name);
            // The line end is passed in by the caller; the "lineending" option is not set here and
            // has no part in it.
            TextOutput file = exporter.TextFile(QString::fromLatin1(lineEnd));
            for (const QString &line : lines)
                file.line(line);
            // join puts the line end between lines and not after the last, so take() must not
            // leave one at the end of the file either.
            EXPECT_EQ(file.take(), exporter.ConvertText(lines.join(QString::fromLatin1(lineEnd)))) << name;
        }
    }
}

// A UTF-16 file begins with its byte order mark, so that every reader knows
// the order: ffmpeg and aeidon read it, and so does the program, whatever
// encoding its import is set to.
TEST(ExportTextEncoding, AUtf16FileReadsBackInEveryReader)
{
    // Whole seconds keep the expected times free of frame rounding: second 1 is 1000 ms at any
    // rate. The text has one character from Latin and one from Chinese, so an 8-bit Western
    // reading cannot get both right.
    const QString list = QStringLiteral("/tc 00:00:01:00 00:00:02:00\rCaf\u00E9 \u4F60\r\r"
                                        "/tc 00:00:03:00 00:00:04:00\rsecond");
    const struct {
        const char *exported, *imported, *name, *ffmpeg, *aeidon;
    } formats[] = {
        {"Subrip", "Subrip (.srt)", "film.srt", "srt", "SUBRIP"},
        {"Substation Alpha", "Substation Alpha (.ssa)", "film.ssa", "ass", "SSA"},
    };
    for (const auto &f : formats) {
        SCOPED_TRACE(f.exported);
        const QByteArray bytes = ExportFixture::exportBytes(QString::fromUtf8(f.exported), ExportFixture::document(list),
                                                            {{"textencoding", "UTF-16"}});
        EXPECT_TRUE(bytes.startsWith("\xFE\xFF\0"));
        // The mark belongs to the file and not to a line or title, so a second one further on
        // would mean that pieces were converted as if each were a file.
        EXPECT_EQ(bytes.count("\xFE\xFF"), 1);

        ImportSession session;
        // Mac Roman is deliberately the wrong setting: the import has to follow the mark instead.
        // The assertion stops the test here, since a title list from a failed import would say
        // nothing.
        ASSERT_EQ(ConverterHarness::importBytes(session, QString::fromUtf8(f.imported), QStringLiteral("Mac Roman"),
                                                QString::fromUtf8(f.name), bytes)
                      .outcome,
                  ImportOutcome::Converted);
        EXPECT_TRUE(session.titlelist().contains(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rCaf\u00E9 \u4F60")))
            << session.titlelist().toStdString();
        // endsWith also shows that nothing is left over after the last title, such as a stray line
        // end.
        EXPECT_TRUE(session.titlelist().endsWith(QStringLiteral("/tc 00:00:03:00 00:00:04:00\rsecond")));

        // A missing tool only leaves out its own part, so the reading by the program itself is
        // checked on every machine.
        if (OutsideTools::installed(QStringLiteral("ffmpeg"))) {
            const SubtitleReaderOracle::Reading reading =
                SubtitleReaderOracle::read(bytes, QString::fromUtf8(f.name), QString::fromUtf8(f.ffmpeg));
            EXPECT_EQ(reading.errors.toStdString(), "");
            // This has to stop the test when it fails, because the next line takes an element by
            // its index.
            ASSERT_EQ(reading.events.size(), 2);
            EXPECT_EQ(reading.events[0], (SubtitleReaderOracle::Event{1000, 2000, QStringLiteral("Caf\u00E9 \u4F60")}));
        }
        if (OutsideTools::installed(QStringLiteral("python3-aeidon"))) {
            // Python's utf_16 codec takes the byte order from the mark and drops it, so a file
            // without the mark could be read in the wrong order.
            const AeidonOracle::Reading reading = AeidonOracle::read(bytes, QString::fromUtf8(f.name),
                                                                     QString::fromUtf8(f.aeidon), QStringLiteral("utf_16"));
            EXPECT_EQ(reading.errors.toStdString(), "");
            ASSERT_EQ(reading.events.size(), 2);
            EXPECT_EQ(reading.events[0], (SubtitleReaderOracle::Event{1000, 2000, QStringLiteral("Caf\u00E9 \u4F60")}));
        }
    }
}

TEST(ExportTextEncoding, ConvertTextEdgeCases)
{
    // MacRoman é is the single byte 0x8E.
    EXPECT_EQ(Exporter().with(QStringLiteral("textencoding"), "MacRoman")
                  .ConvertText(QStringLiteral("caf\u00E9")),
              QByteArray("caf\x8E"));
    // UTF-16 is big-endian after its byte order mark, which every reader
    // needs to know the order; a file of no text has the mark alone.
    EXPECT_EQ(Exporter().with(QStringLiteral("textencoding"), "UTF-16").ConvertText(QStringLiteral("A")),
              QByteArray("\xFE\xFF\0A", 4));
    EXPECT_EQ(Exporter().with(QStringLiteral("textencoding"), "UTF-16").ConvertText(QString()), QByteArray("\xFE\xFF"));
    // The path line by line must write the mark even when no line was ever added, so that it
    // agrees with ConvertText on an empty text.
    EXPECT_EQ(Exporter().with(QStringLiteral("textencoding"), "UTF-16").TextFile(QStringLiteral("\r")).take(),
              QByteArray("\xFE\xFF"));
    // A character the encoding lacks becomes "?"; the rest is kept.
    EXPECT_EQ(Exporter().with(QStringLiteral("textencoding"), "Windows Latin1")
                  .ConvertText(QStringLiteral("a\u4E2Db")),
              QByteArray("a?b"));
    // No encoding, or one of a format's own names: the internal UTF-8.
    EXPECT_EQ(Exporter().ConvertText(QStringLiteral("\u00E9\r")), QByteArray("\xC3\xA9\r"));
    EXPECT_EQ(Exporter().with(QStringLiteral("textencoding"), "Latin").ConvertText(QStringLiteral("\u00E9")),
              QByteArray("\xC3\xA9"));
}

TEST(ExportTextEncoding, UnicodeRtfIsAnRtfDocumentOfTheUnconvertedText)
{
    // Temporary files would land in a folder of the test's own.
    QTemporaryDir temporary;
    // TMPDIR decides where Qt puts temporary files on Unix. The old value is kept because the
    // environment belongs to the whole process.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporary.path().toLocal8Bit());
    const QByteArray rtf = Exporter().with(QStringLiteral("textencoding"), "Unicode RTF")
                               .ConvertText(QStringLiteral("caf\u00E9\rline\ttab"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.endsWith("}"));
    EXPECT_TRUE(rtf.contains("caf\\u233 e\\par line\\tab tab}")) << rtf.toStdString();
    // The conversion may use a temporary file but must leave none behind.
    EXPECT_TRUE(QDir(temporary.path()).isEmpty());
    // Without this, later tests in the same process would use a folder that is deleted when this
    // test ends. qgetenv gives an empty array for an unset variable, so empty is restored as
    // unset.
    if (oldTmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
    // A reader told "Unicode RTF" reads UTF-8.
    EXPECT_EQ(Exporter().with(QStringLiteral("textencoding"), "unicode rtf").GetTextEncoding(),
              TextEncoding::utf8());
}

TEST(ExportSimplifyText, TypographicPunctuationBecomesAscii)
{
    // The ellipsis is the one row that makes the text longer, which is why the results are strings
    // and not characters.
    const struct {
        char16_t from;
        const char *to;
    } rows[] = {
        {u'\u2026', "..."}, {u'\u2013', "-"},  {u'\u2014', "-"},  {u'\u201C', "\""},
        {u'\u201D', "\""},  {u'\u00AB', "\""}, {u'\u00BB', "\""}, {u'\u201E', "\""},
        {u'\u201A', "'"},   {u'\u201B', "'"},  {u'\u201F', "\""}, {u'\u00B4', "'"},
        {u'\u2032', "'"},   {u'\u2033', "\""}, {u'\u2018', "'"},  {u'\u2019', "'"},
    };
    // The letters on both sides show that the neighbours are kept and that just the one character
    // is replaced.
    for (const auto &row : rows)
        EXPECT_EQ(Exporter::SimplifyText(QStringLiteral("a") + QChar(row.from) + QStringLiteral("b")),
                  QStringLiteral("a") + QLatin1String(row.to) + QStringLiteral("b"))
            << int(row.from);
    // Single guillemets stay as they are although double ones become quotes, so a new replacement
    // for them would have to change this line.
    EXPECT_EQ(Exporter::SimplifyText(QStringLiteral("\u2018It\u2019s\u2026 \u2014 \u2039x\u203A")),
              QStringLiteral("'It's... - \u2039x\u203A"));
}

TEST(ExportTextEncoding, CharactersTheEncodingCannotHoldAreToldOnce)
{
    // fromUtf8 is needed because the lists below hold their characters as UTF-8. Their line ends
    // are already CR, so they are stored without the conversion that ExportFixture::document
    // makes.
    const auto document = [](const char *list) {
        auto facts = std::make_shared<StoredDocumentFacts>();
        facts->title = QStringLiteral("Film.crn");
        facts->titlelist = QString::fromUtf8(list);
        return facts;
    };
    // DOS Latin1 has the ñ and the ú but not the dash or the two curly quotes, which makes 3. In
    // the second case one Ж in title 2 and two in title 3 also make 3, so repeats count each time,
    // and the title named is the first that lost something.
    const struct {
        const char *list;
        const char *encoding;
        const char *warning; // "" for none
    } cases[] = {
        {"/tc 00:00:01:00 00:00:02:00\rñandú — “quotes”\r\r", "DOS Latin1",
         "3 characters in 1 title (title 1) cannot be written in \"DOS Latin1\"; each was written as \"?\"."},
        {"/tc 00:00:01:00 00:00:02:00\rplain\r\r/tc 00:00:03:00 00:00:04:00\rЖ\r\r"
         "/tc 00:00:05:00 00:00:06:00\rЖЖ\r\r",
         "ISO Latin1",
         "3 characters in 2 titles (the first is title 2) cannot be written in \"ISO Latin1\"; each was written as \"?\"."},
        {"/tc 00:00:01:00 00:00:02:00\rñandú — “quotes”\r\r", "UTF-8", ""},
        // Named as the menu names it, not as the system does (CP950).
        {"/tc 00:00:01:00 00:00:02:00\ré\r\r", "DOS Chinese Traditional",
         "1 character in 1 title (title 1) cannot be written in \"DOS Chinese Traditional\"; each was written as \"?\"."},
        {"/tc 00:00:01:00 00:00:02:00\r中\r\r", "macroman",
         "1 character in 1 title (title 1) cannot be written in \"MacRoman\"; each was written as \"?\"."},
    };
    for (const auto &c : cases) {
        ExportSession session;
        const QString warning = QString::fromUtf8(c.warning);
        // The expectation has to be set before the preview, because the message comes up while the
        // preview runs.
        if (!warning.isEmpty())
            TestEnvironment::interaction().expectMessage(warning);
        const ExportSession::Result result =
            ExportFixture::preview(session, QStringLiteral("Subrip"), document(c.list), {{"textencoding", c.encoding}});
        // Lost characters do not stop an export: the file is still made and the warning goes with
        // it.
        EXPECT_EQ(result.status, ExportSession::Status::Done);
        // The whole list is compared, so a warning given twice, or one for each title, would fail.
        EXPECT_EQ(result.warnings, warning.isEmpty() ? QStringList() : QStringList{warning}) << c.encoding;
    }
}

} // namespace
