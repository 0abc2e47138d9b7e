#include "import/SubripConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"

#include <QRegularExpression>

#include <utility>

namespace {

const QString arrow = QStringLiteral("-->");

bool isBlank(const QString &line)
{
    return line.trimmed().isEmpty();
}

// An entry's number alone on its line ("12"; a fraction is dropped later).
bool isNumberLine(const QString &line)
{
    const QString number = line.trimmed();
    if (number.isEmpty() || !number[0].isDigit())
        return false;
    for (const QChar c : number) {
        if (!c.isDigit() && c != u'.')
            return false;
    }
    return true;
}

// An entry begins at a number line followed by a timing line.
bool beginsEntry(const QStringList &lines, qsizetype at)
{
    return at + 1 < lines.size() && isNumberLine(lines[at]) && lines[at + 1].contains(arrow);
}

// The runs of lines between blank lines, however many of those stand in a
// row; a run is cut again where an entry begins inside it.
QList<QStringList> blocksOf(const QStringList &lines)
{
    QList<QStringList> blocks;
    QStringList block;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isBlank(lines[i]) || (beginsEntry(lines, i) && !block.isEmpty())) {
            if (!block.isEmpty())
                blocks << std::exchange(block, QStringList());
            if (isBlank(lines[i]))
                continue;
        }
        block << lines[i];
    }
    if (!block.isEmpty())
        blocks << block;
    return blocks;
}

// A text line with the title list's tags (<i>, <b>, <u> and their ends,
// in lower case) kept and every other tag (<font color=...>, </font>, ...)
// dropped; a "<" that opens no tag stays.
QString withTitleTags(const QString &line)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)\\s*([A-Za-z][^<>]*)>"));
    QString out;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = tag.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(line).mid(from, match.capturedStart() - from);
        const QString name = match.captured(2).trimmed().toLower();
        if (name == u"i" || name == u"b" || name == u"u")
            out += u'<' + match.captured(1) + name + u'>';
        from = match.capturedEnd();
    }
    return out + line.mid(from);
}

} // namespace

SubripConverter::SubripConverter()
{
    label = QStringLiteral("Subrip (.srt)");
}

void SubripConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this, QStringLiteral("1 block was skipped: it does not begin with a number line and a timing line."),
                      QStringLiteral("%1 blocks were skipped: they do not begin with a number line and a timing line."));
    const QList<QStringList> blocks = blocksOf(ReaderContext::lines(text));
    const qint32 last = qint32(blocks.size()) - 1;
    for (qint32 i = 0; i <= last; ++i) {
        const QStringList &lines = blocks[i];
        if (!beginsEntry(lines, 0)) {
            run.Skipped();
        } else if (lines.size() > 2) {
            // An entry without text gives no title.
            cTitle title;
            title.eventnr = Text::leadingInt(lines[0]);
            title.start = ConvertTC(Text::field(lines[1], arrow, 1).trimmed());
            title.ende = ConvertTC(Text::field(lines[1], arrow, 2).trimmed());
            for (qsizetype l = 2; l < lines.size(); ++l)
                title.lines << withTitleTags(lines[l]);
            titlelist.titles.append(title);
        }
        ProgressStep(i, last);
        if (UserCancelled())
            break;
    }
    run.CloseTimed(text);
}

QString SubripConverter::ConvertTC(const QString &time)
{
    // HH:MM:SS, then "," (or ".") and the milliseconds: "5" there is 5 ms.
    static const QRegularExpression mark(QStringLiteral("[,.]"));
    const qsizetype at = time.indexOf(mark);
    const QString clock = at < 0 ? time : time.left(at);
    const double milliseconds = at < 0 ? 0 : Text::leadingNumber(time.mid(at + 1));
    return ConverterTime::fromClock(Tc(), clock, milliseconds, 1000, framerate);
}
