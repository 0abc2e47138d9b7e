/*
 * Writes the timed titles as an XML subtitle reel and reads such reels back into titles. An export
 * first builds the header and the shared font element as a tree, then streams each title through a
 * ClipWriter into that font element, so a long list never stands as a tree. The same test of what
 * a line shows decides whether a title is written and which of its lines are. Import hands
 * everything to the base class's reader and gives it only this form's rules.
 */
#include "export/DCDMSubtitleExporter.h"

#include "export/FaceRuns.h"
#include "export/StandIns.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "support/UniqueID.h"
#include "titles/OneTitle.h"

#include <QDateTime>
#include <QStringTokenizer>

namespace ExportFormats {
// A const at namespace scope has internal linkage by default; this declaration gives it the
// external linkage the registry needs to link to it.
extern const ExportFormat dcdmSubtitle; // listed in ExportRegistry.cpp
}

constinit const ExportFormat ExportFormats::dcdmSubtitle = {
    .label = "Digital Cinema Distribution Master Subtitle",
    .make = makeExporter<DCDMSubtitleExporter>,
    .extension = ".xml",
    .encoding = "UTF-8",
};

namespace {

const QString kNamespace = QStringLiteral("http://www.smpte-ra.org/schemas/428-7/2010/DCST");

const DigitalCinemaExporter::PlacementNames placement{QStringLiteral("Halign"), QStringLiteral("Hposition"),
                                                      QStringLiteral("Valign"), QStringLiteral("Vposition")};
// The reader takes both "Underline" and "Underlined", so only the writer depends on this spelling.
const QString underline = QStringLiteral("Underline");

} // namespace

DCDMSubtitleExporter::DCDMSubtitleExporter() : DigitalCinemaExporter(ExportFormats::dcdmSubtitle, QStringLiteral(" "))
{
}

QByteArray DCDMSubtitleExporter::ExportEvent()
{
    const Subtitle &document = requireStyle();
    // Replaces the tree of an earlier run. The streamed titles never enter it: after an export it
    // holds the header and an empty font element.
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
    // Nodes are shared handles, so the root can be attached first and filled afterwards.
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
    // The urn carries the same id as the renaming comment above, and the ID attribute must equal
    // that of the "Font" element below, which refers to this entry by it.
    XmlNode load = TextElement(QStringLiteral("LoadFont"), QStringLiteral("urn:uuid:") + fontId);
    load.setAttribute(QStringLiteral("ID"), document.font);
    root.appendChild(load);

    XmlNode list = XmlNode::createElement(QStringLiteral("SubtitleList"));
    XmlNode font = XmlNode::createElement(QStringLiteral("Font"));
    font.setAttribute(QStringLiteral("ID"), document.font);
    SetColorAndEffect(font);
    font.setAttribute(QStringLiteral("Weight"), QStringLiteral("normal"));
    // Scaled to a picture height of 792: size 60 in a 1080-line frame gives 60 * 792 / 1080 = 44.
    font.setAttribute(QStringLiteral("Size"), QString::number(TitleSize()));
    list.appendChild(font);
    root.appendChild(list);
    // The header must be complete here, as the first clip writes out the tree around it and later
    // additions would be lost. 3 is the depth of the font element, so each "Subtitle" is indented
    // one step further.
    ClipWriter clips(*this, xdoc, font, 3);
    qint32 spot = 0;
    TitleTally textless = TitleTally::textlessLeftOut();
    StandIns blankLines;
    TitleTally moved = MovedInside();
    ForEachTitle([&](OneTitle &title, qint32 index) {
        if (WritesTitleEvent(title)) {
            // Readers take a line of blanks for none: it has no element.
            blankLines.withoutBlankLines(title.GetText(), index + 1);
            // The number rises only for written titles: if the second of three has no text, the
            // others get spots 1 and 2, while warnings keep the list positions 1 to 3.
            if (WriteClip(clips, ++spot, title, rate))
                moved.add(index + 1);
        } else if (IsTimed(title)) {
            textless.add(index + 1);
        }
    });
    Warn(textless.message());
    Warn(blankLines.message());
    Warn(moved.message());
    return clips.finish();
}

