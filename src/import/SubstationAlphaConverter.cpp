#include "import/SubstationAlphaConverter.h"

#include "import/ConverterTime.h"
#include "import/OverrideFaces.h"
#include "import/ReaderContext.h"
#include "platform/NilObjectError.h"
#include "platform/OutOfBoundsError.h"
#include "platform/Text.h"
#include "platform/Value.h"

#include <optional>
#include <string>
#include <utility>

namespace {

// The columns of the latest Format line: names (ignoring case) to indexes.
struct Columns {
    Dictionary index;
    qsizetype last = 0;

    std::optional<qsizetype> find(const QString &name) const
    {
        if (!index.hasKey(name))
            return std::nullopt;
        return index.value(name).toInt32();
    }
};

// The text after the first line-initial "[Events]", up to the next one.
QString eventsText(const QString &text, const QString &sep)
{
    return Text::field(text, sep + QStringLiteral("[Events]"), 2);
}

QString withoutLeadingBlanks(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    return text.mid(at);
}

// A Dialogue line's fields, one per column: what lies beyond the last column
// belongs to it, commas and all (the text column holds commas).
QStringList columnFields(const QStringList &fields, qsizetype last, qint32 dialogue)
{
    if (fields.size() <= last) {
        const std::string what = QStringLiteral("Dialogue line %1 has %2 fields; the Format line names %3 columns")
                                     .arg(dialogue).arg(fields.size()).arg(last + 1).toStdString();
        throw OutOfBoundsError(what.c_str());
    }
    QStringList columns = fields.mid(0, last);
    columns << fields.mid(last).join(QLatin1Char(','));
    return columns;
}

// A Dialogue line's text as title lines: "\N" and "\n" break the line, "\h"
// is a blank, the italic, bold and underline codes of override blocks
// become tags and everything else in braces is dropped. An empty text is one
// empty line; the empty lines of breaks in a row are left out.
QStringList titleLines(const QString &text)
{
    QStringList lines;
    QString line;
    OverrideFaces faces;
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
                lines << std::exchange(line, QString());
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
    else if (!lines.isEmpty())
        lines.last() += faces.close();
    else
        lines << QString();
    return lines;
}

} // namespace

namespace ImportFormats {
extern const ImportFormat substationAlpha; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::substationAlpha = {
    .label = "Substation Alpha (.ssa)",
    .converter = makeConverter<SubstationAlphaConverter>,
};

SubstationAlphaConverter::SubstationAlphaConverter() : cTitlelistConverter(ImportFormats::substationAlpha) {}

void SubstationAlphaConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    const QString sep = lineEndCR;
    const QStringList lines = ReaderContext::lines(eventsText(text, sep));
    const qint32 last = qint32(lines.size()) - 1;
    std::optional<Columns> columns;
    qint32 dialogues = 0;
    for (qint32 i = 0; i <= last; ++i) {
        const QString &line = lines[i];
        if (line.isEmpty())
            continue;
        const QString key = Text::field(line, QStringLiteral(":"), 1);
        const QStringList fields = Text::fields(withoutLeadingBlanks(line.mid(key.size() + 1)),
                                                QStringLiteral(","));
        if (Text::equalsIgnoreCase(key, QStringLiteral("Format"))) {
            columns = Columns();
            for (qsizetype f = 0; f < fields.size(); ++f)
                columns->index.setValue(fields[f].trimmed(), qint32(f));
            columns->last = fields.size() - 1;
        } else if (Text::equalsIgnoreCase(key, QStringLiteral("Dialogue"))) {
            if (!columns)
                throw NilObjectError("a Dialogue line before the Format line");
            const QStringList row = columnFields(fields, columns->last, dialogues + 1);
            cTitle title;
            ++dialogues;
            if (const auto start = columns->find(QStringLiteral("Start")))
                title.start = ConvertTC(row[*start]);
            if (const auto end = columns->find(QStringLiteral("End")))
                title.ende = ConvertTC(row[*end]);
            const auto name = columns->find(QStringLiteral("Name"));
            if (name && !Text::equalsIgnoreCase(row[*name], QStringLiteral("NTP")))
                title.filename(row[*name]);
            title.eventnr = dialogues;
            if (const auto column = columns->find(QStringLiteral("Text")))
                title.lines << titleLines(row[*column]);
            titlelist.titles.append(title);
        }
        ProgressStep(i, last);
        if (UserCancelled())
            break;
    }
    run.Close();
}

QString SubstationAlphaConverter::ConvertTC(const QString &time)
{
    const QString hundredths = Text::field(time, QStringLiteral("."), 2);
    return ConverterTime::fromClock(Tc(), Text::field(time, QStringLiteral("."), 1),
                                    Text::leadingNumber(hundredths), 100);
}
