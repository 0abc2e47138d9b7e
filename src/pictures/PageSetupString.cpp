/*
 * Converts a page layout to one line of text and back. text() writes size, orientation and margins
 * in points; layout() hands the text to parse(), which gathers the three parts in whatever order
 * they come and builds a layout only when all are present and fit together. Both directions use
 * locale-independent numbers, so a decimal comma cannot clash with the commas between margins.
 */
#include "pictures/PageSetupString.h"

#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>
#include <QStringList>

#include <optional>

namespace {

// Paper larger than this (about 35 m) is no paper.
constexpr double largest = 100000;

QString number(double value)
{
    return QString::number(value, 'g', 10);
}

std::optional<double> measure(const QString &text, double below)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !(value >= 0) || !(value < below))
        return std::nullopt;
    return value;
}

std::optional<QPageLayout> parse(const QString &text)
{
    std::optional<double> width, height;
    std::optional<QPageLayout::Orientation> orientation;
    std::optional<QMarginsF> margins;
    for (const QString &part : text.split(u';')) {
        // Empty text splits into one empty part, which has no equals sign and so ends here; a
        // trailing semicolon has the same effect.
        const qsizetype equals = part.indexOf(u'=');
        if (equals < 0)
            return std::nullopt;
        const QString key = part.left(equals);
        const QString value = part.mid(equals + 1);
        if (key == QLatin1String("size")) {
            const QStringList sides = value.split(u'x');
            if (sides.size() != 2)
                return std::nullopt;
            width = measure(sides[0], largest);
            height = measure(sides[1], largest);
        } else if (key == QLatin1String("orientation")) {
            if (value == QLatin1String("portrait"))
                orientation = QPageLayout::Portrait;
            else if (value == QLatin1String("landscape"))
                orientation = QPageLayout::Landscape;
        } else if (key == QLatin1String("margins")) {
            const QStringList sides = value.split(u',');
            if (sides.size() != 4)
                return std::nullopt;
            std::optional<double> m[4];
            for (int i = 0; i < 4; ++i)
                m[i] = measure(sides[i], largest);
            if (m[0] && m[1] && m[2] && m[3])
                margins = QMarginsF(*m[0], *m[1], *m[2], *m[3]);
        }
    }
    // Values that could not be read in the loop are still unset here; zero passes measure()
    // because margins may be 0, so the sides are checked again.
    if (!width || !height || !orientation || !margins || !(*width > 0) || !(*height > 0))
        return std::nullopt;
    const QPageSize size(QSizeF(*width, *height), QPageSize::Point);
    // The margins must leave some of the page to print on.
    const QSizeF paper = *orientation == QPageLayout::Portrait ? QSizeF(*width, *height)
                                                                : QSizeF(*height, *width);
    // With size 595x842 in landscape the paper is 842 wide, so left and right margins of 300 each
    // pass, where portrait would refuse them.
    if (!(margins->left() + margins->right() < paper.width())
        || !(margins->top() + margins->bottom() < paper.height()))
        return std::nullopt;
    return QPageLayout(size, *orientation, *margins, QPageLayout::Point);
}

} // namespace

QString PageSetupString::text(const QPageLayout &layout)
{
    // This size is the unrotated one; the orientation is written separately, and parse() swaps the
    // sides only to check the margins.
    const QSizeF size = layout.pageSize().size(QPageSize::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    return QStringLiteral("size=%1x%2;orientation=%3;margins=%4,%5,%6,%7")
        .arg(number(size.width()), number(size.height()),
             layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                            : QStringLiteral("portrait"),
             number(margins.left()), number(margins.top()), number(margins.right()),
             number(margins.bottom()));
}

QPageLayout PageSetupString::layout(const QString &text)
{
    return parse(text).value_or(QPageLayout());
}