bool DCDMSubtitleExporter::WritesTitleEvent(const OneTitle &title) const
{
    if (!IsTimed(title))
        return false;
    const QString text = title.GetText();
    FaceRuns::Faces open;
    for (const QStringView line : QStringTokenizer(text, u'\r')) {
        if (!ShowsNothing(line, open))
            return true;
    }
    return false;
}

QString DCDMSubtitleExporter::EditUnitsOf(const QString &timecode, const TimeCode &rate)
{
    // Times count frames at the TimeCodeRate: a drop-frame document's frames
    // are written as plain labels, which have no ";".
    TimeCode at = rate;
    // Read while the rate still drops frames, then relabelled. At 30 frames a second, 00:01:00;02
    // is frame 1800 and becomes 00:01:00:00; with the two steps swapped it would be read as frame
    // 1802.
    at.SetText(timecode);
    at.SetDropFrame(false);
    return at.GetText();
}

bool DCDMSubtitleExporter::WriteClip(ClipWriter &clips, qint32 spot, const OneTitle &title,
                                     const TimeCode &rate) const
{
    clips.start(QStringLiteral("Subtitle"));
    clips.attribute(QStringLiteral("SpotNumber"), spot);
    clips.attribute(QStringLiteral("TimeIn"), EditUnitsOf(title.GetInPoint(), rate));
    clips.attribute(QStringLiteral("TimeOut"), EditUnitsOf(title.GetOutPoint(), rate));

    // The title's own faces stand around all its lines; its tagged runs
    // inside their line, a face left open going on in the next line. A line
    // without text, or of blanks alone, has no element.
    const Subtitle &own = title.outputStyle();
    const FaceRuns::Faces whole{own.bold, own.italic, own.underline};
    const bool faced = whole.any();
    if (faced)
        StartFace(clips, whole, underline);
    const QString text = title.GetText();
    // Blank lines count too, so the lines around them keep their places. With a step of 6 and a
    // top position of 10, the lines of "A\r\rB" stand at 10 and 22.
    const qint32 count = qint32(text.count(u'\r')) + 1;
    FaceRuns::Faces open;
    qint32 i = 0;
    bool moved = false;
    for (const QStringView line : QStringTokenizer(text, u'\r')) {
        ++i;
        // Faces move on in "open" only when the line shows nothing. For a shown line they stay as
        // they were, and WriteRuns walks the line from the same state and advances them itself.
        if (ShowsNothing(line, open))
            continue;
        // StartLine stands first in the "or": the other way round, no line after a moved one would
        // be started.
        moved = StartLine(clips, own, count, i, placement) || moved;
        WriteRuns(clips, line, open, whole, underline);
        clips.end();
    }
    if (faced)
        clips.end();
    // Closing the outermost element passes the finished clip on to the file's output.
    clips.end();
    return moved;
}

QString DCDMSubtitleExporter::IssueDateOf(const QDateTime &local)
{
    // The time's own offset: a fixed "-00:00" would name another instant
    // everywhere but at UTC.
    const qint32 offset = local.offsetFromUtc();
    QString zone = QStringLiteral("Z");
    if (offset != 0) {
        // The sign is taken from the offset and the digits from its absolute value: -12600 seconds
        // are 210 minutes, written "-03:30".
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
    ImportEventInPieces(TextPiece::of(text));
}

void DCDMSubtitleExporter::ImportEventInPieces(const TextPieces &text)
{
    // Times are read as frame counts, and a ";" before the frames selects drop-frame labels only
    // if the clock drops frames. Lines keep their outer blanks and tabs, as trimming is off.
    ReadSubtitles(text, {QStringLiteral("SubtitleReel"), TimeForm::Frames, false});
}
