#include "export/DigitalCinemaExporter.h"

#include "export/XmlFileText.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/Xml.h"
#include "style/Subtitle.h"
#include "style/avxNumber.h"
#include "support/Hexformat.h"
#include "platform/Labels.h"
#include "support/XMLDictionary.h"
#include "timecode/ClockTime.h"
#include "titles/OneTitle.h"
#include "titles/TitleListText.h"
#include "titles/TitleSequence.h"

#include <QUuid>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Element and attribute names compare without their prefix and ignoring
// case, as loosely as other tools write them.
QString localName(const QString &qualified)
{
    return qualified.mid(qualified.indexOf(u':') + 1);
}

bool isElementNamed(const XmlNode &node, const QString &name)
{
    return node.isElement() && Text::equalsIgnoreCase(localName(node.name()), name);
}

QString attributeOf(const XmlNode &element, const QString &name)
{
    for (const XmlNode::Attribute &attribute : element.attributes()) {
        if (Text::equalsIgnoreCase(localName(attribute.first), name))
            return attribute.second;
    }
    return {};
}

bool isYes(const QString &value)
{
    return Text::equalsIgnoreCase(value, QStringLiteral("yes"));
}

// The faces under a "Font" element: those it names (Italic, Weight, and
// Underlined or Underline) as it sets them, the others as they were.
FaceRuns::Faces facesUnder(const XmlNode &font, FaceRuns::Faces faces)
{
    for (const XmlNode::Attribute &attribute : font.attributes()) {
        const QString name = localName(attribute.first);
        if (Text::equalsIgnoreCase(name, QStringLiteral("Italic")))
            faces.italic = isYes(attribute.second);
        else if (Text::equalsIgnoreCase(name, QStringLiteral("Weight")))
            faces.bold = Text::equalsIgnoreCase(attribute.second, QStringLiteral("bold"));
        else if (Text::equalsIgnoreCase(name, QStringLiteral("Underlined"))
                 || Text::equalsIgnoreCase(name, QStringLiteral("Underline")))
            faces.underline = isYes(attribute.second);
    }
    return faces;
}

// The title list's tags that turn the faces of `from` into those of `to`:
// closing ones in the reverse order of the opening ones.
QString faceTags(const FaceRuns::Faces &from, const FaceRuns::Faces &to)
{
    QString tags;
    if (from.underline && !to.underline)
        tags += QStringLiteral("</u>");
    if (from.italic && !to.italic)
        tags += QStringLiteral("</i>");
    if (from.bold && !to.bold)
        tags += QStringLiteral("</b>");
    if (!from.bold && to.bold)
        tags += QStringLiteral("<b>");
    if (!from.italic && to.italic)
        tags += QStringLiteral("<i>");
    if (!from.underline && to.underline)
        tags += QStringLiteral("<u>");
    return tags;
}

// A "Text" element's content as a title line in the faces given: its
// characters, the faces of a "Font" inside it as the title list's tags, a
// "Space" as a blank, a "Ruby" as its base text (its "Rt" annotation left
// out), and any other element as its content: no element's tags are text.
QString lineOf(const XmlNode &node, const FaceRuns::Faces &faces)
{
    QString line;
    for (const XmlNode &child : node.children()) {
        switch (child.type()) {
        case XmlNode::Type::Text:
        case XmlNode::Type::CData:
            line += child.text();
            break;
        case XmlNode::Type::Element:
            if (isElementNamed(child, QStringLiteral("Font"))) {
                const FaceRuns::Faces inner = facesUnder(child, faces);
                line += faceTags(faces, inner) + lineOf(child, inner) + faceTags(inner, faces);
            } else if (isElementNamed(child, QStringLiteral("Space"))) {
                line += u' ';
            } else if (!isElementNamed(child, QStringLiteral("Rt"))) {
                line += lineOf(child, faces);
            }
            break;
        default:
            break;
        }
    }
    return line;
}

// An element with the faces of every "Font" element around it, the
// innermost deciding.
struct Faced {
    XmlNode element;
    FaceRuns::Faces faces;
};

