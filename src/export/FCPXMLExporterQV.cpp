/*
 * Collects the timed titles first and builds the XML afterwards. ExportEvent resets the fields and
 * passes each timed title to AddClip, which fills three parallel lists and widens the range from
 * minstart to maxend. ExportXML then turns those fields into a node tree, indents it and
 * serialises it. The range has to be complete before the tree is built, because each clip's
 * position is written relative to minstart.
 */
#include "export/FCPXMLExporterQV.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "platform/Labels.h"
#include "support/XMLDictionary.h"
#include "titles/OneTitle.h"

#include <QFileInfo>

namespace ExportFormats {
// A const object at namespace scope has internal linkage unless declared extern first, so this
// declaration is what lets another source file refer to the definition below.
extern const ExportFormat finalCutProXml; // listed in ExportRegistry.cpp
}

// constinit demands initialisation at compile time, so code that runs during static initialisation
// can already read the entry.
constinit const ExportFormat ExportFormats::finalCutProXml = {
    .label = "Final Cut Pro XML",
    .make = makeExporter<FCPXMLExporterQV>,
    .extension = ".xml",
    .encoding = "UTF-8",
};

FCPXMLExporterQV::FCPXMLExporterQV() : TitleExporterQV(ExportFormats::finalCutProXml) {}

namespace {

// Frames of source before and after the part of a still clip that is used.
constexpr qint32 handle = 50;

// Reads text on a copy, so the caller's timecode supplies the settings and keeps its own position.
qint32 framesOf(const TimeCode &timecode, const QString &text)
{
    TimeCode reader = timecode;
    reader.SetText(text);
    return reader.GetFrames();
}

} // namespace

QByteArray FCPXMLExporterQV::ExportEvent()
{
    // Without the folder every clip would name its picture by a bare file
    // name, which Final Cut Pro cannot find.
    if (exportfolder.isNull())
        throw ExportError(Text::toLF(Labels::text(
            "fcpnoexportfolder",
            "Error: No export folder has been defined\n\nFinal Cut Pro may not import the file properly. The export "
            "folder is set with the Export Folder button in the Export section of the document window.")));
    // The fields belong to the object, not to the run: without this reset, a second export would
    // add its clips to those of the first.
    starts.clear();
    ends.clear();
    filenames.clear();
    minstart = 0;
    maxend = 0;
    label = documentname;
    // Kept at frame 0 as the pattern for reading times and for the rate and drop frame entries.
    start = GetTimeCode();
    start.SetFrames(0);
    const Subtitle &s = requireStyle();
    width = s.width;
    height = s.height;
    anamorphic = s.FCPanamorphic();
    pixelaspectratio = s.FCPpixelaspectratio();
    ForEachTitle([&](const OneTitle &title) {
        if (IsTimed(title))
            AddClip(title.GetInPoint(), title.GetOutPoint(), title.FilenameComplete());
    });
    return ExportXML().toUtf8();
}

// Times are compared as frame counts but stored as text, which ExportXML reads again.
void FCPXMLExporterQV::AddClip(const QString &inpoint, const QString &outpoint, const QString &filename)
{
    const qint32 in = framesOf(start, inpoint);
    const qint32 out = framesOf(start, outpoint);
    // Returning before any field changes keeps the three lists equally long and the range
    // unaffected: a title from frame 100 to frame 100 leaves no trace.
    if (in >= out)
        return;
    // Has to be asked before the in point is added. Otherwise minstart would be compared with its
    // reset value 0 and stay there. Clips 100 to 150 and 80 to 120 give minstart 80 and maxend
    // 150.
    const bool first = starts.isEmpty();
    starts << inpoint;
    minstart = first ? in : qMin(minstart, in);
    ends << outpoint;
    maxend = first ? out : qMax(maxend, out);
    filenames << filename;
}

// Callers go on filling the returned node after it has been appended, so this relies on XmlNode
// being a handle to the node in the tree and not a separate copy.
XmlNode FCPXMLExporterQV::AddChild(XmlNode &parent, const QString &name)
{
    XmlNode child = XmlNode::createElement(name);
    parent.appendChild(child);
    return child;
}

