#include "import/STLConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"
#include "timecode/TimecodeDigits.h"

#include <optional>

namespace {

// The face switches of a title's text ("^B", "^I", "^U", in any letter case)
// as the title list's tags. A face switched on stays on until switched off,
// over the text's lines too; each line closes the faces still on at its
// end and opens them again at the next line's start, so that every line's
// tags are balanced.
class FaceSwitches {
public:
    QString line(const QString &piece)
    {
        const QString text = piece.trimmed();
        QString out;
        for (const Face face : open_)
            out += tag(face, true);
        bool shown = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const std::optional<Face> face = i + 1 < text.size() && text[i] == u'^' ? faceOf(text[i + 1]) : std::nullopt;
            if (!face) {
                out += text[i];
                shown = shown || !text[i].isSpace();
                continue;
            }
            ++i;
            if (const qsizetype at = open_.indexOf(*face); at >= 0) {
                // Faces opened inside this one close with it and open again after it.
                for (qsizetype j = open_.size() - 1; j >= at; --j)
                    out += tag(open_[j], false);
                open_.remove(at);
                for (qsizetype j = at; j < open_.size(); ++j)
                    out += tag(open_[j], true);
            } else {
                open_.append(*face);
                out += tag(*face, true);
            }
        }
        for (qsizetype j = open_.size() - 1; j >= 0; --j)
            out += tag(open_[j], false);
        // A line without text gets no tags of its own.
        return shown ? out.trimmed() : QString();
    }

private:
    enum class Face { Bold, Italic, Underline };

    static std::optional<Face> faceOf(QChar c)
    {
        switch (c.toLower().unicode()) {
        case u'b': return Face::Bold;
        case u'i': return Face::Italic;
        case u'u': return Face::Underline;
        default: return std::nullopt;
        }
    }

    static QString tag(Face face, bool opening)
    {
        static const char letters[] = {'b', 'i', 'u'};
        return (opening ? QStringLiteral("<") : QStringLiteral("</")) + QLatin1Char(letters[int(face)]) + u'>';
    }

    QList<Face> open_;
};

struct Fields {
    QString in;
    QString out;
    QString text;
};

// Tabs, when the line holds one, else commas; further commas stay in the text.
Fields cut(const QString &line)
{
    if (line.contains(QLatin1Char('\t'))) {
        const QStringList tabbed = line.split(QLatin1Char('\t'));
        QString text = tabbed.value(2);
        if (tabbed.size() > 3)
            text += QLatin1Char('|') + tabbed[3];
        return {tabbed[0], tabbed.value(1), text};
    }
    const qsizetype first = line.indexOf(QLatin1Char(','));
    if (first < 0)
        return {line, {}, {}};
    const qsizetype second = line.indexOf(QLatin1Char(','), first + 1);
    if (second < 0)
        return {line.left(first), line.mid(first + 1), {}};
    return {line.left(first), line.mid(first + 1, second - first - 1), line.mid(second + 1)};
}

} // namespace

namespace ImportFormats {
extern const ImportFormat stlText; // listed in ImportFormats.cpp
}
namespace ExportFormats {
extern const ExportFormat stlText; // listed in ExportRegistry.cpp
}

constinit const ImportFormat ImportFormats::stlText = {
    .label = "STL Text",
    .converter = makeConverter<STLConverter>,
    .exportRow = &ExportFormats::stlText,
};

STLConverter::STLConverter() : cTitlelistConverter(ImportFormats::stlText) {}

void STLConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this, {"stlskippedone", "1 line was skipped: it holds no in and out times.",
                              "stlskippedmany", "^1 lines were skipped: they hold no in and out times."});
    const QStringList lines = ReaderContext::lines(text);
    qint32 count = 0;
    qint32 lineNumber = 0;
    run.Units(lines, qint32(lines.size()), [&](const QString &line) {
        ++lineNumber;
        // Settings and comments count only at the very start of a line.
        if (line.isEmpty() || line.startsWith(QLatin1Char('$')) || line.startsWith(QStringLiteral("//")))
            return true;
        const Fields fields = cut(line);
        const QString in = fields.in.trimmed();
        const QString out = fields.out.trimmed();
        if (!TimecodeDigits::isLabelOrNotSet(in) || !TimecodeDigits::isLabelOrNotSet(out)) {
            if (!line.trimmed().isEmpty())
                run.Skipped(lineNumber, line);
            return true;
        }
        cTitle title;
        title.eventnr = ++count;
        title.start = ConverterTime::labelPoint(title, Tc(), in);
        title.ende = ConverterTime::labelPoint(title, Tc(), out);
        FaceSwitches faces;
        for (const QString &piece : ReaderContext::split(fields.text, QStringLiteral("|")))
            title.lines << faces.line(piece);
        titlelist.titles.append(title);
        return true;
    });
    run.CloseTimed(text);
}
