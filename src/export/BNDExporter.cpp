#include "export/BNDExporter.h"

#include "export/XmlFileText.h"
#include "pictures/PictureExport.h"
#include "platform/Text.h"
#include "platform/Xml.h"
#include "platform/XmlWriter.h"
#include "style/Subtitle.h"
#include "platform/Labels.h"
#include "support/Module1.h"
#include "timecode/TimecodeDigits.h"
#include "titles/OneTitle.h"
#include "titles/TitleListText.h"
#include "titles/TitleSequence.h"

#include <utility>

namespace ExportFormats {
extern const ExportFormat blueRayBDN; // listed in ExportRegistry.cpp
}

constinit const ExportFormat ExportFormats::blueRayBDN = {
    .label = "Blue Ray BDN",
    .make = makeExporter<BNDExporter>,
    .extension = ".xml",
    .options = std::span<const ExportOption>(), // options, though none of them
    .encoding = "UTF-8",
};

BNDExporter::BNDExporter() : TitleExporterQV(ExportFormats::blueRayBDN) {}

namespace {

// The file's lines end with CR, but the lines of its event block with CR LF.
const QString cr = QStringLiteral("\r");
const QString crlf = QStringLiteral("\r\n");

struct VideoFormat {
    const char *standard;
    const char *format;
};
// Standards outside the table (HD 720i, 2K, 4K) have no BDN format.
const VideoFormat videoFormats[] = {
    {"PAL", "576i"},        {"PAL 16:9", "576i"},     {"PAL DVD", "576i"},      {"NTSC", "480i"},
    {"NTSC 16:9", "480i"},  {"NTSC DVD", "480i"},     {"NTSC DV", "480i"},      {"NTSC 16:9 DV", "480i"},
    {"VGA", "480p"},        {"iPod", "480p"},         {"iPod 16:9", "480p"},    {"HD 720p", "720p"},
    {"HD 1080p", "1080p"},  {"HD 1080i", "1080i"},    {"HDV 1080i", "1080i"},
};

struct FrameRate {
    const char *name;
    const char *rate;
    const char *dropframe;
};
// 50 and 59.94 have no BDN rate.
const FrameRate frameRates[] = {
    {"23.98", "23.976", "false"}, {"24", "24", "false"},       {"25", "25", "false"},
    {"29.97 DF", "29.97", "true"}, {"29.97 NDF", "29.97", "false"}, {"30", "30", "false"},
};

QString videoFormatOf(const QString &standard)
{
    for (const VideoFormat &row : videoFormats) {
        if (Text::equalsIgnoreCase(standard, QLatin1String(row.standard)))
            return QLatin1String(row.format);
    }
    return {};
}

const FrameRate *frameRateOf(const QString &name)
{
    for (const FrameRate &row : frameRates) {
        if (Text::equalsIgnoreCase(name, QLatin1String(row.name)))
            return &row;
    }
    return nullptr;
}

using Attributes = QList<std::pair<QString, QString>>;

void startElement(XmlWriter &xml, const QString &name, const Attributes &attributes)
{
    xml.startElement(name);
    for (const auto &[key, value] : attributes)
        xml.writeAttribute(key, value);
}

void emptyElement(XmlWriter &xml, const QString &indent, const QString &name, const Attributes &attributes)
{
    xml.writeRaw(indent);
    startElement(xml, name, attributes);
    xml.endElement();
}

// The elements of that name (letter case ignored) below node, in document order.
void collectElements(const XmlNode &node, const QString &name, QList<XmlNode> &found)
{
    for (const XmlNode &child : node.children()) {
        if (!child.isElement())
            continue;
        if (Text::equalsIgnoreCase(child.name(), name))
            found.append(child);
        collectElements(child, name, found);
    }
}

QList<XmlNode> elementsNamed(const XmlNode &node, const QString &name)
{
    QList<XmlNode> found;
    collectElements(node, name, found);
    return found;
}

QString attributeOf(const XmlNode &element, const QString &name)
{
    for (const XmlNode::Attribute &attribute : element.attributes()) {
        if (Text::equalsIgnoreCase(attribute.first, name))
            return attribute.second;
    }
    return {};
}

// The element's character data, its tags left out.
QString textOf(const XmlNode &element)
{
    QString text;
    for (const XmlNode &child : element.children()) {
        if (child.type() == XmlNode::Type::Text || child.type() == XmlNode::Type::CData)
            text += child.text();
        else if (child.isElement())
            text += textOf(child);
    }
    return text;
}

// The picture name of an event as a title's file name: without its first
// ".png", and on one line, so that it cannot add lines to the title's block.
QString fileNameOf(const QString &picture)
{
    QString name = picture;
    if (const int at = Text::indexOfIgnoreCase(name, QStringLiteral(".PNG")); at > 0)
        name = Text::left(name, at - 1) + Text::mid(name, at + 4);
    name.replace(u'\r', u' ').replace(u'\n', u' ');
    return name.trimmed();
}

} // namespace

