#include "export/TimedTextExporterQV.h"

#include "export/FaceRuns.h"

#include "platform/Text.h"
#include "platform/XmlWriter.h"
#include "style/Subtitle.h"
#include "support/ColorExtensions.h"
#include "timecode/ClockTime.h"
#include "titles/OneTitle.h"

#include <QStringTokenizer>

#include <utility>

namespace ExportFormats {
extern const ExportFormat timedText; // listed in ExportRegistry.cpp
}

constinit const ExportFormat ExportFormats::timedText = {
    .label = "Timed Text",
    .make = makeExporter<TimedTextExporterQV>,
    .extension = ".tt",
    .encoding = "UTF-8",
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
void appendMediaTime(QString &markup, const TimeCode &timecode)
{
    if (timecode.GetSpeed() < timecode.GetFps()) {
        markup += QString::number(timecode.GetFrames()) + u'f';
        return;
    }
    const qint32 fps = qint32(timecode.GetFps());
    ClockTime::append(markup, timecode.GetFrames(), fps, u":", 2);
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
    TextOutput file = Utf8File(QStringLiteral("\r"));
    for (const QString &line : lines)
        file.line(line);
    QString paragraph; // keeps its room from title to title
    ForEachTitle([&](const OneTitle &title) {
        paragraph.resize(0);
        AppendParagraph(paragraph, title);
        file.line(paragraph);
    });
    file.line(QStringLiteral(" </div>"));
    file.line(QStringLiteral("</body>"));
    file.line(QStringLiteral("</tt>"));
    return file.take();
}

void TimedTextExporterQV::AppendParagraph(QString &markup, const OneTitle &title) const
{
    if (!IsTimed(title))
        return;
    const TimeCode begin = MovieTimeOf(title.GetInPoint());
    TimeCode duration = MovieTimeOf(title.GetOutPoint());
    duration.Minus(begin);
    markup += u"   <p begin=\"";
    appendMediaTime(markup, begin);
    markup += u"\" dur=\"";
    appendMediaTime(markup, duration);
    markup += u"\">\r    ";
    // XML readers make a line end in text a blank: the lines are broken
    // by <br/>, each on an output line of its own.
    const QString text = Text::toCR(title.GetText());
    FaceRuns::Faces open;
    bool first = true;
    for (const QStringView line : QStringTokenizer(text, u'\r')) {
        if (!std::exchange(first, false))
            markup += u"<br/>\r    ";
        bool inItalic = false;
        FaceRuns::forEachPiece(line, open, FaceRuns::italicOnly, [&](QStringView piece, FaceRuns::Faces faces) {
            if (faces.italic != std::exchange(inItalic, faces.italic))
                markup += faces.italic ? u"<span tts:fontStyle=\"italic\">" : u"</span>";
            XmlWriter::appendText(markup, piece);
        });
        if (inItalic)
            markup += u"</span>";
    }
    markup += u"\r   </p>";
}