// The elements of that name below node in document order, in the faces
// given there; the search does not enter a found element.
void collectFaced(const XmlNode &node, const QString &name, const FaceRuns::Faces &faces, QList<Faced> &found)
{
    for (const XmlNode &child : node.children()) {
        if (isElementNamed(child, name))
            found.append({child, faces});
        else if (isElementNamed(child, QStringLiteral("Font")))
            collectFaced(child, name, facesUnder(child, faces), found);
        else if (child.isElement())
            collectFaced(child, name, faces, found);
    }
}

QList<Faced> facedElements(const XmlNode &node, const QString &name, const FaceRuns::Faces &faces = {})
{
    QList<Faced> found;
    collectFaced(node, name, faces, found);
    return found;
}

// The style words of the faces every line of a title has.
QStringList faceWords(const FaceRuns::Faces &faces)
{
    QStringList words;
    if (faces.bold)
        words << QStringLiteral("bold");
    if (faces.italic)
        words << QStringLiteral("italic");
    if (faces.underline)
        words << QStringLiteral("underline");
    return words;
}

// Whether a line's content shows any text between its face tags: blanks
// alone show none, in either form.
bool showsText(QStringView content)
{
    FaceRuns::Faces open;
    bool shows = false;
    FaceRuns::forEachPiece(content, open, FaceRuns::every, [&shows](QStringView piece, FaceRuns::Faces) {
        shows = shows || !piece.trimmed().isEmpty();
    });
    return shows;
}

QString trimmedLine(QString line)
{
    const qsizetype tab = line.indexOf(u'\t');
    if (tab >= 0)
        line.remove(tab, 1);
    return line.trimmed();
}

} // namespace

DigitalCinemaExporter::DigitalCinemaExporter(const ExportFormat &format, QString indentUnit)
    : TitleExporterQV(format), indentUnit_(std::move(indentUnit))
{
}

qint32 DigitalCinemaExporter::TitleSize() const
{
    if (!style)
        return 50;
    return Numbers::toInt32(double(qint64(style->size) * 792) / style->height);
}

qint32 DigitalCinemaExporter::TitleSizePercentage() const
{
    if (!style)
        return 6;
    return Numbers::toInt32((style->size + style->leading) * 100 / style->height);
}

QString DigitalCinemaExporter::Create32bitColorString(Color colour, double level)
{
    return Hexformat::hexformat(Numbers::toInt32(level * 255), 2) + Hexformat::hexformat(colour.red(), 2)
           + Hexformat::hexformat(colour.green(), 2) + Hexformat::hexformat(colour.blue(), 2);
}

void DigitalCinemaExporter::SetColorAndEffect(XmlNode &font) const
{
    const Subtitle &document = requireStyle();
    font.setAttribute(QStringLiteral("Color"), Create32bitColorString(document.textc, document.textalpha));
    if (document.shadowalpha > 0) {
        font.setAttribute(QStringLiteral("Effect"), QStringLiteral("shadow"));
        font.setAttribute(QStringLiteral("EffectColor"),
                          Create32bitColorString(document.shadowc, document.shadowalpha));
    } else if (document.borderalpha > 0) {
        font.setAttribute(QStringLiteral("Effect"), QStringLiteral("border"));
        font.setAttribute(QStringLiteral("EffectColor"),
                          Create32bitColorString(document.borderc, document.borderalpha));
    } else {
        font.setAttribute(QStringLiteral("Effect"), QStringLiteral("none"));
    }
}

std::optional<std::pair<QString, qint32>> DigitalCinemaExporter::HorizontalPlacement(const Subtitle &title)
{
    const qint64 left = title.left->value;
    const qint64 right = title.right->value;
    const qint64 width = title.width;
    switch (title.halign) {
    case 0:
        return std::pair(QStringLiteral("left"), Numbers::toInt32(double(left * 100) / width));
    case 1:
    case 3: // the centre of the text area against the frame's centre
        return std::pair(QStringLiteral("center"),
                         Numbers::toInt32((double(left + right) / 2 - double(width) / 2) * 100 / width));
    case 2:
        return std::pair(QStringLiteral("right"), Numbers::toInt32(double((width - right) * 100) / width));
    default:
        return std::nullopt;
    }
}