// The list is proposed beside the pictures it names.
FileRef BNDExporter::GetDefaultPathEvent() const
{
    return exportfolder;
}

QByteArray BNDExporter::ExportEvent()
{
    const Subtitle &document = requireStyle();
    // The events are written first, in one pass over the titles: the
    // description before them gives their span, by text comparison (an
    // empty point is the smallest). The span starts from the first title's
    // in point, so that a list whose in points all come after 23:59:59:24
    // (at 30 frames, or with drop frame's ";") names its own first event.
    QString firstIn;
    QString lastOut = QStringLiteral("00:00:00:00");
    const QString width = QString::number(document.width);
    const QString height = QString::number(document.height);
    // Each event is made into bytes as it is written: the list is never
    // held as text.
    QByteArray events;
    ForEachTitle([&](const OneTitle &title, qint32 index) {
        lastOut = Module1::Max(lastOut, title.GetOutPoint());
        firstIn = index == 0 ? title.GetInPoint() : Module1::Min(firstIn, title.GetInPoint());
        XmlWriter event;
        event.writeRaw(index == 0 ? QStringLiteral("   ") : crlf + QStringLiteral("   "));
        startElement(event, QStringLiteral("Event"),
                     {{QStringLiteral("Forced"), QStringLiteral("False")},
                      {QStringLiteral("InTC"), title.GetInPoint()},
                      {QStringLiteral("OutTC"), title.GetOutPoint()}});
        event.writeRaw(crlf + QStringLiteral("      "));
        startElement(event, QStringLiteral("Graphic"),
                     {{QStringLiteral("Width"), width},
                      {QStringLiteral("Height"), height},
                      {QStringLiteral("X"), QStringLiteral("0")},
                      {QStringLiteral("Y"), QStringLiteral("0")}});
        event.writeText(PictureExport::fileNameOf(title));
        event.endElement(); // Graphic
        event.writeRaw(crlf + QStringLiteral("   "));
        event.endElement(); // Event
        events += event.output().toUtf8();
    });

    const FrameRate *rate = frameRateOf(document.framerate);
    QString name = documentname;
    name.replace(u'"', u'\'');

    XmlWriter xml;
    xml.writeDeclaration();
    xml.writeRaw(cr);
    xml.writeComment(QStringLiteral(" created by Quoravista Corantine ") + application.shortVersion
                     + QStringLiteral(" "));
    xml.writeRaw(cr);
    startElement(xml, QStringLiteral("BDN"),
                 {{QStringLiteral("Version"), QStringLiteral("0.93")},
                  {QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance")},
                  {QStringLiteral("xsi:noNamespaceSchemaLocation"),
                   QStringLiteral("BD-03-006-0093b BDN File Format.xsd")}});
    xml.writeRaw(cr);
    xml.startElement(QStringLiteral("Description"));
    const QString indent = cr + QStringLiteral("   ");
    emptyElement(xml, indent, QStringLiteral("Name"),
                 {{QStringLiteral("Title"), name}, {QStringLiteral("Content"), QString()}});
    emptyElement(xml, indent, QStringLiteral("Language"), {{QStringLiteral("Code"), QStringLiteral("eng")}});
    emptyElement(xml, indent, QStringLiteral("Format"),
                 {{QStringLiteral("VideoFormat"), videoFormatOf(document.standard)},
                  {QStringLiteral("FrameRate"), rate ? QLatin1String(rate->rate) : QString()},
                  {QStringLiteral("DropFrame"), rate ? QLatin1String(rate->dropframe) : QStringLiteral("false")}});
    emptyElement(xml, indent, QStringLiteral("Events"),
                 {{QStringLiteral("LastEventOutTC"), lastOut},
                  {QStringLiteral("FirstEventInTC"), firstIn},
                  {QStringLiteral("ContentInTC"), firstIn},
                  {QStringLiteral("ContentOutTC"), lastOut},
                  {QStringLiteral("NumberofEvents"), QString::number(titles.size())},
                  {QStringLiteral("Type"), QStringLiteral("Graphic")}});
    xml.writeRaw(cr);
    xml.endElement(); // Description
    xml.writeRaw(cr);
    xml.startElement(QStringLiteral("Events"));
    xml.writeRaw(cr);
    const qsizetype head = xml.output().size();
    xml.writeRaw(cr);
    xml.endElement(); // Events
    xml.writeRaw(cr);
    xml.endElement(); // BDN
    events.prepend(QStringView(xml.output()).left(head).toUtf8());
    events.append(QStringView(xml.output()).mid(head).toUtf8());
    return events;
}

void BNDExporter::ImportEvent(const QString &text)
{
    ImportEventInPieces(TextPiece::of(text));
}

void BNDExporter::ImportEventInPieces(const TextPieces &text)
{
    // A refused file gives no titles, not those of the file read before.
    titles.clear();
    XmlFileText file(text);
    const TextPieces source = [&file] { return file.next(); };

    TimeCode timecode = tc ? *tc : GetTimeCode();
    const TimecodeDigits::LabelRate labels = timecode.GetLabelRate();
    // A label read as a point holds it (ReadLabels), written in the
    // calculator's form.
    const auto timeOf = [&timecode](const QString &label) {
        timecode.SetText(label);
        return timecode.GetText();
    };
    // Read as a stream, each event's tree let go once its title is taken,
    // and the titles kept as their title-list text: a long list never
    // stands as a tree, nor as titles all at once.
    QString list;
    const QString separator = TitleListText::GetSep();
    qsizetype number = 0;
    const auto take = [](const XmlNode &element, const Xml::Around &) {
        return Text::equalsIgnoreCase(element.name(), QStringLiteral("Event"));
    };
    const auto taken = [&](const XmlNode &event, const Xml::Around &) {
        ++number;
        QString timeIn = attributeOf(event, QStringLiteral("InTC"));
        QString timeOut = attributeOf(event, QStringLiteral("OutTC"));
        // An event without times, as the export writes an untimed title, is
        // an untimed title. One whose point is not set beside a label is
        // kept untimed and named (skipped without a picture), one whose
        // label the rule refuses skipped and named.
        const bool untimed = timeIn.isEmpty() && timeOut.isEmpty();
        const QList<XmlNode> graphics = elementsNamed(event, QStringLiteral("Graphic"));
        const LabelPoints read =
            untimed ? LabelPoints::Read : ReadLabels(timeIn, timeOut, labels, number, QString(), graphics.isEmpty());
        if (read == LabelPoints::Refused)
            return;
        OneTitle title(style);
        if (read == LabelPoints::Read)
            title.SetInOut(timeOf(timeIn), timeOf(timeOut));
        if (!graphics.isEmpty())
            title.SetFilename(fileNameOf(textOf(graphics.first())));
        if (!list.isEmpty())
            list += separator;
        list += title.source;
    };
    XmlParseError error;
    if (!Xml::parseElements(source, take, taken, &error)) {
        unreadabletimes.clear();
        throw ExportError(Labels::text("bdnnotwellformed", "This BDN file is not well-formed XML: ^1 (line ^2, column ^3)",
                                       {error.message, QString::number(error.line), QString::number(error.column)}));
    }
    titles = TitleSequence::ofText(std::exchange(list, QString()), style);
}
