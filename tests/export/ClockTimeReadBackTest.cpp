// Every format that writes clock times, at every rate, read back by the
// program's own reader and by the independent readers that are installed:
// each title's in and out time within one frame of its frame's real time.
// The titles stand at the start of the day, on the first label of a dropped
// minute, at 10 hours, at 19:54:14 (where milliseconds of a frame count pass
// 32 bits at 29.97) and in the last second of the day.
#include "ExportFixture.h"
#include "OutsideTools.h"
#include "SubtitleReaderOracle.h"

#include "import/ImportSession.h"
#include "timecode/TimeCode.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

struct Span {
    double in = 0; // seconds
    double out = 0;
};

const char *const kRates[] = {"23.98", "24", "25", "29.97 DF", "29.97 NDF", "30"};
const char *const kLabels[] = {"00:00:00:00", "00:01:00:02", "10:00:00:00", "19:54:14:00", "23:59:59:00"};

TimeCode at(const QString &rate)
{
    TimeCode tc;
    tc.SetFps(rate, false);
    return tc;
}

double secondsOf(const TimeCode &timecode)
{
    return timecode.GetFrames() / timecode.GetSpeed();
}

// The document's titles: in at each label, out 12 frames later; expected,
// their real times.
QString titleList(const QString &rate, QList<Span> &expected)
{
    QStringList blocks;
    for (const char *label : kLabels) {
        TimeCode in = at(rate);
        in.SetText(QLatin1String(label));
        TimeCode out = in;
        out.SetFrames(in.GetFrames() + 12);
        blocks << QStringLiteral("/tc %1 %2\rTitle %3").arg(in.GetText(), out.GetText()).arg(blocks.size() + 1);
        expected << Span{secondsOf(in), secondsOf(out)};
    }
    return blocks.join(QStringLiteral("\r\r"));
}

// The import menu's rate for a document rate: 29.97 is read as drop frame.
QString importRateOf(const QString &rate)
{
    return rate.startsWith(QLatin1String("29.97")) ? QStringLiteral("29.97") : rate;
}

QString written(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
    return path;
}

// The length of a day in real time at the rate the program imports a
// document rate at.
double importDayOf(const QString &rate)
{
    TimeCode last = at(ImportSession::rateNameOf(importRateOf(rate)));
    last.SetFrames(-1);
    return (last.GetFrames() + 1) / last.GetSpeed();
}

// The file as the program imports it at the rate's import rate: each
// title's points as real times at that rate.
QList<Span> readByProgram(const QString &importLabel, const QString &path, const QString &rate)
{
    ImportSession session;
    EXPECT_TRUE(session.setFormat(importLabel));
    session.setEncoding(QStringLiteral("UTF-8"));
    session.setFrameRate(importRateOf(rate));
    const ImportStatus status = session.importFile(FileRef(path));
    EXPECT_EQ(status.outcome, ImportOutcome::Converted) << importLabel.toStdString();
    // The program's own file reads without a word, the day's last titles
    // too, where the import's day holds the document's (29.97 non-drop is
    // read as drop frame, whose day is shorter: a reader may name the
    // titles past it).
    TimeCode documentLast = at(rate);
    documentLast.SetFrames(-1);
    if ((documentLast.GetFrames() + 1) / documentLast.GetSpeed() <= importDayOf(rate)) {
        EXPECT_TRUE(status.messages.isEmpty())
            << importLabel.toStdString() << " at " << rate.toStdString() << ": " << status.messages.join(u' ').toStdString();
    }
    const TimeCode timecode = at(ImportSession::rateNameOf(importRateOf(rate)));
    QList<Span> spans;
    static const QRegularExpression tc(QStringLiteral("/tc (\\S+) (\\S+)"));
    for (QRegularExpressionMatchIterator it = tc.globalMatch(session.titlelist()); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        TimeCode in = timecode;
        in.SetText(match.captured(1));
        TimeCode out = timecode;
        out.SetText(match.captured(2));
        spans << Span{secondsOf(in), secondsOf(out)};
    }
    return spans;
}