qint32 DigitalCinemaExporter::VerticalPosition(const Subtitle &title, qint32 lineCount, qint32 line) const
{
    const double position = double(qint64(title.ver->value) * 100) / title.height;
    const qint64 step = TitleSizePercentage();
    switch (title.valign) {
    case 0:
        return Numbers::clampToInt32(Numbers::toInt32(position) + (line - 1) * step);
    case 1:
    case 2: {
        if (lineCount < 2)
            return Numbers::toInt32(position);
        // A two-line title hangs around (1) or above (2) the position; more
        // lines stack upward from its second line.
        const double first = title.valign == 1 ? position - double(step) / 2 : position - double(step);
        const qint64 last = qint64(Numbers::toInt32(first)) + step;
        return Numbers::clampToInt32(last - qint64(lineCount - line) * step);
    }
    default:
        return 0;
    }
}

DigitalCinemaExporter::LinePlace DigitalCinemaExporter::PlacedLine(const Subtitle &title, qint32 lineCount,
                                                                  qint32 line) const
{
    constexpr qint64 top = 0, bottom = 100;
    const qint64 first = VerticalPosition(title, lineCount, 1);
    const qint64 last = VerticalPosition(title, lineCount, lineCount);
    const qint64 highest = std::min(first, last), lowest = std::max(first, last);
    // Moved down while the lowest line stays inside, or up while the highest does.
    qint64 shift = 0;
    if (highest < top)
        shift = std::max<qint64>(0, std::min(top - highest, bottom - lowest));
    else if (lowest > bottom)
        shift = -std::max<qint64>(0, std::min(lowest - bottom, highest - top));
    const qint64 position = VerticalPosition(title, lineCount, line);
    const qint64 placed = std::clamp(position + shift, top, bottom);
    return {qint32(placed), placed != position};
}

TitleTally DigitalCinemaExporter::MovedInside()
{
    return {{"dcmovedinsideone", "The lines of ^1 reach past the top or the bottom of the picture, where this "
                                 "format places no text, so they were moved inside it."},
            {"dcmovedinsidemany", "The lines of ^1 reach past the top or the bottom of the picture, where this "
                                  "format places no text, so they were moved inside it."}};
}

void DigitalCinemaExporter::DoIndent(XmlNode node, qint32 level) const
{
    // A line's content, italic runs and all, is shown as it stands.
    if (isElementNamed(node, QStringLiteral("Text")))
        return;
    const QList<XmlNode> children = node.children();
    const QString closing = QLatin1Char('\n') + indentUnit_.repeated(level);
    const QString opening = closing + indentUnit_;
    // Rebuilt in order rather than inserted into: long lists stay linear.
    for (const XmlNode &child : children)
        node.removeChild(child);
    bool elementSeen = false;
    for (const XmlNode &child : children) {
        if (child.isElement()) {
            DoIndent(child, level + 1);
            node.appendChild(XmlNode::createText(opening));
            elementSeen = true;
        } else if (child.type() == XmlNode::Type::Comment) {
            node.appendChild(XmlNode::createText(opening));
        }
        node.appendChild(child);
    }
    if (elementSeen)
        node.appendChild(XmlNode::createText(closing));
}

XmlNode DigitalCinemaExporter::TextElement(const QString &name, const QString &text)
{
    XmlNode element = XmlNode::createElement(name);
    element.appendChild(XmlNode::createText(text));
    return element;
}

QByteArray DigitalCinemaExporter::Serialise(const XmlNode &document) const
{
    DoIndent(document, 0);
    return XMLDictionary::XMLCharacterFilter(document.markup(true)).toUtf8();
}

DigitalCinemaExporter::ClipWriter::ClipWriter(const DigitalCinemaExporter &format, XmlNode document, XmlNode holder,
                                              qint32 level)
    : format_(format), document_(std::move(document)), holder_(std::move(holder)), level_(level),
      file_(format_.Utf8File(QString())) // the XML writers have dropped what XML cannot carry
{
}

