#include "import/SubstationAlphaConverter.h"

#include "import/ConverterTime.h"
#include "import/OverrideFaces.h"
#include "import/ReaderContext.h"
#include "platform/Labels.h"
#include "platform/Text.h"
#include "platform/Value.h"
#include "timecode/ClockTime.h"

#include <QHash>

#include <optional>
#include <utility>

namespace {

// The columns of the latest Format line: names (ignoring case) to indexes.
struct Columns {
    Dictionary index;
    qsizetype last = 0;

    explicit Columns(const QStringList &names)
    {
        for (qsizetype f = 0; f < names.size(); ++f)
            index.setValue(names[f].trimmed(), qint32(f));
        last = names.size() - 1;
    }

    std::optional<qsizetype> find(const QString &name) const
    {
        if (!index.hasKey(name))
            return std::nullopt;
        return index.value(name).toInt32();
    }
};

// The text after the first line-initial "[Events]" (letter case ignored),
// up to the next one, where it stands in text; `at` gets where that line's
// line end begins (-1: the text has none).
QStringView eventsText(QStringView text, const QString &sep, qsizetype &at)
{
    const QString mark = sep + QStringLiteral("[Events]");
    at = text.indexOf(mark, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    const qsizetype from = at + mark.size();
    const qsizetype next = text.indexOf(mark, from, Qt::CaseInsensitive);
    return text.sliced(from, (next < 0 ? text.size() : next) - from);
}

QString withoutLeadingBlanks(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    return text.mid(at);
}

// A line's key (before its first ":") and its comma-separated fields.
struct KeyLine {
    QString key;
    QStringList fields;

    explicit KeyLine(const QString &line)
        : key(Text::field(line, QStringLiteral(":"), 1)),
          fields(Text::fields(withoutLeadingBlanks(line.mid(key.size() + 1)), QStringLiteral(",")))
    {
    }
};

// A style's name as Dialogue lines name it: exactly, blanks around aside
// ("*Default", as this program's own scripts name theirs, is no "Default").
QString styleKey(QStringView name)
{
    return name.trimmed().toString();
}

bool isKey(QStringView line, const QString &key)
{
    const qsizetype colon = line.indexOf(u':');
    return (colon < 0 ? line : line.first(colon)).compare(key, Qt::CaseInsensitive) == 0;
}

// H:MM:SS, then "." and the hundredths, counted ("1.5" is 5 hundredths,
// as script players read it), or nothing; minutes and seconds past 59 run
// on, as players count them.
constexpr ClockTime::Shape scriptTimes{.hourDigits = 0, .decimalMarks = {}, .countMarks = u".", .perSecond = 100,
                                       .countWithinSecond = false, .bareMarks = {}, .wholeSeconds = true,
                                       .runsOn = true};

bool isSection(QStringView line)
{
    return line.trimmed().startsWith(u'[');
}

// Whether a Format line follows lines[from] within its section.
bool formatFollows(const QList<QStringView> &lines, qsizetype from)
{
    for (qsizetype at = from + 1; at < lines.size() && !isSection(lines[at]); ++at) {
        if (isKey(lines[at], QStringLiteral("Format")))
            return true;
    }
    return false;
}

// The columns each version's sections have when they name none: the ones
// every writer of the format gives in its Format lines.
const QStringList v4StyleColumns{"Name", "Fontname", "Fontsize", "PrimaryColour", "SecondaryColour",
                                 "TertiaryColour", "BackColour", "Bold", "Italic", "BorderStyle", "Outline",
                                 "Shadow", "Alignment", "MarginL", "MarginR", "MarginV", "AlphaLevel", "Encoding"};
const QStringList v4PlusStyleColumns{"Name", "Fontname", "Fontsize", "PrimaryColour", "SecondaryColour",
                                     "OutlineColour", "BackColour", "Bold", "Italic", "Underline", "StrikeOut",
                                     "ScaleX", "ScaleY", "Spacing", "Angle", "BorderStyle", "Outline", "Shadow",
                                     "Alignment", "MarginL", "MarginR", "MarginV", "Encoding"};
// v4's first column is Marked, v4+'s Layer; neither is read, and the others
// stand alike, so one list reads the events of both.
const QStringList eventColumns{"Marked", "Start", "End", "Style", "Name", "MarginL", "MarginR", "MarginV",
                               "Effect", "Text"};

// The faces of the styles of a script's [V4 Styles] or [V4+ Styles]
// section, each read from the columns its Format line names, or its
// version's standard columns in a section without one: "Bold", "Italic"
// and "Underline" (-1 or 1 on, and a bold weight from 700; v4 has no
// underline). A Style line before the section's Format line is not read. A
// title that names no style takes the faces of the "Default" style; one of
// a style the script does not have is plain.
class StyleTable {
public:
    explicit StyleTable(const QList<QStringView> &lines)
    {
        std::optional<Columns> columns;
        bool inStyles = false;
        for (qsizetype at = 0; at < lines.size(); ++at) {
            const QStringView line = lines[at];
            if (isSection(line)) {
                const QString trimmed = line.trimmed().toString();
                const bool v4 = Text::equalsIgnoreCase(trimmed, QStringLiteral("[V4 Styles]"));
                inStyles = v4 || Text::equalsIgnoreCase(trimmed, QStringLiteral("[V4+ Styles]"));
                columns.reset();
                if (inStyles && !formatFollows(lines, at))
                    columns.emplace(v4 ? v4StyleColumns : v4PlusStyleColumns);
                continue;
            }
            if (!inStyles)
                continue;
            const KeyLine read(line.toString());
            if (Text::equalsIgnoreCase(read.key, QStringLiteral("Format")))
                columns.emplace(read.fields);
            else if (columns && Text::equalsIgnoreCase(read.key, QStringLiteral("Style")))
                add(*columns, read.fields);
        }
    }

    std::optional<OverrideFaces::Faces> named(QStringView name) const
    {
        const auto found = faces_.constFind(styleKey(name));
        return found == faces_.cend() ? std::nullopt : std::optional(*found);
    }

    OverrideFaces::Faces ofTitle(QStringView name) const
    {
        return named(name.trimmed().isEmpty() ? QStringView(u"Default") : name).value_or(OverrideFaces::Faces{});
    }

private:
    void add(const Columns &columns, const QStringList &fields)
    {
        const auto column = [&](const char *name) {
            const std::optional<qsizetype> at = columns.find(QLatin1String(name));
            return at && *at < fields.size() ? Text::leadingInt(fields[*at].trimmed()) : 0;
        };
        const auto name = columns.find(QStringLiteral("Name"));
        if (!name || *name >= fields.size())
            return;
        const qint32 bold = column("Bold");
        faces_.insert(styleKey(fields[*name]), {column("Italic") != 0, bold == -1 || bold == 1 || bold >= 700,
                                                column("Underline") != 0});
    }

    QHash<QString, OverrideFaces::Faces> faces_;
};

// A Dialogue line's fields, one per column: what lies beyond the last column
// belongs to it, commas and all (the text column holds commas). None when
// the line has fewer fields than there are columns.
std::optional<QStringList> columnFields(const QStringList &fields, qsizetype last)
{
    if (fields.size() <= last)
        return std::nullopt;
    QStringList columns = fields.mid(0, last);
    columns << fields.mid(last).join(QLatin1Char(','));
    return columns;
}

// A Dialogue line's text as title lines: "\N" and "\n" break the line, "\h"
// is a blank, the italic, bold and underline codes of override blocks
// become tags and everything else in braces is dropped. An empty text is one
// empty line; the empty lines of breaks in a row are left out.
QStringList titleLines(const QString &text, OverrideFaces faces)
{
    QStringList lines;
    QString line;
    // A "{" after the last "}" opens no block: no search for it.
    const qsizetype lastClose = text.lastIndexOf(u'}');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const qsizetype close = c == u'{' && i < lastClose ? text.indexOf(u'}', i) : -1;
        if (close > i) {
            faces.applyBlock(QStringView(text).mid(i + 1, close - i - 1));
            i = close;
        } else if (c == u'\\' && i + 1 < text.size() && (text[i + 1] == u'N' || text[i + 1] == u'n')) {
            if (!line.isEmpty())
                lines << std::exchange(line, QString()) + faces.close();
            ++i;
        } else if (c == u'\\' && i + 1 < text.size() && text[i + 1] == u'h') {
            line += faces.catchUp() + u' ';
            ++i;
        } else {
            line += faces.catchUp() + c;
        }
    }
    if (!line.isEmpty())
        lines << line + faces.close();
    else if (lines.isEmpty())
        lines << QString();
    return lines;
}

} // namespace

