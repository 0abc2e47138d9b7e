/*
 * Reads the list line by line with a small state machine. DoConvert passes over the preamble, lets
 * header() build a title from each header line and adds the lines below it to that title until a
 * blank line. header() works out the times from film lengths and gives the title a name not used
 * before in the run.
 */
#include "import/cBabelFishConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"
#include "timecode/TimeCodeOld.h"

namespace {

enum class State { WaitSpace, WaitHeader, WaitLine };

// Ten feet are thus 160 frames.
constexpr qint32 framesPerFoot = 16; // 35 mm film

bool isBlank(const QString &line)
{
    return line.trimmed().isEmpty();
}

// The line is not trimmed, so one with a blank before the "0" is no header.
bool isHeader(const QString &line)
{
    return line.startsWith(QLatin1Char('0'));
}

} // namespace

namespace ImportFormats {
extern const ImportFormat titra3; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::titra3 = {
    .label = "Titra 3",
    .converter = makeConverter<cBabelFishConverter>,
};

cBabelFishConverter::cBabelFishConverter() : cTitlelistConverter(ImportFormats::titra3) {}

void cBabelFishConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this, {"babelfishskippedone",
                              "1 title was skipped: it stands before the first blank line, which ends the preamble.",
                              "babelfishskippedmany", "^1 titles were skipped: they stand before the first blank "
                                                      "line, which ends the preamble."});
    QSet<QString> names;
    // Set before the loop, as header() reads the length with the converter's time code.
    Tc().Gauge(35);
    const QStringList lines = ReaderContext::lines(QString(text).replace(QChar(0x2028), QLatin1Char('\r')));
    State state = State::WaitSpace;
    qint32 count = 0;
    for (const QString &line : lines) {
        switch (state) {
        case State::WaitSpace:
            if (isBlank(line))
                state = State::WaitHeader;
            else if (isHeader(line))
                run.Skipped();
            break;
        case State::WaitHeader:
            // Further blank lines and stray text leave the state as it is.
            if (isHeader(line)) {
                titlelist.titles.append(header(line, names, ++count));
                state = State::WaitLine;
            }
            break;
        // This state is entered only after a title was appended, so last() has one to return. A
        // line that begins with "0" is text here.
        case State::WaitLine:
            if (isBlank(line))
                state = State::WaitHeader;
            else if (line.startsWith(QStringLiteral("**")))
                titlelist.titles.last().addBlockLine(QStringLiteral("/ ") + line);
            else
                titlelist.titles.last().lines << line;
            break;
        }
        Progress(33);
        if (UserCancelled())
            break;
    }
    run.Close();
}

cTitle cBabelFishConverter::header(const QString &line, QSet<QString> &names, qint32 number)
{
    TimeCodeOld &tc = Tc();
    // Runs of blanks part the fields: a position after two blanks is no
    // position of 0.
    const QStringList fields = ReaderContext::words(line);
    // value() gives an empty string where the line has too few fields.
    const QString feet = fields.value(1);
    const QString frames = fields.value(2);
    cTitle title;
    const std::optional<qint64> in = ConverterTime::feetAndFramesOf(feet, frames, framesPerFoot);
    title.start = ConverterTime::pointOf(title, ConverterTime::fromFrameCount(tc, in), feet + u'.' + frames);
    const std::optional<qint64> length = ConverterTime::feetOf(tc, fields.value(0));
    // The out point is the in point plus the length: in at frame 197 with 40 frames gives 237.
    // Without a readable in point there is nothing to add to, and ende is left alone.
    if (in) {
        title.ende = ConverterTime::pointOf(
            title, length ? ConverterTime::fromFrameCount(tc, *in + *length) : std::nullopt, fields.value(0));
    }
    // Titles at feet 0012 and frames 05 become "0012", "0012_05", "0012_05a" and "0012_05aa" in
    // turn.
    QString name = feet;
    if (names.contains(name))
        name += QLatin1Char('_') + frames;
    while (names.contains(name))
        name += QLatin1Char('a');
    title.filename(name);
    names.insert(name);
    // The running count replaces the number a numeric name gives.
    title.eventnr = number;
    return title;
}
