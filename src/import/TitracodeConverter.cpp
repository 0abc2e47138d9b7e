#include "import/TitracodeConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"

namespace {

const QString number = QStringLiteral(".NUM_ST.");
const QString debut = QStringLiteral(".DEBUT_ST.");
const QString fin = QStringLiteral(".FIN_ST.");
const QString texte = QStringLiteral(".TEXTE.");

bool has(const QString &line, const QString &keyword)
{
    return line.contains(keyword, Qt::CaseInsensitive);
}

// What follows the first keyword up to a further one or the end of the line.
QString after(const QString &line, const QString &keyword)
{
    const qsizetype from = line.indexOf(keyword, 0, Qt::CaseInsensitive) + keyword.size();
    const qsizetype next = line.indexOf(keyword, from, Qt::CaseInsensitive);
    return line.mid(from, next < 0 ? -1 : next - from);
}

// A value is the first word after the keyword: blanks before it are no
// part of it, and it ends at the next.
QString value(const QString &line, const QString &keyword)
{
    QString rest = after(line, keyword);
    for (const QString &other : {debut, fin}) {
        if (const qsizetype at = rest.indexOf(other, 0, Qt::CaseInsensitive); at >= 0)
            rest.truncate(at);
    }
    return ReaderContext::words(rest).value(0);
}

// Feet-frames, a dash or a point between them; one that cannot be read or
// is past the day is named as the file writes it, and none at all is a
// point not set.
QString position(cTitle &title, TimeCodeOld &tc, const QString &text)
{
    if (text.isEmpty())
        return ConverterTime::unsetPoint(title, text);
    QString feet = text;
    const qsizetype dash = feet.indexOf(QLatin1Char('-'));
    if (dash >= 0)
        feet[dash] = QLatin1Char('.');
    return ConverterTime::pointOf(title, ConverterTime::fromFeet(tc, feet), text.trimmed());
}

} // namespace

namespace ImportFormats {
extern const ImportFormat titracode; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::titracode = {
    .label = "Titracode",
    .converter = makeConverter<TitracodeConverter>,
};

TitracodeConverter::TitracodeConverter() : cTitlelistConverter(ImportFormats::titracode) {}

void TitracodeConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    const QStringList lines = ReaderContext::lines(text);
    QList<cTitle> &titles = titlelist.titles; // the last one is the current title
    run.Units(lines, qint32(lines.size()), [&](const QString &line) {
        if (has(line, number)) {
            titles.append(cTitle());
            titles.last().eventnr = Text::leadingInt(value(line, number));
        } else if (titles.isEmpty()) {
            // Positions and text before the first title belong to none.
        } else if (has(line, debut) && has(line, fin)) {
            titles.last().start = position(titles.last(), Tc(), value(line, debut));
            titles.last().ende = position(titles.last(), Tc(), value(line, fin));
        } else if (has(line, texte)) {
            titles.last().lines << after(line, texte);
        }
        return true;
    });
    run.Close();
}
