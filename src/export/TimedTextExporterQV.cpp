#include "export/TimedTextExporterQV.h"

#include "export/FaceRuns.h"

#include "platform/Text.h"
#include "platform/XmlWriter.h"
#include "style/Subtitle.h"
#include "support/ColorExtensions.h"
#include "support/XMLDictionary.h"
#include "timecode/ClockTime.h"
#include "titles/OneTitle.h"

namespace ExportFormats {
extern const ExportFormat timedText; // listed in ExportRegistry.cpp
}

constinit const ExportFormat ExportFormats::timedText = {
    .label = "Timed Text",
    .make = makeExporter<TimedTextExporterQV>,
    .extension = ".tt",
};

TimedTextExporterQV::TimedTextExporterQV() : TitleExporterQV(ExportFormats::timedText) {}

namespace {

const QString quote = QStringLiteral("\"");

// The frame rate as Timed Text defines it: the whole frames a second that
// the timecodes count, a multiplier for the rates that run 1000/1001 slower
// and the drop mode of drop-frame timecodes.
QString frameRate(const TimeCode &timecode)
{
    QString text = QStringLiteral("ttp:frameRate=\"") + QString::number(qint32(timecode.GetFps())) + quote;
    if (timecode.GetSpeed() < timecode.GetFps())
        text += QStringLiteral(" ttp:frameRateMultiplier=\"1000 1001\"");
    if (timecode.GetDropFrame())
        text += QStringLiteral(" ttp:dropMode=\"dropNTSC\"");
    return text;
}

// A frame count as media time at the timecode's rate, so that a reader gets
// each frame's real time: HH:MM:SS:FF where a second holds whole frames,
// else the count of frames ("1078920f", at ttp:frameRate times its
// multiplier). A drop-frame label is no media time: its ";" has no place here.
QString mediaTime(const TimeCode &timecode)
{
    if (timecode.GetSpeed() < timecode.GetFps())
        return QString::number(timecode.GetFrames()) + u'f';
    const qint32 fps = qint32(timecode.GetFps());
    return ClockTime::text(timecode.GetFrames(), fps, QStringLiteral(":"), 2);
}

} // namespace

QByteArray TimedTextExporterQV::ExportEvent()
{
    const Subtitle &s = requireStyle();
    QStringList lines;
    lines << QStringLiteral("<tt tts:extent=\"%1px %2px\"  ").arg(s.widthreal).arg(s.height) + frameRate(GetTimeCode())
                 + QStringLiteral(" xml:lang=\"en\" ")
          << QStringLiteral("   xmlns=\"http://www.w3.org/2006/10/ttaf1\" ")
          << QStringLiteral("   xmlns:ttp=\"http://www.w3.org/2006/10/ttaf1#parameter\" ")
          << QStringLiteral("   xmlns:tts=\"http://www.w3.org/2006/10/ttaf1#styling\"> ");
    lines << QStringLiteral("<head>") << QStringLiteral(" <styling>")
          << QStringLiteral("   <style tts:color=\"") + ColorExtensions::Color2WebHex(s.textc) + QStringLiteral("\"/>")
          << QStringLiteral("   <style tts:textAlign=\"") + s.AlignString() + QStringLiteral("\"/>")
          << QStringLiteral("   <style tts:fontSize=\"%1\"/>").arg(s.size) << QStringLiteral(" </styling>")
          << QStringLiteral("</head>");
    lines << QStringLiteral("<body>") << QStringLiteral(" <div xml:lang=\"en\">");
    // Title text from foreign files may carry control characters XML cannot hold.
    TextOutput file(QStringLiteral("\r"), [](const QString &text, QByteArray &bytes) {
        bytes += XMLDictionary::XMLCharacterFilter(text).toUtf8();
    });
    for (const QString &line : lines)
        file.line(line);
    ForEachTitle([&](const OneTitle &title) { file.line(Cliptext(title)); });
    file.line(QStringLiteral(" </div>"));
    file.line(QStringLiteral("</body>"));
    file.line(QStringLiteral("</tt>"));
    return file.take();
}

QString TimedTextExporterQV::Cliptext(const OneTitle &title) const
{
    if (!IsTimed(title))
        return {};
    const TimeCode begin = MovieTimeOf(title.GetInPoint());
    TimeCode duration = MovieTimeOf(title.GetOutPoint());
    duration.Minus(begin);
    // XML readers make a line end in text a blank: the lines are broken
    // by <br/>, each on an output line of its own.
    QStringList text;
    FaceRuns::Faces open;
    for (const QString &line : Text::toCR(title.GetText()).split(u'\r')) {
        QString markup;
        for (const FaceRuns::Run &run : FaceRuns::of(line, open, FaceRuns::italicOnly)) {
            const QString escaped = XmlWriter::escapeText(run.text);
            markup += run.faces.italic ? QStringLiteral("<span tts:fontStyle=\"italic\">") + escaped + QStringLiteral("</span>")
                                 : escaped;
        }
        text << markup;
    }
    return QStringLiteral("   <p begin=\"") + mediaTime(begin) + QStringLiteral("\" dur=\"") + mediaTime(duration)
         + QStringLiteral("\">\r    ") + text.join(QStringLiteral("<br/>\r    ")) + QStringLiteral("\r   </p>");
}
