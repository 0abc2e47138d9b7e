#include "export/QuicktimeTextExporterQV.h"

#include "export/StandIns.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "titles/OneTitle.h"

#include <QLocale>
#include <QStringTokenizer>

namespace ExportFormats {
extern const ExportFormat quicktimeText; // listed in ExportRegistry.cpp
}

namespace {

constexpr ExportOption defaultOptions[] = {
    {"textencoding", "MacRoman"},
    {"applyoffset", true},
    {"applyoffsetvalue", "00:00:00:00"},
};

} // namespace

constinit const ExportFormat ExportFormats::quicktimeText = {
    .label = "Quicktime Text",
    .make = makeExporter<QuicktimeTextExporterQV>,
    .extension = ".txt",
    .options = defaultOptions,
};

QuicktimeTextExporterQV::QuicktimeTextExporterQV() : TitleExporterQV(ExportFormats::quicktimeText) {}

namespace {

// 16-bit channels: each 8-bit channel times 257, so that 255 is 65535.
QString colour(const Color &c)
{
    return QStringLiteral("%1,%2,%3").arg(c.red() * 257).arg(c.green() * 257).arg(c.blue() * 257);
}

// "{underline}", "{italic}", "{bold}" for the faces set, "{plain}" for none.
QStringList faces(const Subtitle &style)
{
    QStringList lines;
    if (style.underline)
        lines << QStringLiteral("{underline}");
    if (style.italic)
        lines << QStringLiteral("{italic}");
    if (style.bold)
        lines << QStringLiteral("{bold}");
    if (lines.isEmpty())
        lines << QStringLiteral("{plain}");
    return lines;
}

QString justify(qint32 halign)
{
    switch (halign) {
    case 0: return QStringLiteral("{justify:left}");
    case 1:
    case 3: return QStringLiteral("{justify:center}");
    case 2: return QStringLiteral("{justify:right}");
    default: return {};
    }
}

bool sameFaceAndColour(const Subtitle &a, const Subtitle &b)
{
    return a.underline == b.underline && a.italic == b.italic && a.bold == b.bold && a.textc == b.textc;
}

// The stamps' units of a second: the nominal frame rate.
qint32 timeScaleOf(const Subtitle &s)
{
    return Numbers::roundToInt32(Text::leadingNumber(s.framerate));
}

QStringList header(const Subtitle &s)
{
    QStringList lines;
    lines << QStringLiteral("{QTtext} ") << QStringLiteral("{width:%1}").arg(s.width)
          << QStringLiteral("{height:") + QString::number(s.leading + 2.0 * s.TextHeight(), 'g', QLocale::FloatingPointShortest) + u'}'
          << QStringLiteral("{font:") + s.font + u'}';
    if (s.bold)
        lines << QStringLiteral("{bold}");
    if (s.italic)
        lines << QStringLiteral("{italic}");
    if (s.underline)
        lines << QStringLiteral("{underline}");
    lines << QStringLiteral("{size:%1}").arg(s.size) << QStringLiteral("{textColor:") + colour(s.textc) + u'}'
          << QStringLiteral("{timeStamps:absolute}")
          << QStringLiteral("{timeScale:%1}").arg(timeScaleOf(s));
    if (s.rectalpha > 0)
        lines << QStringLiteral("{backColor:") + colour(s.rectc) + u'}' << QStringLiteral("{keyedtext:off}");
    else
        lines << QStringLiteral("{keyedtext:on}");
    if (s.shadowalpha > 0) {
        lines << QStringLiteral("{dropShadow:on}")
              << QStringLiteral("{dropShadowOffset:%1,%2}").arg(s.shadowx).arg(s.shadowy)
              << QStringLiteral("{dropShadowTransparency:%1}").arg(Numbers::roundToInt32(s.shadowalpha * 100));
    }
    return lines;
}

} // namespace

QByteArray QuicktimeTextExporterQV::ExportEvent()
{
    const Subtitle &document = requireStyle();
    TextOutput file = TextFile(QStringLiteral("\r"));
    const auto lines = [&file](const QStringList &all) {
        for (const QString &line : all)
            file.line(line);
    };
    lines(header(document));
    // HH:MM:SS.FF: each frame's clock time, the fraction in units of the
    // time scale.
    const qint32 scale = timeScaleOf(document);
    const auto stamp = [scale](const TimeCode &timecode) {
        return u'[' + ClockTimeOf(timecode.GetText(), timecode, QStringLiteral("."), scale, 2) + u']';
    };
    qint32 justification = -1;
    const Clock clock = RunClock();
    TitleTally textless = TitleTally::textlessLeftOut();
    StandIns standIns;
    const QStringList starts = {QStringLiteral("{"), QStringLiteral("[")}; // of a descriptor, a stamp
    ForEachTitle([&](const OneTitle &title, qint32 index) {
        if (!IsTimed(title))
            return;
        // A stamp with no text after it is the title before's out stamp.
        const QString text = title.TextClean();
        if (text.isEmpty()) {
            textless.add(index + 1);
            return;
        }
        const TimeCode in = TimeCodeOf(title.GetInPoint(), clock);
        const TimeCode out = TimeCodeOf(title.GetOutPoint(), clock);
        const Subtitle &own = title.outputStyle();
        if (own.halign != justification) {
            justification = own.halign;
            if (const QString line = justify(own.halign); !line.isEmpty())
                file.line(line);
        }
        QString restore;
        if (!sameFaceAndColour(own, document)) {
            lines(faces(own));
            if (own.textc != document.textc) {
                file.line(QStringLiteral("{textcolor:") + colour(own.textc) + u'}');
                restore = QStringLiteral("{textcolor:") + colour(document.textc) + u'}';
            }
            restore += faces(document).join(QString());
        }
        file.line(stamp(in));
        for (const QStringView line : QStringTokenizer(text, u'\r')) {
            // The format has no escape: a line that would begin a descriptor
            // or a stamp begins with a blank, and a descriptor's end before
            // a blank, which ends a line of descriptors, has a no-break
            // space after it instead, which keeps the words apart. Most
            // lines hold neither, which is seen at a look.
            if (!line.startsWith(u'{') && !line.startsWith(u'[') && StandIns::indexOfAscii(line, '}') < 0) {
                file.line(line);
                continue;
            }
            const QString kept =
                standIns.replaced(line.toString(), QStringLiteral("} "), QStringLiteral("}\u00A0"), index + 1);
            file.line(standIns.unstarted(kept, starts, index + 1));
        }
        file.line(stamp(out));
        if (!restore.isEmpty())
            file.line(restore);
    });
    Warn(textless.message());
    Warn(standIns.message());
    return file.take();
}
