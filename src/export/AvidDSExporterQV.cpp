/*
 * Writes the subtitles as a plain text script: comment lines, the style as tagged lines, then the
 * timed titles between two markers. The style part is gathered in a list by the block helpers and
 * then copied into the output file, to which the titles are added directly. The order of the calls
 * is the order in the file. Marker texts found inside titles are altered on the way, and the
 * changes are reported in one warning at the end.
 */
#include "export/AvidDSExporterQV.h"

#include "export/StandIns.h"
#include "platform/Numbers.h"
#include "style/Subtitle.h"
#include "titles/OneTitle.h"

#include <QDate>
#include <QLocale>

#include <cmath>

namespace ExportFormats {
extern const ExportFormat avidDS; // listed in ExportRegistry.cpp
}

// constinit makes the compiler insist on constant initialisation, so the entry is ready before any
// dynamic initialiser in another source file could read it.
constinit const ExportFormat ExportFormats::avidDS = {
    .label = "Avid DS",
    .make = makeExporter<AvidDSExporterQV>,
    .extension = ".txt",
};

AvidDSExporterQV::AvidDSExporterQV() : TitleExporterQV(ExportFormats::avidDS) {}

namespace {

// The lines around the titles.
const QString beginMarker = QStringLiteral("<begin subtitles>");
// The markers are both written around the section and searched for in title texts, so one constant
// keeps the two uses in step.
const QString endMarker = QStringLiteral("<end subtitles>");

// The format's three number forms.
QString whole(qint32 value)
{
    return QString::number(value);
}

// The shortest digits that read back as the same double: 0.1 gives "0.1", and 2.0 gives "2".
QString decimal(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Only rounds to a whole number; the caller does the scaling. The shadow's length and angle pass
// through it too, and those are not percentages.
QString percent(double value)
{
    return QString::number(Numbers::roundToInt32(value));
}

// Each channel as a percentage of full intensity.
QString colour(const Color &c)
{
    // Red 255, green 128, blue 0 gives "100 50 0", as 128 * 100 / 255 is 50.2.
    return percent(c.red() * 100.0 / 255) + u' ' + percent(c.green() * 100.0 / 255) + u' '
        + percent(c.blue() * 100.0 / 255);
}

// Bold and italic together give "Bold Italic". With neither the result is empty, and the caller
// then leaves out the whole line.
QString faceWords(const Subtitle &style)
{
    QStringList words;
    if (style.bold)
        words << QStringLiteral("Bold");
    if (style.italic)
        words << QStringLiteral("Italic");
    return words.join(u' ');
}

// Values 1 and 3 are both written as centred. An unknown value gives an empty text, which the
// caller takes as a sign to write no alignment line.
QString alignment(qint32 halign)
{
    switch (halign) {
    case 0: return QStringLiteral("left");
    case 1:
    case 3: return QStringLiteral("center");
    case 2: return QStringLiteral("right");
    default: return {};
    }
}

void faceBlock(QStringList &lines, const Subtitle &style)
{
    // A face that is fully transparent is switched off, and its colour, opacity and softness are
    // not written. The "on" form ends with a blank line, the "off" form does not.
    if (style.textalpha <= 0) {
        lines << QStringLiteral("<use face> off");
        return;
    }
    // Opacity runs from 0 to 1 in the style and is scaled here: 0.5 is written as 50. A softness
    // step counts 20, so 3 is written as 60.
    lines << QStringLiteral("<use face> on") << QStringLiteral("<face color> ") + colour(style.textc)
          << QStringLiteral("<face opacity> ") + percent(style.textalpha * 100)
          << QStringLiteral("<face softness> ") + whole(style.textsoft * 20) << QString();
}

// The edge level is written as it is, 0 to 1, not as a percentage.
void edgeBlock(QStringList &lines, const Subtitle &style)
{
    if (style.borderalpha <= 0) {
        lines << QStringLiteral("<use edge> off");
        return;
    }
    lines << QStringLiteral("<use edge> on") << QStringLiteral("<edge color> ") + colour(style.borderc)
          << QStringLiteral("<edge opacity> ") + decimal(style.borderalpha)
          << QStringLiteral("<edge softness> ") + whole(style.bordersoft * 20)
          << QStringLiteral("<edge width> ") + whole(style.borderwidth) << QString();
}

// The offset as length and direction. The angle is divided by 3.1415, not
// by pi, so that it matches what earlier versions wrote.
void shadowBlock(QStringList &lines, const Subtitle &style)
{
    if (style.shadowalpha <= 0) {
        lines << QStringLiteral("<use shadow> off");
        return;
    }
    // Taken as doubles so that the squares below cannot overflow an integer. An offset of x 3, y 4
    // gives length 5 and angle 53. atan2 keeps the quadrant, and with no offset at all it gives 0
    // where a division would fail.
    const double x = style.shadowx;
    const double y = style.shadowy;
    lines << QStringLiteral("<use shadow> on") << QStringLiteral("<shadow color> ") + colour(style.shadowc)
          << QStringLiteral("<shadow opacity> ") + percent(style.shadowalpha * 100)
          << QStringLiteral("<shadow softness> ") + whole(style.shadowsoft * 20)
          << QStringLiteral("<shadow offset> ") + percent(std::sqrt(x * x + y * y))
          << QStringLiteral("<shadow angle> ") + percent(std::atan2(y, x) * 180 / 3.1415) << QString();
}

} // namespace

QByteArray AvidDSExporterQV::ExportEvent()
{
    const Subtitle &s = requireStyle();
    QStringList lines;
    lines << QStringLiteral("@ This is a DS Subtitles file")
          << QStringLiteral("@ Creator: Quoravista Corantine ") + application.shortVersion
          << QStringLiteral("@ Date: ") + QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)
          << QString() << QStringLiteral("@ Header") << QString();

