#include "import/FCPXMLConverter.h"

#include "import/ConverterTime.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/Labels.h"
#include "platform/XmlEncoding.h"
#include "timecode/TimeCodeOld.h"

#include <algorithm>

namespace {

// "<?xml" must begin within the first characters.
constexpr qint32 xmlDeclarationReach = 80;

// 1-based position of what in text at or after position from (from 1),
// ignoring case; 0 when absent. The text holds one character per byte.
qint32 find(const QString &text, const QString &what, qint32 from)
{
    return qint32(text.indexOf(what, qMax(from, 1) - 1, Qt::CaseInsensitive)) + 1;
}

// An item's start or end as the format writes it: a frame count in the
// digits 0-9, a fraction after a "." allowed.
bool isFrameCount(QStringView text)
{
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.sliced(point + 1);
    const auto digits = [](QStringView part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    return !whole.isEmpty() && digits(whole) && (point < 0 || (!fraction.isEmpty() && digits(fraction)));
}

} // namespace

namespace ImportFormats {
extern const ImportFormat finalCutProTextEffect; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::finalCutProTextEffect = {
    .label = "FinalCutPro Text Effect XML",
    .converter = makeConverter<FCPXMLConverter>,
    .binary = true,
    .encoding = "UTF-8",
    .xml = true,
};

FCPXMLConverter::FCPXMLConverter() : cTitlelistConverter(ImportFormats::finalCutProTextEffect) {}

bool FCPXMLConverter::GetNextItem(qint32 start, const QString &text, const QString &path, QString &content,
                                  qint32 &position) const
{
    position = start + 1;
    qint32 p = start;
    for (const QString &name : path.split(u'/')) {
        p = find(text, u'<' + name, p);
        if (p == 0)
            return false;
    }
    position = p + 1;
    const qint32 close = find(text, QStringLiteral(">"), p);
    if (close == 0)
        return false;
    position = close;
    const qint32 next = find(text, QStringLiteral("<"), close);
    if (next == 0)
        return false;
    content = text.mid(close, next - close - 1);
    return true;
}

QString FCPXMLConverter::Unescape(const QString &text) const
{
    static const struct {
        const char *entity;
        const char *character;
    } entities[] = {{"&quot;", "\""}, {"&gt;", ">"}, {"&lt;", "<"}, {"&#13;", "\r"}, {"&amp;", "&"}};
    QString unescaped = text;
    for (const auto &e : entities)
        unescaped = Text::replaceAllIgnoreCase(unescaped, QLatin1String(e.entity), QLatin1String(e.character));
    return unescaped;
}

void FCPXMLConverter::DoConvertBinary(const QByteArray &bytes)
{
    // One character per byte: positions count bytes, and the text's own
    // bytes, UTF-8 as the session hands an XML file over, reach the titles
    // unchanged (decoded at the end).
    const QString text = QString::fromLatin1(bytes);
    const qint32 declaration = find(text, QStringLiteral("<?xml"), 1);
    if (declaration == 0 || declaration > xmlDeclarationReach)
        Refuse(Labels::text("notxmldocument", "This is not an XML document"));
    refuseEncodingThatIsNoName(text, declaration);

    QString content = QStringLiteral("01:00:00:00");
    qint32 position = 0;
    GetNextItem(0, text, QStringLiteral("sequence/timecode/string"), content, position);
    TimeCodeOld &tc = Tc();
    // Every title is timed from the sequence's label, read by the rule of
    // labels ("10:00:00:0" is ten hours): one the rule refuses leaves every
    // title untimed, kept with its text and named by it.
    const std::optional<qint32> sequenceLabel = ConverterTime::labelOf(tc, content);
    const std::optional<qint32> sequenceStart =
        sequenceLabel ? std::optional<qint32>(tc.TCtoFrames(*sequenceLabel)) : std::nullopt;
    const QString sequenceText = QString::fromUtf8(content.trimmed().toLatin1());

    qint32 item = 0;
    if (GetNextItem(0, text, QStringLiteral("sequence/media/video"), content, position)
        && GetNextItem(position, text, QStringLiteral("track"), content, position)) {
        item = position + 1;
        qint32 counter = 0;
        while (GetNextItem(item, text, QStringLiteral("generatoritem"), content, item)) {
            cTitle title;
            if (readItem(text, item, sequenceStart, sequenceText, title)) {
                title.eventnr = ++counter;
                titlelist.titles.append(title);
            }
            if (random.generateDouble() * 10 > 9)
                Progress(Numbers::toInt32(qint64(item) * 100.0 / text.size()));
            if (UserCancelled())
                break;
        }
    }
    CreateEDL(documentname.toUpper(), 0, qint32(titlelist.titles.size()) - 1);
}

void FCPXMLConverter::refuseEncodingThatIsNoName(const QString &text, qint32 declaration)
{
    const std::optional<QString> encoding = XmlEncoding::declaredValue(text.toLatin1());
    if (!encoding || XmlEncoding::isEncodingName(*encoding))
        return;
    // Placed as the other XML readers place it: at the declaration's end,
    // a CR LF one line end.
    const qint32 end = find(text, QStringLiteral("?>"), declaration) + 1;
    const QStringView before = QStringView(text).left(end);
    const qsizetype lines = before.count(u'\n') + before.count(u'\r') - before.count(u"\r\n");
    const qsizetype lineStart = std::max(before.lastIndexOf(u'\n'), before.lastIndexOf(u'\r')) + 1;
    Refuse(Labels::text("notwellformedxml", "This is not well-formed XML (line ^1, column ^2: ^3)",
                        {QString::number(lines + 1), QString::number(end - lineStart),
                         QStringLiteral("%1 is an invalid encoding name.").arg(QString::fromUtf8(encoding->toLatin1()))}));
}

bool FCPXMLConverter::readItem(const QString &text, qint32 item, std::optional<qint32> sequenceStart,
                               const QString &sequenceText, cTitle &title)
{
    QString start, end, effect, parameter, value;
    qint32 ignored = 0, effectAt = 0, parameterAt = 0;
    if (!GetNextItem(item, text, QStringLiteral("start"), start, ignored)
        || !GetNextItem(item, text, QStringLiteral("end"), end, ignored)
        || !GetNextItem(item, text, QStringLiteral("effect/effectid"), effect, effectAt)
        || !Text::equalsIgnoreCase(effect, QStringLiteral("Text"))
        || !GetNextItem(effectAt, text, QStringLiteral("parameter/parameterid"), parameter, parameterAt)
        || !Text::equalsIgnoreCase(parameter, QStringLiteral("str"))
        || !GetNextItem(parameterAt, text, QStringLiteral("value"), value, ignored))
        return false;
    if (sequenceStart) {
        title.start = timecodeText(title, start, *sequenceStart);
        title.ende = timecodeText(title, end, *sequenceStart);
    } else {
        ConverterTime::unsetPoint(title, sequenceText);
    }
    for (const QString &piece : Unescape(value).split(u'\r')) {
        // Trimmed after decoding: a UTF-8 sequence may end in the byte of a no-break space.
        const QString line = QString::fromUtf8(piece.toLatin1()).trimmed();
        if (!line.isEmpty())
            title.lines.append(line);
    }
    return true;
}

QString FCPXMLConverter::timecodeText(cTitle &title, const QString &frames, qint32 sequenceStart)
{
    TimeCodeOld &tc = Tc();
    // A frame count is digits (a fraction allowed): an empty one, a sign
    // (-1 marks an edge in a transition, which this reader does not follow)
    // or any other character is a point the item does not set, never 0 or
    // the leading digits: its title is kept untimed, and named.
    const QString written = frames.trimmed();
    if (!isFrameCount(written))
        return ConverterTime::unsetPoint(title, written);
    const double frame = Text::leadingNumber(written) + sequenceStart;
    const qint32 day = ConverterTime::framesInDay(tc);
    if (frame < day)
        return tc.TCtoText(tc.FramesToTC(Numbers::toInt32(frame)));
    // Past the day no label wraps to the next: the title is skipped and
    // named by the label it would have, its hours counted on past 24.
    const qint64 count = qint64(std::min(frame, 1e15));
    const QString label = tc.TCtoText(tc.FramesToTC(qint32(count % day)));
    const qint64 hours = label.left(2).toLongLong() + count / day * 24;
    return ConverterTime::pointOf(title, std::nullopt, QString::number(hours) + label.mid(2));
}