// The element is appended before the value is looked at, so a kind without a case still leaves an
// empty element in parent. The C++ type of the argument picks the case: a bool gives a word, a
// qint32 gives digits.
void FCPXMLExporterQV::AddProperty(XmlNode &parent, const QString &name, const Value &value)
{
    XmlNode element = AddChild(parent, name);
    QString text;
    switch (value.kind()) {
    case Value::Kind::Int32:
        text = QString::number(value.toInt32());
        break;
    case Value::Kind::Int64:
        text = QString::number(value.toInt64());
        break;
    case Value::Kind::Double:
        text = QString::number(Numbers::toInt64(Numbers::round(value.toDouble())));
        break;
    case Value::Kind::String:
        text = value.toString();
        break;
    case Value::Kind::Bool:
        text = value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        break;
    default:
        return;
    }
    element.appendChild(XmlNode::createText(text));
}

void FCPXMLExporterQV::AddRate(XmlNode &parent)
{
    XmlNode rate = AddChild(parent, QStringLiteral("rate"));
    // Only a frame count of exactly 30 gives TRUE; 25 gives FALSE with timebase 25.
    AddProperty(rate, QStringLiteral("ntsc"), start.GetFps() == 30);
    AddProperty(rate, QStringLiteral("timebase"), start.GetFps());
}

// At level 1 the children are set off by a line feed and two tabs, the end tag by a line feed and
// one tab. An element holding only text gets no white space, so its value stays exact.
void FCPXMLExporterQV::DoIndent(XmlNode &node, qint32 level)
{
    const QString closing = u'\n' + QString(level, u'\t');
    const QString inner = closing + u'\t';
    bool elements = false;
    // Runs backwards because each insertion moves the child and all that follows it up by one.
    // Going forwards, the next index would meet the same child again.
    for (int index = node.childCount() - 1; index >= 0; --index) {
        XmlNode child = node.child(index);
        if (!child.isElement())
            continue;
        elements = true;
        DoIndent(child, level + 1);
        node.insertBefore(XmlNode::createText(inner), child);
    }
    if (elements)
        node.appendChild(XmlNode::createText(closing));
}