void DigitalCinemaExporter::ClipWriter::newLine(qsizetype level)
{
    // One piece, cut from the longest written yet: every clip's every line
    // passes here.
    const qsizetype size = 1 + level * format_.indentUnit_.size();
    if (lineBreak_.size() < size)
        lineBreak_ = u'\n' + format_.indentUnit_.repeated(level);
    clip_.writeRaw(QStringView(lineBreak_).first(size));
}

void DigitalCinemaExporter::ClipWriter::start(const QString &name)
{
    if (!open_.empty()) {
        Open &parent = open_.back();
        if (!parent.inLine) {
            parent.elements = true;
            newLine(level_ + 1 + qsizetype(open_.size()));
        }
    } else if (!started_) {
        // The tree is written once around a stand-in for the clips; an
        // empty element of a name no text can hold (text is escaped) marks
        // where they go.
        const QString mark = QStringLiteral("clips-") + QUuid::createUuid().toString(QUuid::Id128);
        const XmlNode stand = XmlNode::createElement(mark);
        holder_.appendChild(stand);
        format_.DoIndent(document_, 0);
        const QString whole = document_.markup(true);
        holder_.removeChild(stand);
        const QString tag = u'<' + mark + QStringLiteral("/>");
        const qsizetype at = whole.indexOf(tag);
        file_ << QStringView(whole).first(at);
        after_ = whole.mid(at + tag.size());
        started_ = true;
    } else {
        newLine(level_ + 1);
    }
    const bool inLine = (!open_.empty() && open_.back().inLine) || name == u"Text";
    clip_.startElement(name);
    open_.push_back({inLine, false});
}

void DigitalCinemaExporter::ClipWriter::attribute(const QString &name, QStringView value)
{
    clip_.writeAttribute(name, value);
}

void DigitalCinemaExporter::ClipWriter::attribute(const QString &name, qint64 value)
{
    clip_.writeAttribute(name, value);
}

void DigitalCinemaExporter::ClipWriter::text(QStringView text)
{
    clip_.writeText(text);
}

void DigitalCinemaExporter::ClipWriter::end()
{
    const Open closing = open_.back();
    open_.pop_back();
    if (closing.elements)
        newLine(level_ + 1 + qsizetype(open_.size()));
    clip_.endElement();
    if (open_.empty()) {
        file_ << clip_.output();
        clip_.clearOutput();
    }
}

QByteArray DigitalCinemaExporter::ClipWriter::finish()
{
    if (!started_)
        return format_.Serialise(document_);
    file_ << after_;
    return file_.take();
}

void DigitalCinemaExporter::StartFace(ClipWriter &clips, const FaceRuns::Faces &faces, const QString &underline)
{
    clips.start(QStringLiteral("Font"));
    if (faces.italic)
        clips.attribute(QStringLiteral("Italic"), u"yes");
    if (faces.underline)
        clips.attribute(underline, u"yes");
    if (faces.bold)
        clips.attribute(QStringLiteral("Weight"), u"bold");
}

void DigitalCinemaExporter::WriteRuns(ClipWriter &clips, QStringView line, FaceRuns::Faces &open,
                                      const FaceRuns::Faces &whole, const QString &underline)
{
    std::optional<FaceRuns::Faces> run;
    FaceRuns::Faces added;
    FaceRuns::forEachPiece(line, open, FaceRuns::every, [&](QStringView piece, FaceRuns::Faces faces) {
        if (run != faces) {
            if (added.any())
                clips.end();
            run = faces;
            added = {faces.bold && !whole.bold, faces.italic && !whole.italic, faces.underline && !whole.underline};
            if (added.any())
                StartFace(clips, added, underline);
        }
        clips.text(piece);
    });
    if (added.any())
        clips.end();
}

bool DigitalCinemaExporter::ShowsNothing(QStringView line, FaceRuns::Faces &open)
{
    FaceRuns::Faces after = open;
    bool nothing = true;
    FaceRuns::forEachPiece(line, after, FaceRuns::every, [&](QStringView piece, FaceRuns::Faces) {
        nothing = nothing && piece.trimmed().isEmpty();
    });
    if (nothing)
        open = after;
    return nothing;
}

