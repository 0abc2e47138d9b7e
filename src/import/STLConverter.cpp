#include "import/STLConverter.h"

#include "import/ReaderContext.h"
#include "platform/Text.h"
#include "timecode/TimecodeDigits.h"

namespace {

// Every pair of switches in piece becomes an opening and a closing tag; an
// odd last switch opens without a close.
QString pairSwitches(QString piece, const QString &toggle, const QString &open, const QString &close)
{
    for (qsizetype at = piece.indexOf(toggle, 0, Qt::CaseInsensitive); at >= 0;
         at = piece.indexOf(toggle, 0, Qt::CaseInsensitive)) {
        piece.replace(at, toggle.size(), open);
        const qsizetype next = piece.indexOf(toggle, at + open.size(), Qt::CaseInsensitive);
        if (next >= 0)
            piece.replace(next, toggle.size(), close);
    }
    return piece;
}

// One text line: trimmed, bold switches paired first, then italic, then underline.
QString tagged(const QString &piece)
{
    QString text = pairSwitches(piece.trimmed(), QStringLiteral("^b"), QStringLiteral("<b>"), QStringLiteral("</b>"));
    text = pairSwitches(text, QStringLiteral("^i"), QStringLiteral("<i>"), QStringLiteral("</i>"));
    return pairSwitches(text, QStringLiteral("^u"), QStringLiteral("<u>"), QStringLiteral("</u>")).trimmed();
}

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

STLConverter::STLConverter()
{
    label = QStringLiteral("STL Text");
}

void STLConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this, {"stlskippedone", "1 line was skipped: it holds no in and out times.",
                              "stlskippedmany", "^1 lines were skipped: they hold no in and out times."});
    endline = GuessSeparator(text);
    const QStringList lines = ReaderContext::split(text, endline);
    qint32 count = 0;
    run.Units(lines, qint32(lines.size()), [&](const QString &line) {
        // Settings and comments count only at the very start of a line.
        if (line.isEmpty() || line.startsWith(QLatin1Char('$')) || line.startsWith(QStringLiteral("//")))
            return true;
        const Fields fields = cut(line);
        const QString in = fields.in.trimmed();
        const QString out = fields.out.trimmed();
        if (!TimecodeDigits::isTimecodeForm(in) || !TimecodeDigits::isTimecodeForm(out)) {
            if (!line.trimmed().isEmpty())
                run.Skipped();
            return true;
        }
        cTitle title;
        title.eventnr = ++count;
        title.start = in;
        title.ende = out;
        for (const QString &piece : ReaderContext::split(fields.text, QStringLiteral("|")))
            title.lines << tagged(piece);
        titlelist.titles.append(title);
        return true;
    });
    run.CloseTimed(text);
}
