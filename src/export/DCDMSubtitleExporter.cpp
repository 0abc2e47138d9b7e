#include "export/DCDMSubtitleExporter.h"

#include "export/FaceRuns.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "support/UniqueID.h"
#include "titles/OneTitle.h"

#include <QDateTime>

namespace ExportFormats {
extern const ExportFormat dcdmSubtitle; // listed in ExportRegistry.cpp
}

constinit const ExportFormat ExportFormats::dcdmSubtitle = {
    .label = "Digital Cinema Distribution Master Subtitle",
    .make = makeExporter<DCDMSubtitleExporter>,
    .extension = ".xml",
};

namespace {

const QString kNamespace = QStringLiteral("http://www.smpte-ra.org/schemas/428-7/2010/DCST");

} // namespace

DCDMSubtitleExporter::DCDMSubtitleExporter() : DigitalCinemaExporter(ExportFormats::dcdmSubtitle, QStringLiteral(" "))
{
}

QByteArray DCDMSubtitleExporter::ExportEvent()
{
    const Subtitle &document = requireStyle();
    xdoc = XmlNode::createDocument();
    const QString fontId = UniqueID::GetUniqueID();
    const QString created = QStringLiteral("Created with Quoravista Corantine ") + application.shortVersion + u'.';
    xdoc.appendChild(XmlNode::createComment(created));
    xdoc.appendChild(XmlNode::createComment(QStringLiteral("You need to review manually the nodes ReelNumber and Language")));
    xdoc.appendChild(XmlNode::createComment(QStringLiteral("You need to rename the font ") + document.font
                                            + QStringLiteral(" as ") + fontId
                                            + QStringLiteral(" and put it into the same folder as the XML file")));
    XmlNode root = XmlNode::createElement(QStringLiteral("SubtitleReel"));
    root.setAttribute(QStringLiteral("xmlns"), kNamespace);
    xdoc.appendChild(root);

    const TimeCode rate = GetTimeCode();
    root.appendChild(TextElement(QStringLiteral("Id"), QStringLiteral("urn:uuid:") + UniqueID::GetUniqueID()));
    root.appendChild(TextElement(QStringLiteral("ContentTitleText"), documentname));
    root.appendChild(TextElement(QStringLiteral("AnnotationText"), created));
    root.appendChild(TextElement(QStringLiteral("IssueDate"), IssueDateOf(QDateTime::currentDateTime())));
    root.appendChild(TextElement(QStringLiteral("ReelNumber"), QStringLiteral("1")));
    root.appendChild(TextElement(QStringLiteral("Language"), QStringLiteral("En")));
    root.appendChild(TextElement(QStringLiteral("EditRate"), rate.GetEditRate()));
    root.appendChild(TextElement(QStringLiteral("TimeCodeRate"), QString::number(Numbers::toInt32(rate.GetFps()))));
    root.appendChild(TextElement(QStringLiteral("StartTime"), QStringLiteral("00:00:00:00")));
    XmlNode load = TextElement(QStringLiteral("LoadFont"), QStringLiteral("urn:uuid:") + fontId);
    load.setAttribute(QStringLiteral("ID"), document.font);
    root.appendChild(load);

    XmlNode list = XmlNode::createElement(QStringLiteral("SubtitleList"));
    XmlNode font = XmlNode::createElement(QStringLiteral("Font"));
    font.setAttribute(QStringLiteral("ID"), document.font);
    SetColorAndEffect(font);
    font.setAttribute(QStringLiteral("Weight"), QStringLiteral("normal"));
    font.setAttribute(QStringLiteral("Size"), QString::number(TitleSize()));
    list.appendChild(font);
    root.appendChild(list);
    ClipWriter clips(*this, xdoc, font, 3);
    qint32 spot = 0;
    ForEachTitle([&](OneTitle &title) {
        if (IsTimed(title))
            clips.add(AddClip(++spot, title));
    });
    return clips.finish();
}

QString DCDMSubtitleExporter::EditUnitsOf(const QString &timecode) const
{
    // Times count frames at the TimeCodeRate: a drop-frame document's frames
    // are written as plain labels, which have no ";".
    TimeCode at = TimeCodeOf(timecode);
    at.SetDropFrame(false);
    return at.GetText();
}

XmlNode DCDMSubtitleExporter::AddClip(qint32 spot, const OneTitle &title) const
{
    XmlNode subtitle = XmlNode::createElement(QStringLiteral("Subtitle"));
    subtitle.setAttribute(QStringLiteral("SpotNumber"), QString::number(spot));
    subtitle.setAttribute(QStringLiteral("TimeIn"), EditUnitsOf(title.GetInPoint()));
    subtitle.setAttribute(QStringLiteral("TimeOut"), EditUnitsOf(title.GetOutPoint()));

    const Subtitle &own = title.outputStyle();
    XmlNode parent = subtitle;
    if (own.italic || own.underline) {
        parent = XmlNode::createElement(QStringLiteral("Font"));
        if (own.italic)
            parent.setAttribute(QStringLiteral("Italic"), QStringLiteral("yes"));
        if (own.underline)
            parent.setAttribute(QStringLiteral("Underline"), QStringLiteral("yes"));
        subtitle.appendChild(parent);
    }

    // Italic runs go inside their line, unless the title's own style puts
    // its face around all lines; the other inline faces are not written.
    const QStringList lines = Text::fields(title.GetText(), QStringLiteral("\r"));
    const qint32 count = qint32(lines.size());
    FaceRuns::Faces open;
    for (qint32 i = 1; i <= count; ++i) {
        const QList<FaceRuns::Run> runs = FaceRuns::of(lines[i - 1], open, FaceRuns::italicOnly);
        if (runs.isEmpty())
            continue;
        XmlNode text = XmlNode::createElement(QStringLiteral("Text"));
        if (const auto horizontal = HorizontalPlacement(own)) {
            text.setAttribute(QStringLiteral("Halign"), horizontal->first);
            text.setAttribute(QStringLiteral("Hposition"), QString::number(horizontal->second));
        }
        text.setAttribute(QStringLiteral("Valign"), QStringLiteral("top"));
        text.setAttribute(QStringLiteral("Vposition"), QString::number(VerticalPosition(own, count, i)));
        for (const FaceRuns::Run &run : runs) {
            if (!run.faces.italic || own.italic) {
                text.appendChild(XmlNode::createText(run.text));
                continue;
            }
            XmlNode face = TextElement(QStringLiteral("Font"), run.text);
            face.setAttribute(QStringLiteral("Italic"), QStringLiteral("yes"));
            text.appendChild(face);
        }
        parent.appendChild(text);
    }
    return subtitle;
}

QString DCDMSubtitleExporter::IssueDateOf(const QDateTime &local)
{
    // The time's own offset: a fixed "-00:00" would name another instant
    // everywhere but at UTC.
    const qint32 offset = local.offsetFromUtc();
    QString zone = QStringLiteral("Z");
    if (offset != 0) {
        const qint32 minutes = qAbs(offset) / 60;
        zone = QStringLiteral("%1%2:%3")
                   .arg(QLatin1Char(offset < 0 ? '-' : '+'))
                   .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                   .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    return local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + QStringLiteral(".000") + zone;
}

void DCDMSubtitleExporter::ImportEvent(const QString &text)
{
    ReadSubtitles(text, {QStringLiteral("SubtitleReel"), TimeForm::Frames, false});
}