QList<Span> spansOf(const QList<SubtitleReaderOracle::Event> &events)
{
    QList<Span> spans;
    for (const SubtitleReaderOracle::Event &event : events)
        spans << Span{event.start / 1000.0, event.end / 1000.0};
    return spans;
}

// ffmpeg's reading of the file, written back as SubRip: its events with
// text (SAMI's clearing SYNCs give empty ones).
QList<Span> readByFfmpeg(const QByteArray &bytes, const QString &name)
{
    SubtitleReaderOracle::Reading reading = SubtitleReaderOracle::read(bytes, name, QStringLiteral("srt"));
    EXPECT_EQ(reading.errors, QString()) << name.toStdString();
    reading.events.removeIf([](const SubtitleReaderOracle::Event &event) { return event.text.trimmed().isEmpty(); });
    return spansOf(reading.events);
}

// A Python reader that prints "in out" in seconds, a title a line.
QList<Span> readByPython(const QString &script, const QString &path)
{
    QProcess python;
    python.start(OutsideTools::systemPython(), {QStringLiteral("-c"), script, path});
    python.waitForFinished(60000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    QList<Span> spans;
    for (const QString &line : QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u' ');
        spans << Span{fields.value(0).toDouble(), fields.value(1).toDouble()};
    }
    return spans;
}

const QString aeidonScript = QStringLiteral("import sys, aeidon\n"
                                            "p = aeidon.Project()\n"
                                            "p.open_main(sys.argv[1], 'utf_8')\n"
                                            "for s in p.subtitles: print(s.start_seconds, s.end_seconds)\n");
const QString srtScript = QStringLiteral("import sys, srt\n"
                                         "for s in srt.parse(open(sys.argv[1], encoding='utf-8').read()):\n"
                                         "    print(s.start.total_seconds(), s.end.total_seconds())\n");

// ttconv's reading of the file (of input type SRT or TTML), written as SubRip.
QList<Span> readByTtconv(const QTemporaryDir &dir, const QString &path, const char *type)
{
    const QString out = dir.filePath(QStringLiteral("ttconv.srt"));
    QProcess ttconv;
    ttconv.start(OutsideTools::systemPython(), {"-m", "ttconv.tt", "convert", "-i", path, "-o", out, "--itype",
                                                type, "--otype", "SRT"});
    ttconv.waitForFinished(60000);
    EXPECT_EQ(ttconv.exitCode(), 0) << ttconv.readAllStandardError().toStdString();
    QFile file(out);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << out.toStdString();
    return spansOf(SubtitleReaderOracle::srtEvents(QString::fromUtf8(file.readAll())));
}

void expectWithinAFrame(const QList<Span> &read, const QList<Span> &expected, const QString &rate, const char *reader)
{
    const double frame = 1 / at(rate).GetSpeed();
    ASSERT_EQ(read.size(), expected.size()) << reader << " at " << rate.toStdString();
    for (qsizetype i = 0; i < read.size(); ++i) {
        EXPECT_LT(std::abs(read[i].in - expected[i].in), frame)
            << reader << " at " << rate.toStdString() << ", in of title " << i + 1 << ": " << read[i].in << " for "
            << expected[i].in;
        EXPECT_LT(std::abs(read[i].out - expected[i].out), frame)
            << reader << " at " << rate.toStdString() << ", out of title " << i + 1 << ": " << read[i].out << " for "
            << expected[i].out;
    }
}

// A reader of a written file: its name, the tool it needs ("" for the
// program's own, which reads at the import rate: 29.97 non-drop is read as
// drop frame, whose day ends 86 seconds before the last labels of a
// non-drop day) and its reading. The program's reader skips (and names) a
// title with a time past the end of the import's day, and reads no time
// within it past the day's last frame: no label wraps to the next day.
struct Reader {
    const char *name;
    const char *tool;
    std::function<QList<Span>(const QTemporaryDir &, const QString &path, const QByteArray &, const QString &rate)> read;
};