QString FCPXMLExporterQV::ExportXML()
{
    // A copy, so that moving it to minstart below leaves start at frame 0.
    TimeCode working = start;
    xdoc = XmlNode::createDocument();
    xdoc.appendChild(XmlNode::createComment(QStringLiteral("Created by Quoravista Corantine ")
                                            + application.shortVersion));
    XmlNode root = XmlNode::createElement(QStringLiteral("xmeml"));
    root.setAttribute(QStringLiteral("version"), QStringLiteral("1"));
    xdoc.appendChild(root);

    XmlNode sequence = AddChild(root, QStringLiteral("sequence"));
    sequence.setAttribute(QStringLiteral("id"), label);
    AddProperty(sequence, QStringLiteral("name"), label);
    // Spans from the earliest in point to the latest out point, gaps between clips included: 80 to
    // 150 gives 70.
    AddProperty(sequence, QStringLiteral("duration"), maxend - minstart);
    AddRate(sequence);
    XmlNode timecode = AddChild(sequence, QStringLiteral("timecode"));
    working.SetFrames(minstart);
    AddProperty(timecode, QStringLiteral("string"), working.GetText());
    AddProperty(timecode, QStringLiteral("frame"), minstart);
    AddProperty(timecode, QStringLiteral("displayformat"),
                start.GetDropFrame() ? QStringLiteral("DF") : QStringLiteral("NDF"));
    XmlNode media = AddChild(sequence, QStringLiteral("media"));
    XmlNode video = AddChild(media, QStringLiteral("video"));
    XmlNode format = AddChild(video, QStringLiteral("format"));
    XmlNode characteristics = AddChild(format, QStringLiteral("samplecharacteristics"));
    AddProperty(characteristics, QStringLiteral("width"), width);
    AddProperty(characteristics, QStringLiteral("height"), height);
    AddProperty(characteristics, QStringLiteral("anamorphic"), anamorphic);
    AddProperty(characteristics, QStringLiteral("pixelaspectratio"), pixelaspectratio);
    XmlNode track = AddChild(video, QStringLiteral("track"));

    // ExportEvent has already refused a null folder; the empty string matters only when this
    // public method is called directly.
    const QString folder = exportfolder.isNull() ? QString() : URLPath(exportfolder);
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const qint32 s = framesOf(working, starts[i]);
        const qint32 e = framesOf(working, ends[i]);
        const qint32 n = e - s;
        XmlNode clip = AddChild(track, QStringLiteral("clipitem"));
        AddProperty(clip, QStringLiteral("name"), filenames[i]);
        // With minstart 80, a clip from 100 to 150 has n = 50: duration 150, start 20, end 70, in
        // 50 and out 100. Out minus in has to equal end minus start, so a change to the handle
        // must reach the duration, in and out together, and the file's duration below.
        AddProperty(clip, QStringLiteral("duration"), n + 2 * handle);
        AddProperty(clip, QStringLiteral("start"), s - minstart);
        AddProperty(clip, QStringLiteral("end"), e - minstart);
        AddProperty(clip, QStringLiteral("in"), handle);
        AddProperty(clip, QStringLiteral("out"), n + handle);
        AddProperty(clip, QStringLiteral("stillframe"), true);
        AddProperty(clip, QStringLiteral("anamorphic"), anamorphic);
        AddProperty(clip, QStringLiteral("pixelaspectratio"), pixelaspectratio);
        AddProperty(clip, QStringLiteral("alphatype"), QStringLiteral("straight"));
        XmlNode file = AddChild(clip, QStringLiteral("file"));
        file.setAttribute(QStringLiteral("id"), filenames[i]);
        AddProperty(file, QStringLiteral("name"), filenames[i]);
        AddProperty(file, QStringLiteral("pathurl"), folder + filenames[i]);
        XmlNode filemedia = AddChild(file, QStringLiteral("media"));
        XmlNode filevideo = AddChild(filemedia, QStringLiteral("video"));
        AddProperty(filevideo, QStringLiteral("duration"), n + 2 * handle);
        AddProperty(filevideo, QStringLiteral("stillframe"), true);
        XmlNode picture = AddChild(filevideo, QStringLiteral("samplecharacteristics"));
        AddProperty(picture, QStringLiteral("width"), width);
        AddProperty(picture, QStringLiteral("height"), height);
        AddProperty(picture, QStringLiteral("pixelaspectratio"), pixelaspectratio);
        AddProperty(picture, QStringLiteral("alphatype"), QStringLiteral("straight"));
    }

    // Has to come after the last node is added, since later elements would get no line breaks of
    // their own.
    DoIndent(root, 0);
    xdoc.appendChild(XmlNode::createText(QStringLiteral("\n")));
    // Names from foreign files may carry control characters XML cannot hold.
    const QString text = XMLDictionary::XMLCharacterFilter(xdoc.markup(true));
    // The document type is inserted as text after serialising. Only the comment stands before the
    // root in the tree, so the first match is the root's start tag.
    const qsizetype at = text.indexOf(QStringLiteral("<xmeml"));
    return text.left(at) + QStringLiteral("\n<!DOCTYPE xmeml>\n") + text.mid(at);
}

QString FCPXMLExporterQV::URLPath(const FileRef &folder)
{
    QString path = QFileInfo(folder.path()).absoluteFilePath();
    // The export folder may not exist on this machine: it still names a folder.
    if ((folder.isFolder() || !folder.exists()) && !path.endsWith(u'/'))
        path += u'/';
    // Encoding works on UTF-8 bytes, so a character outside ASCII becomes several escapes: "é"
    // gives "%C3%A9".
    const QByteArray bytes = (QStringLiteral("file://localhost") + path).toUtf8();
    QByteArray encoded;
    // The worst case is three characters for each byte.
    encoded.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        // The cast to quint8 below keeps bytes from 128 up from turning negative where char is
        // signed, and the padding gives bytes below 16 their leading zero.
        const bool kept = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (kept)
            encoded += c;
        else
            encoded += '%' + QByteArray::number(quint8(c), 16).toUpper().rightJustified(2, '0');
    }
    QString url = QString::fromLatin1(encoded);
    // Cannot touch a "%2F" that was already in the folder's name: its percent sign has become
    // "%25", giving "%252F", which does not match.
    url.replace(QStringLiteral("%2F"), QStringLiteral("/"));
    url.replace(QStringLiteral("%3A"), QStringLiteral(":"));
    return url;
}
