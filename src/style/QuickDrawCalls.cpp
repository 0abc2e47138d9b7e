#include "style/QuickDrawCalls.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

#include <QFontMetricsF>
#include <QPainter>

namespace QuickDrawCalls {

namespace {

const QString separator = QStringLiteral("<#>");

struct Face {
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // Returns true when the token was one of the six tags.
    bool apply(const QString &token)
    {
        const QStringList &all = tags();
        if (token == all[0]) bold = true;
        else if (token == all[1]) bold = false;
        else if (token == all[2]) italic = true;
        else if (token == all[3]) italic = false;
        else if (token == all[4]) underline = true;
        else if (token == all[5]) underline = false;
        else return false;
        return true;
    }
};

// The part of the context whose tags are in force where the line starts.
// The context is line 1 directly followed by line 2: a line that starts the
// context is line 1 and starts from the surface's faces; a line that ends it
// is line 2 and starts with whatever line 1 left open. Any other line (a part
// of a text being wrapped) starts after the context's first occurrence of it.
QString contextBefore(const QString &line, const QString &context)
{
    if (line.isEmpty() || Text::startsWithIgnoreCase(context, line))
        return {};
    if (Text::endsWithIgnoreCase(context, line))
        return context.left(context.size() - line.size());
    const int at = Text::indexOfIgnoreCase(context, line);
    return at > 1 ? Text::left(context, at - 1) : QString();
}

// The characters (code points) of a run, each as its own string.
QStringList characters(const QString &run)
{
    QStringList result;
    for (qsizetype i = 0; i < run.size(); ++i) {
        const qsizetype n = (run[i].isHighSurrogate() && i + 1 < run.size()
                             && run[i + 1].isLowSurrogate()) ? 2 : 1;
        result.append(run.mid(i, n));
        i += n - 1;
    }
    return result;
}

int textPixelSize(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

} // namespace

const QStringList &tags()
{
    static const QStringList all{QStringLiteral("<b>"), QStringLiteral("</b>"),
                                 QStringLiteral("<i>"), QStringLiteral("</i>"),
                                 QStringLiteral("<u>"), QStringLiteral("</u>")};
    return all;
}

QStringList TokenizeTaggedString(const QString &text)
{
    QString marked = text;
    for (const QString &tag : tags())
        marked = Text::replaceAllIgnoreCase(marked, tag, separator + tag + separator);
    return marked.split(separator, Qt::KeepEmptyParts);
}

int DrawTaggedStringWithSpace(QPainter &surface, const QString &line, int x, int y,
                              double spacing, bool draw, const QString &context)
{
    const QFont saved = surface.font();
    Face face{saved.bold(), saved.italic(), saved.underline()};
    const int penHeight = Numbers::toInt32(std::max(textPixelSize(saved) / 12.0, 1.0));
    const QColor foreColor = surface.pen().color();

    for (const QString &token : TokenizeTaggedString(contextBefore(line, context)))
        face.apply(token);

    QFont font = saved;
    font.setUnderline(false); // underlines are drawn as lines of the pen height
    for (const QString &token : TokenizeTaggedString(line)) {
        if (face.apply(token) || token.isEmpty())
            continue;
        font.setBold(face.bold);
        font.setItalic(face.italic);
        surface.setFont(font);
        const QFontMetricsF metrics(font, surface.device());

        int width = 0;
        if (spacing == 0.0) {
            if (draw)
                surface.drawText(QPointF(x, y), token);
            width = Numbers::toInt32(metrics.horizontalAdvance(token));
        } else {
            const QStringList letters = characters(token);
            int advance = 0;
            for (qsizetype j = 0; j < letters.size(); ++j) {
                if (draw)
                    surface.drawText(QPointF(Numbers::toInt32(x + advance + spacing * double(j)), y),
                                     letters[j]);
                advance = Numbers::toInt32(advance + metrics.horizontalAdvance(letters[j]));
            }
            width = Numbers::toInt32(advance + spacing * double(letters.size() - 1));
        }
        if (draw && face.underline && width > 0)
            surface.fillRect(QRect(x, y + 2 * penHeight, width, penHeight), foreColor);
        x = Numbers::clampToInt32(qint64(x) + width);
    }

    surface.setFont(saved);
    return x;
}

void DrawStringWithSpace(QPainter &surface, const QString &line, int x, int y, double spacing,
                         const QString &context)
{
    DrawTaggedStringWithSpace(surface, line, x, y, spacing, true, context);
}

int StringWidthWithSpace(QPainter &surface, const QString &line, double spacing,
                         const QString &context)
{
    return DrawTaggedStringWithSpace(surface, line, 0, 0, spacing, false, context);
}

} // namespace QuickDrawCalls