// The real time of the last frame of the import's day.
double importLastFrameOf(const QString &rate)
{
    TimeCode last = at(ImportSession::rateNameOf(importRateOf(rate)));
    last.SetFrames(-1);
    return last.GetFrames() / last.GetSpeed();
}

// Writes the document at every rate as format, to a file of that name, and
// has every reader whose tool is installed read it back.
void readBackAtEveryRate(const char *format, const char *name, const QList<Reader> &readers)
{
    for (const char *rateName : kRates) {
        const QString rate = QLatin1String(rateName);
        QList<Span> expected;
        const QByteArray bytes = ExportFixture::exportBytes(QLatin1String(format),
                                                            ExportFixture::document(titleList(rate, expected), rate),
                                                            {{"textencoding", "UTF-8"}});
        QTemporaryDir dir;
        const QString path = written(dir, QLatin1String(name), bytes);
        for (const Reader &reader : readers) {
            if (*reader.tool && !OutsideTools::installed(QLatin1String(reader.tool)))
                continue;
            QList<Span> due = expected;
            if (!*reader.tool) {
                const double day = importDayOf(rate);
                const double last = importLastFrameOf(rate);
                due.removeIf([day](const Span &span) { return span.in >= day || span.out >= day; });
                for (Span &span : due)
                    span = Span{std::min(span.in, last), std::min(span.out, last)};
            }
            expectWithinAFrame(reader.read(dir, path, bytes, rate), due, rate, reader.name);
        }
    }
}

Reader programReader(const char *importLabel)
{
    return {"the program", "",
            [importLabel](const QTemporaryDir &, const QString &path, const QByteArray &, const QString &rate) {
                return readByProgram(QLatin1String(importLabel), path, rate);
            }};
}

Reader ffmpegReader()
{
    return {"ffmpeg", "ffprobe", [](const QTemporaryDir &, const QString &path, const QByteArray &bytes,
                                    const QString &) { return readByFfmpeg(bytes, QFileInfo(path).fileName()); }};
}

TEST(ClockTimeReadBack, Subrip)
{
    readBackAtEveryRate(
        "Subrip", "film.srt",
        {programReader("Subrip (.srt)"), ffmpegReader(),
         {"aeidon", "python3-aeidon",
          [](const QTemporaryDir &, const QString &path, const QByteArray &, const QString &) {
              return readByPython(aeidonScript, path);
          }},
         {"python3-srt", "python3-srt",
          [](const QTemporaryDir &, const QString &path, const QByteArray &, const QString &) {
              return readByPython(srtScript, path);
          }},
         {"ttconv", "python3-ttconv", [](const QTemporaryDir &dir, const QString &path, const QByteArray &,
                                         const QString &) { return readByTtconv(dir, path, "SRT"); }}});
}

TEST(ClockTimeReadBack, SubstationAlpha)
{
    readBackAtEveryRate("Substation Alpha", "film.ssa",
                        {programReader("Substation Alpha (.ssa)"), ffmpegReader()});
}

TEST(ClockTimeReadBack, Sami)
{
    readBackAtEveryRate("SAMI", "film.smi", {ffmpegReader()});
}

TEST(ClockTimeReadBack, QuicktimeText)
{
    readBackAtEveryRate("Quicktime Text", "film.txt", {programReader("QuickTime")});
}

TEST(ClockTimeReadBack, DlpCinema)
{
    readBackAtEveryRate("DLP Cinema", "film.xml", {programReader("DLP Cinema")});
}

TEST(ClockTimeReadBack, DigitalCinemaDistributionMaster)
{
    readBackAtEveryRate("Digital Cinema Distribution Master Subtitle", "film.xml",
                        {programReader("Digital Cinema Distribution Master Subtitle")});
}