namespace ImportFormats {
extern const ImportFormat substationAlpha; // listed in ImportFormats.cpp
}
namespace ExportFormats {
extern const ExportFormat substationAlpha; // listed in ExportRegistry.cpp
}

constinit const ImportFormat ImportFormats::substationAlpha = {
    .label = "Substation Alpha (.ssa)",
    .converter = makeConverter<SubstationAlphaConverter>,
    .exportRow = &ExportFormats::substationAlpha,
};

SubstationAlphaConverter::SubstationAlphaConverter() : cTitlelistConverter(ImportFormats::substationAlpha) {}

void SubstationAlphaConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this, {"ssaskippedone", "1 Dialogue line was skipped: it does not fit the section's Format line.",
                              "ssaskippedmany",
                              "^1 Dialogue lines were skipped: they do not fit the section's Format line."});
    const QString sep = lineEndCR;
    // The lines stand as views of the text, each made a string of its own
    // only while it is read: a long script is held once.
    QList<QStringView> lines;
    ReaderContext::lines(text, lines);
    const StyleTable styles(lines);
    const OverrideFaces::StyleFaces named = [&styles](QStringView name) { return styles.named(name); };
    qsizetype events = -1;
    ReaderContext::lines(eventsText(text, sep, events), lines);
    // The events' first line is the rest of the "[Events]" line.
    const qint32 firstLine = events < 0 ? 0 : qint32(QStringView(text).first(events).count(u'\r')) + 2;
    const qint32 last = qint32(lines.size()) - 1;
    // Without a Format line the events stand in the standard columns; with
    // one, a Dialogue line before it has none.
    std::optional<Columns> columns;
    if (!formatFollows(lines, -1))
        columns.emplace(eventColumns);
    qint32 dialogues = 0;
    for (qint32 i = 0; i <= last; ++i) {
        if (lines[i].isEmpty())
            continue;
        const QString line = lines[i].toString();
        const auto [key, fields] = KeyLine(line);
        if (Text::equalsIgnoreCase(key, QStringLiteral("Format"))) {
            columns.emplace(fields);
        } else if (Text::equalsIgnoreCase(key, QStringLiteral("Dialogue"))) {
            ++dialogues;
            const std::optional<QStringList> row = columns ? columnFields(fields, columns->last) : std::nullopt;
            if (!columns) {
                run.Skipped(firstLine + i, line,
                            Labels::text("ssabeforeformat", "It stands before the section's Format line."));
            } else if (!row) {
                run.Skipped(firstLine + i, line,
                            Labels::text("ssatoofewfields", "It holds ^1 of the Format line's ^2 columns.",
                                         {QString::number(fields.size()), QString::number(columns->last + 1)}));
            } else {
                cTitle title;
                // Each time read once; one that ran on is told of a title kept.
                struct Time {
                    QStringView text;
                    std::optional<ClockTime::Reading> read;
                };
                const auto timeOf = [&](const char *column, QString &point) -> std::optional<Time> {
                    const auto at = columns->find(QString::fromLatin1(column));
                    if (!at)
                        return std::nullopt;
                    Time time{QStringView((*row)[*at]).trimmed(), ClockTime::read((*row)[*at], scriptTimes)};
                    point = ConverterTime::clockPoint(title, Tc(), time.read, (*row)[*at]);
                    return time;
                };
                const std::optional<Time> startTime = timeOf("Start", title.start);
                const std::optional<Time> endTime = timeOf("End", title.ende);
                const auto name = columns->find(QStringLiteral("Name"));
                if (name && !Text::equalsIgnoreCase((*row)[*name], QStringLiteral("NTP")))
                    title.filename((*row)[*name]);
                title.eventnr = dialogues;
                const auto style = columns->find(QStringLiteral("Style"));
                const OverrideFaces faces(styles.ofTitle(style ? QStringView((*row)[*style]) : QStringView()), named);
                if (const auto column = columns->find(QStringLiteral("Text")))
                    title.lines << titleLines((*row)[*column], faces);
                for (const std::optional<Time> &time : {startTime, endTime}) {
                    if (time && time->read)
                        NoteRunOn(title, *time->read, time->text);
                }
                titlelist.titles.append(std::move(title));
                TitlesSettled();
            }
        }
        ProgressStep(i, last);
        if (UserCancelled())
            break;
    }
    run.Close();
}

std::optional<QString> SubstationAlphaConverter::ConvertTC(const QString &time)
{
    return ConverterTime::fromClock(Tc(), time, scriptTimes);
}
