#include "import/CinetypConverter.h"

#include "export/SkippedBlock.h"
#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Labels.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "timecode/TimeCodeOld.h"

namespace {

constexpr qint32 framesPerFoot = 16; // 35 mm film
constexpr qint64 oneHour = 1000000; // in HHMMSSFF

const QString space = QStringLiteral(" ");

bool isHeaderWord(const QString &word)
{
    for (const char *header : {"input", "output", "convert"}) {
        if (Text::equalsIgnoreCase(word, QLatin1String(header)))
            return true;
    }
    return false;
}

// A frame count as the format reads it: the digits a word begins with.
std::optional<qint64> countOf(QStringView word)
{
    return ConverterTime::frameCountOf(ConverterTime::countPart(word));
}

// The reel being read: the frame its film starts at and the hours added to
// its timecodes.
struct Reel {
    qint64 offset = 0;
    qint64 hours = 0;
};

// A position of a title line as the file writes it, and its frames; none
// for one that cannot be read.
struct Position {
    QString text;
    std::optional<qint64> frames;
};

} // namespace

namespace ImportFormats {
extern const ImportFormat cinetypFilm; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::cinetypFilm = {
    .label = "Cinetyp Film",
    .converter = makeConverter<CinetypConverter>,
};

CinetypConverter::CinetypConverter() : cTitlelistConverter(ImportFormats::cinetypFilm) {}

std::optional<qint64> CinetypConverter::FeetToFrames(const QString &position) const
{
    const QStringView text(position);
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return ConverterTime::feetAndFramesOf(ConverterTime::countPart(text), u"0", framesPerFoot);
    const QStringView frames = text.mid(colon + 1);
    return ConverterTime::feetAndFramesOf(text.left(colon), ConverterTime::countPart(frames.left(frames.indexOf(u':'))),
                                          framesPerFoot);
}

void CinetypConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    const QStringList lines = ReaderContext::lines(text);
    TimeCodeOld &tc = Tc();
    // A reel's hours past the day, or frames of a reel past it, give no
    // label: the title is skipped and named by the label it would have had.
    const qint32 day = ConverterTime::framesInDay(tc);
    const auto point = [&tc, day](cTitle &title, const Position &position, const Reel &reel) {
        if (!position.frames)
            return ConverterTime::pointOf(title, std::nullopt, position.text);
        const qint64 film = *position.frames - reel.offset;
        const qint64 label = tc.FramesToTC(Numbers::clampToInt32(film % day)) + film / day * 24000000 + reel.hours;
        if (label < 24000000 || film < 0)
            return tc.TCtoText(Numbers::clampToInt32(tc.FramesToTC(Numbers::clampToInt32(film)) + reel.hours));
        const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
        return ConverterTime::pointOf(title, std::nullopt,
                                      two(label / 1000000) + u':' + two(label / 10000 % 100) + u':'
                                          + two(label / 100 % 100) + u':' + two(label % 100));
    };
    // The titles before the first "ACT" line are a reel without a name.
    QList<ReaderContext::Reel> reels = {{}};
    Reel reel;
    Position in{QStringLiteral("0"), 0}, out{QStringLiteral("0"), 0};
    // The reel lines whose last word is no frame count, and the first's line.
    qint32 noOffsets = 0, firstNoOffset = 0;
    const qint32 count = qint32(lines.size());
    for (qint32 n = 1; n <= count; ++n) {
        const QString &line = lines[n - 1];
        const QString firstWord = Text::field(line, space, 1);
        if (isHeaderWord(firstWord)) {
            // nothing to read
        } else if (Text::equalsIgnoreCase(firstWord, QStringLiteral("ACT"))) {
            reels.append({documentname.toUpper() + u' ' + line, qint32(titlelist.titles.size())});
            // Its last word, a frame count; 0 for a line without one. One
            // that is no count ("REEL1") times the reel from 0 too, told.
            const QStringList words = Text::fields(line, space);
            const std::optional<qint64> offset = words.size() < 2 || words.last().isEmpty()
                ? 0
                : countOf(words.last());
            if (!offset && ++noOffsets == 1)
                firstNoOffset = n;
            reel.offset = offset.value_or(0);
            reel.hours += oneHour;
        } else if (line.startsWith(u'\t')) {
            if (!titlelist.titles.isEmpty())
                titlelist.titles.last().lines.append(line.mid(1));
        } else if (Text::leadingNumber(line) > 0) {
            // A title line: its number, blanks before it none of it, then
            // its in and out positions.
            const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
            if (words.size() >= 3) {
                // The in position alone decides whether both are in feet.
                const bool feet = words[1].contains(u':');
                const auto read = [&](const QString &word) {
                    return Position{word, feet ? FeetToFrames(word) : countOf(word)};
                };
                in = read(words[1]);
                out = read(words[2]);
            }
            cTitle title;
            title.eventnr = Text::leadingInt(line);
            title.start = point(title, in, reel);
            title.ende = point(title, out, reel);
            titlelist.titles.append(title);
        }
        ProgressStep(n, count);
        if (UserCancelled())
            break;
    }
    if (noOffsets > 0) {
        const bool one = noOffsets == 1;
        ShowMessage(documentname + QStringLiteral(": ")
                    + (one ? Labels::text("cinetypnooffsetone",
                                          "1 reel line ends in no frame count, so its reel was timed from frame 0.")
                           : Labels::text("cinetypnooffsetmany",
                                          "^1 reel lines end in no frame count, so their reels were timed from frame 0.",
                                          {QString::number(noOffsets)}))
                    + u' ' + SkippedBlock::where(firstNoOffset, SkippedBlock::quoted(lines[firstNoOffset - 1]), one));
    }
    run.Close(reels);
}