// ttconv reads Timed Text of the recommendation's namespace; the file keeps
// the 2006 one, which it names instead.
TEST(ClockTimeReadBack, TimedText)
{
    readBackAtEveryRate(
        "Timed Text", "film.tt",
        {{"ttconv", "python3-ttconv", [](const QTemporaryDir &dir, const QString &, const QByteArray &bytes,
                                         const QString &) {
              const QByteArray recommended =
                  QByteArray(bytes).replace("http://www.w3.org/2006/10/ttaf1", "http://www.w3.org/ns/ttml");
              return readByTtconv(dir, written(dir, QStringLiteral("recommended.tt"), recommended), "TTML");
          }}});
}

// A SubRip file's times through a document and out again keep every time
// within one frame, at every import rate.
TEST(ClockTimeReadBack, SubripThroughADocumentAndOutAgain)
{
    const QString times[] = {"00:00:00,000", "00:01:00,067", "10:00:00,000", "19:54:14,000", "23:59:59,000"};
    QString file;
    QList<Span> expected;
    for (const QString &time : times) {
        file += QStringLiteral("%1\r\n%2 --> %2\r\nTitle\r\n\r\n").arg(expected.size() + 1).arg(time);
        const double seconds = SubtitleReaderOracle::millisecondsOf(time) / 1000.0;
        expected << Span{seconds, seconds};
    }
    for (const QString &rate : ImportSession::frameRates()) {
        QTemporaryDir dir;
        ImportSession session;
        session.setFormat(QStringLiteral("Subrip (.srt)"));
        session.setEncoding(QStringLiteral("UTF-8"));
        session.setFrameRate(rate);
        ASSERT_EQ(session.importFile(FileRef(written(dir, QStringLiteral("in.srt"), file.toUtf8()))).outcome,
                  ImportOutcome::Converted);
        const QByteArray out = ExportFixture::exportBytes(
            QStringLiteral("Subrip"), ExportFixture::document(session.titlelist(), ImportSession::rateNameOf(rate)),
            {{"textencoding", "UTF-8"}});
        const QList<Span> read = spansOf(SubtitleReaderOracle::srtEvents(QString::fromUtf8(out)));
        expectWithinAFrame(read, expected, ImportSession::rateNameOf(rate), "a SubRip round trip");
    }
}

// STL Text counts labels, not clock time: the program reads back the labels
// written, and ffmpeg reads every title (its frames as hundredths, within
// the label's second), drop frame included.
TEST(ClockTimeReadBack, StlTextLabels)
{
    for (const char *rateName : kRates) {
        const QString rate = QLatin1String(rateName);
        QList<Span> expected;
        const QByteArray bytes = ExportFixture::exportBytes(
            QStringLiteral("STL Text"), ExportFixture::document(titleList(rate, expected), rate),
            {{"textencoding", "UTF-8"}});
        EXPECT_FALSE(bytes.contains(';')) << rateName;
        QTemporaryDir dir;
        const QString path = written(dir, QStringLiteral("film.stl"), bytes);
        // The import menu has no 29.97 non-drop: its labels would be read as drop frame.
        if (rate != QLatin1String("29.97 NDF"))
            expectWithinAFrame(readByProgram(QStringLiteral("STL Text"), path, rate), expected, rate, "the program");
        if (!OutsideTools::installed(QStringLiteral("ffmpeg")))
            continue;
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-nostdin", "-f", "stl", "-i", path, "-f", "srt", "-"});
        ffmpeg.waitForFinished(30000);
        const QList<Span> read =
            spansOf(SubtitleReaderOracle::srtEvents(QString::fromUtf8(ffmpeg.readAllStandardOutput())));
        ASSERT_EQ(read.size(), qsizetype(std::size(kLabels))) << rateName;
        for (qsizetype i = 0; i < read.size(); ++i) {
            TimeCode label = at(rate);
            label.SetText(QLatin1String(kLabels[i]));
            qint32 h, m, s, f;
            label.GetTC(h, m, s, f);
            EXPECT_EQ(qint64(read[i].in), (h * 60 + m) * 60 + s) << rateName << " title " << i + 1;
        }
    }
}

} // namespace