bool DigitalCinemaExporter::StartLine(ClipWriter &clips, const Subtitle &style, qint32 lineCount, qint32 line,
                                      const PlacementNames &names) const
{
    clips.start(QStringLiteral("Text"));
    if (const auto horizontal = HorizontalPlacement(style)) {
        clips.attribute(names.halign, horizontal->first);
        clips.attribute(names.hposition, horizontal->second);
    }
    clips.attribute(names.valign, u"top");
    const LinePlace place = PlacedLine(style, lineCount, line);
    clips.attribute(names.vposition, place.position);
    return place.moved;
}

void DigitalCinemaExporter::ReadSubtitles(const TextPieces &text, const ReaderRules &rules)
{
    // A refused file leaves no titles of an earlier one behind, nor of its
    // own before the fault.
    titles.clear();
    XmlFileText file(text);
    const TextPieces source = [&file] { return file.next(); };

    const TimeCode clock = tc.value_or(GetTimeCodeImport().value_or(TimeCode()));
    const ClockTime::Speed speed = ClockTime::speedOf(clock.GetSpeed());
    const qint32 day = clock.FramesInDay();
    // The shape of the form's times: ticks (HH:MM:SS:ttt, 1/250 s) or a
    // decimal fraction of the second (HH:MM:SS.sss), kept in whole parts so
    // that no binary fraction moves a time across the end of the day; or
    // frames at the TimeCodeRate (HH:MM:SS:FF, ";" before frames that drop).
    // Ticks of 250 or more run on into the next second, as the schema's
    // three digits allow them and the seconds' fields run on.
    constexpr qint32 ticksPerSecond = 250;
    const ClockTime::Shape shape =
        rules.times == TimeForm::Ticks
            ? ClockTime::Shape{.hourDigits = 0, .decimalMarks = u".", .countMarks = u":", .perSecond = ticksPerSecond,
                               .countWithinSecond = false, .bareMarks = u".", .wholeSeconds = true, .runsOn = true}
            : ClockTime::Shape{.hourDigits = 0, .decimalMarks = {}, .countMarks = u":;", .perSecond = clock.GetFps(),
                               .countWithinSecond = true, .bareMarks = {}, .wholeSeconds = false, .runsOn = false};
    // The frame of a time read; none for a time at or past the end of the
    // day, which cannot be read: its title is skipped and told, as a
    // converter's.
    const auto frameOf = [&](const QString &text, const ClockTime::Reading &time) -> std::optional<qint32> {
        if (rules.times == TimeForm::Ticks)
            return ClockTime::frameOfDay(time.allParts(), speed, day, time.perSecond);
        // With drop frame, plain labels unless the text drops them.
        TimeCode labels = clock.Clone();
        if (labels.GetDropFrame() && time.mark != u';')
            labels.SetDropFrame(false);
        const qint64 frames = labels.FramesOfText(text.trimmed());
        if (frames >= day)
            return std::nullopt;
        return qint32(frames);
    };
    const auto labelOf = [&clock](qint32 frame) {
        TimeCode at = clock.Clone();
        at.SetFrames(frame);
        return at.GetText();
    };
    // The titles stand as their title-list text, each parsed only when it
    // is asked for: a long list never stands as titles all at once.
    QString list;
    const QString separator = TitleListText::GetSep();
    qsizetype number = 0;
    const auto read = [&](const XmlNode &subtitle, const FaceRuns::Faces &faces) {
        ++number;
        // A line that shows no text is left out: in the title list an empty
        // line would end the title there. The lines around it keep their order; a
        // subtitle of empty lines only keeps one, as the last line of its block.
        QList<Faced> lines;
        QStringList contents; // each line's, without the faces of the whole title
        const QList<Faced> elements = facedElements(subtitle, QStringLiteral("Text"), faces);
        for (const Faced &line : elements) {
            const QString content = lineOf(line.element, line.faces);
            if (showsText(content)) {
                lines << line;
                contents << content;
            }
        }
        // A face around every line is the title's own; one around some lines
        // or inside a line stands as tags in the line.
        FaceRuns::Faces whole = lines.isEmpty() ? FaceRuns::Faces() : lines.first().faces;
        for (const Faced &line : lines)
            whole = {whole.bold && line.faces.bold, whole.italic && line.faces.italic,
                     whole.underline && line.faces.underline};
        QStringList texts;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString content = faceTags(whole, lines[i].faces) + contents[i] + faceTags(lines[i].faces, whole);
            texts << (rules.trimLines ? trimmedLine(content) : content);
        }
        if (texts.isEmpty() && !elements.isEmpty())
            texts << QString();
        const QString timeIn = attributeOf(subtitle, QStringLiteral("TimeIn"));
        const QString timeOut = attributeOf(subtitle, QStringLiteral("TimeOut"));
        // A time not of the form's shape is named before one past the day,
        // the in point's before the out's.
        const std::optional<ClockTime::Reading> readIn = ClockTime::read(timeIn, shape);
        const std::optional<ClockTime::Reading> readOut = ClockTime::read(timeOut, shape);
        const std::optional<qint32> in = readIn && readOut ? frameOf(timeIn, *readIn) : std::nullopt;
        const std::optional<qint32> out = in ? frameOf(timeOut, *readOut) : std::nullopt;
        if (!out) {
            const QString &unreadable = !readIn ? timeIn : !readOut ? timeOut : !in ? timeIn : timeOut;
            unreadabletimes.append({number, texts.value(0), unreadable});
            return;
        }
        // A title that ends before it begins is kept as the file gives it;
        // the import tells it, and a time that ran on.
        for (const auto &[reading, text] : {std::pair(*readIn, timeIn.trimmed()), std::pair(*readOut, timeOut.trimmed())}) {
            if (reading.partsRanOn && rules.times == TimeForm::Ticks)
                runontimes.note({.field = RunOnTimes::Field::Ticks, .title = number, .line = texts.value(0),
                                 .time = text, .labels = ticksPerSecond});
            runontimes.note(reading, number, texts.value(0), text);
        }
        OneTitle title(style);
        title.SetInOut(labelOf(*in), labelOf(*out));
        title.SetItemFilename(Text::leadingInt(attributeOf(subtitle, QStringLiteral("SpotNumber"))), false);
        QStringList words = faceWords(whole);
        if (!lines.isEmpty())
            words.prepend(attributeOf(lines.first().element, QStringLiteral("HAlign")));
        words.removeAll(QString());
        if (!words.isEmpty())
            title.AddLine(QStringLiteral("/style ") + words.join(u' '));
        for (const QString &text : texts)
            title.AddTextLine(text);
        if (!list.isEmpty())
            list += separator;
        list += title.source;
    };

    // Read as a stream, each "Subtitle" element's tree let go once its title
    // is taken: a long file never stands as a tree. Faces come from every
    // "Font" around a line: around the subtitles, a subtitle, its lines or
    // inside a line.
    QString rootName;
    const auto take = [&](const XmlNode &element, const Xml::Around &around) {
        if (around.isEmpty())
            rootName = element.name();
        return !around.isEmpty() && isElementNamed(around.first(), rules.root)
               && isElementNamed(element, QStringLiteral("Subtitle"));
    };
    const auto taken = [&](const XmlNode &subtitle, const Xml::Around &around) {
        FaceRuns::Faces faces;
        for (qsizetype i = 1; i < around.size(); ++i)
            if (isElementNamed(around[i], QStringLiteral("Font")))
                faces = facesUnder(around[i], faces);
        read(subtitle, faces);
    };
    XmlParseError error;
    if (!Xml::parseElements(source, take, taken, &error)) {
        unreadabletimes.clear();
        runontimes.clear();
        throw ExportError(Labels::text("notwellformedxml", "This is not well-formed XML (line ^1, column ^2: ^3)",
                                       {QString::number(error.line), QString::number(error.column), error.message}));
    }
    // Subtitles are taken only below the right root: a wrong one took none.
    if (!Text::equalsIgnoreCase(localName(rootName), rules.root))
        throw ExportError(Labels::text("wrongrootelement", "This is not a ^1 document: its root element is \"^2\"",
                                       {rules.root, rootName}));
    titles = TitleSequence::ofText(std::exchange(list, QString()), style);
}
