// The program's own subtitle files read back by its own readers, as the
// converter window runs them: every in and out point comes back at each
// rate, and the text where the format holds it.
#include "ConverterHarness.h"

#include "export/ExportFixture.h"
#include "import/ImportFormats.h"
#include "platform/Text.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Rate {
    const char *document; // the document's rate name
    const char *import;   // the converter window's frame-rate row
    int labels;           // frame labels a second
    bool drop;
};

const Rate rates[] = {{"23.98", "23.98", 24, false},
                      {"24", "24", 24, false},
                      {"25", "25", 25, false},
                      {"29.97 DF", "29.97", 30, true},
                      {"30", "30", 30, false}};

struct Format {
    const char *exportLabel; // read back by the import row linked to it
    const char *file;
    bool text;       // the format carries the titles' lines
    bool plainText;  // without their tags
    bool colons = false; // writes ":" before the frames at drop frame too
};

const Format formats[] = {
    {"Subrip", "film.srt", true, false},
    {"Substation Alpha", "film.ssa", true, false},
    {"Quicktime Text", "film.txt", true, true},
    {"Blue Ray BDN", "film.xml", false, false},
    {"DLP Cinema", "film.xml", true, false},
    {"Digital Cinema Distribution Master Subtitle", "film.xml", true, false},
    {"Cinetyp Timecode", "film.txt", true, true},
    {"Adobe Encore Text", "film.txt", true, true},
    {"Adobe Encore Image", "film.txt", false, false},
    {"Avid DS", "film.txt", true, true},
    {"EDL CMX3600", "film.edl", false, false},
    {"FAB", "film.txt", false, false},
    {"STL Text", "film.stl", true, false, true},
    {"Sonic Producer", "film.sst", true, true},
    {"Sonic Scenarist", "film.sst", false, false},
    {"Scantitling", "film.txt", true, true},
    {"SoftNI SUB", "film.sub", true, true, true},
};

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A title on every frame label of a second, each in a second of its own;
// at drop frame also titles around the labels a dropped minute lacks.
QString titleList(const Rate &rate)
{
    const QChar mark = rate.drop ? u';' : u':';
    QStringList blocks;
    for (int f = 0; f < rate.labels; ++f) {
        blocks << QStringLiteral("/tc 00:00:%1%2%3 00:00:%4%5%6\rTitle %7\r<i>in italics</i>")
                      .arg(two(f * 2), mark, two(f), two(f * 2 + 1), mark, two((f * 7 + 3) % rate.labels))
                      .arg(f);
    }
    if (rate.drop) {
        blocks << QStringLiteral("/tc 00:01:00;02 00:01:00;29\rDropped minute")
               << QStringLiteral("/tc 00:09:59;29 00:10:00;00\rTenth minute")
               << QStringLiteral("/tc 01:00:00;28 01:00:01;02\rAn hour on");
    }
    return blocks.join(QStringLiteral("\r\r"));
}

// The lines of a title list that begin with prefix, or, with an empty
// prefix, its text lines; one line each.
std::string linesOf(const QString &list, const QString &prefix)
{
    QStringList found;
    for (const QString &line : list.split(u'\r')) {
        if (prefix.isEmpty() ? !line.isEmpty() && !line.startsWith(u'/') : line.startsWith(prefix))
            found << line;
    }
    return found.join(u'\n').toStdString();
}

TEST(OwnFilesReadBack, EveryTimeAndLineComesBack)
{
    for (const Format &format : formats) {
        for (const Rate &rate : rates) {
            SCOPED_TRACE(std::string(format.exportLabel) + " at " + rate.document);
            const QString list = titleList(rate);
            const QByteArray bytes = ExportFixture::exportBytes(
                QString::fromLatin1(format.exportLabel), ExportFixture::document(list, QString::fromLatin1(rate.document)),
                {{"textencoding", "UTF-8"}});
            ASSERT_FALSE(bytes.isEmpty());
            const ImportFormat *reader = ImportFormats::importRowOf(QString::fromLatin1(format.exportLabel));
            ASSERT_TRUE(reader);
            ImportSession session;
            ASSERT_TRUE(session.setFrameRate(QString::fromLatin1(rate.import)));
            const ImportStatus status = ConverterHarness::importBytes(session, QString::fromUtf8(reader->label),
                                                                      QStringLiteral("UTF-8"),
                                                                      QString::fromLatin1(format.file), bytes);
            EXPECT_EQ(status.outcome, ImportOutcome::Converted);
            EXPECT_EQ(status.messages.join(u'\n').toStdString(), "");
            const QString read = session.titlelist();
            EXPECT_EQ(linesOf(format.colons ? QString(read).replace(u';', u':') : read, QStringLiteral("/tc ")),
                      linesOf(format.colons ? QString(list).replace(u';', u':') : list, QStringLiteral("/tc ")));
            if (!format.text)
                continue;
            QString text = list;
            if (format.plainText)
                text.remove(QRegularExpression(QStringLiteral("</?i>")));
            EXPECT_EQ(linesOf(session.titlelist(), QString()), linesOf(text, QString()));
        }
    }
}

// Written, read back and written again, a list in a format that holds its
// titles' text is the same bytes: a reader that gave the last title an
// empty line would have it written again, one more each time.
TEST(OwnFilesReadBack, WrittenAgainTheSameBytes)
{
    for (const char *label : {"Cinetyp Timecode", "Scantitling"}) {
        for (const Rate &rate : rates) {
            SCOPED_TRACE(std::string(label) + " at " + rate.document);
            const auto written = [&](const QString &list) {
                return ExportFixture::exportBytes(QString::fromLatin1(label),
                                                  ExportFixture::document(list, QString::fromLatin1(rate.document)),
                                                  {{"textencoding", "UTF-8"}});
            };
            const QByteArray bytes = written(titleList(rate));
            ASSERT_FALSE(bytes.isEmpty());
            ImportSession session;
            ASSERT_TRUE(session.setFrameRate(QString::fromLatin1(rate.import)));
            const ImportStatus status = ConverterHarness::importBytes(
                session, QString::fromUtf8(ImportFormats::importRowOf(QString::fromLatin1(label))->label),
                QStringLiteral("UTF-8"), QStringLiteral("film.txt"), bytes);
            EXPECT_EQ(status.outcome, ImportOutcome::Converted);
            EXPECT_EQ(written(session.titlelist()), bytes);
        }
    }
}

} // namespace