    lines << QStringLiteral("<font> ") + s.font;
    if (s.bold || s.italic)
        lines << QStringLiteral("<font style> ") + faceWords(s);
    lines << QStringLiteral("<font size> ") + whole(s.size) << QStringLiteral("<kerning> ") + decimal(s.spacing)
          << QStringLiteral("<leading> ") + decimal(s.leading);
    // The alignment text lives just for this statement, and an empty one adds no line.
    if (const QString align = alignment(s.halign); !align.isEmpty())
        lines << QStringLiteral("<alignment> ") + align;
    lines << QString();

    faceBlock(lines, s);
    edgeBlock(lines, s);
    shadowBlock(lines, s);
    lines << QString() << QStringLiteral("@ Subtitles") << QString() << beginMarker << QString();

    // The line end is fixed to CR LF here, for the style lines and the titles alike.
    TextOutput file = TextFile(QStringLiteral("\r\n"));
    for (const QString &line : lines)
        file.line(line);
    StandIns standIns;
    ForEachTitle([&](const OneTitle &title, qint32 index) {
        // Skipped titles still count in index, so the number given to the warning, index + 1, is
        // the title's place in the whole list.
        if (!IsTimed(title))
            return;
        // The points go out as the title returns them; no clock or offset is applied here.
        file.line(title.GetInPoint()) << u' ' << title.GetOutPoint();
        // Readers end the section at a marker wherever it stands: a text
        // holding one gets a blank inside it.
        for (const QString &line : SplitLines(title.TextClean()))
            file.line(standIns.replaced(standIns.replaced(line, beginMarker, QStringLiteral("<begin  subtitles>"), index + 1),
                                        endMarker, QStringLiteral("<end  subtitles>"), index + 1));
        // A blank line closes the title and parts it from the next one or from the end marker.
        file.line();
    });
    // Written even when no title was timed, so the section that was begun is closed.
    file.line(endMarker);
    // Has to wait until the loop is done, since the replacements are collected title by title.
    Warn(standIns.message());
    return file.take();
}
