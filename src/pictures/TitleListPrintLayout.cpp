/*
 * Breaks a title list into pages of positioned lines, without drawing anything. The metrics come
 * first, from the printable size; the layout then walks the titles once, carrying a running
 * baseline and one open page. Whether a title still fits is decided before its first line is
 * placed, so a page break never falls inside a title. Finished pages pass through a range filter
 * on their way out.
 */
#include "pictures/TitleListPrintLayout.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int small = 10;
constexpr int large = 12;

int at(qint64 value)
{
    return Numbers::clampToInt32(value);
}

int cut(double value)
{
    return Numbers::toInt32(std::trunc(value));
}

bool holdsMoreThanSpaces(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c != u' '; });
}

} // namespace

TitleListPrintLayout::Metrics TitleListPrintLayout::Metrics::forPage(double width, double height,
                                                                     int lineStep,
                                                                     int smallLineHeight)
{
    Metrics m;
    m.right = cut(width * 0.98);
    m.bottom = cut(height * 0.95);
    m.left = cut(width * 0.07);
    m.top = cut(height * 0.05);
    // A width of 600 gives left 42 and right 588; a third of the 546 between them is 182, so the
    // text starts at 224 and the information column ends 10 points before it, at 214.
    m.column = cut(m.left + (m.right - m.left) / 3.0 - 10);
    m.textx = cut(m.left + (m.right - m.left) / 3.0);
    m.L = lineStep;
    m.T = smallLineHeight;
    return m;
}

QList<TitleListPrintLayout::Page> TitleListPrintLayout::pages(const Metrics &m,
                                                            const QList<Title> &titles,
                                                            const QString &header, int firstPage,
                                                            int lastPage)
{
    const int first = std::max(1, firstPage);
    const int last = lastPage > 0 ? lastPage : std::numeric_limits<int>::max();
    QList<Page> out;
    // Number 0 means that no page is open yet; such a page is never kept.
    Page page;
    // 64-bit baselines: a long list on a tiny page must not overflow.
    qint64 y = qint64(m.bottom) + 1; // the first title starts a page
    const auto keep = [&] {
        if (page.number >= first)
            out.append(page);
    };

    for (const Title &title : titles) {
        const QStringList comment = title.comment.isEmpty()
                                        ? QStringList()
                                        : Text::fields(Text::toCR(title.comment), QStringLiteral("\r"));
        // This is the distance from the title's first baseline to the lowest one reserved for it.
        // With bottom 752, y 740, L 18 and a second line but no comment, 758 is past the bottom
        // and a new page starts.
        const qint64 space = qint64(comment.size()) * m.L + (title.line2.isEmpty() ? 0 : m.L);
        if (m.bottom < y + space) {
            if (page.number > 0) {
                keep();
                if (page.number >= last)
                    return out;
            }
            page = Page{page.number + 1, {}};
            page.lines.append({header + QString::number(page.number), m.left,
                               at(qint64(m.top) + m.L), large, false, false, false, {}});
            // The header's baseline is one step below top, so the first title sits two steps under
            // it.
            y = qint64(m.top) + 3 * qint64(m.L);
        }
        qint64 c = y + 2;
        if (!Text::indexOfIgnoreCase(title.comment, QStringLiteral("/file"))) {
            page.lines.append({QStringLiteral("/file ") + title.filename, m.column, at(y), small,
                               false, true, false, {}});
            c += m.T;
        }
        // A comment of spaces alone prints no lines here, though its lines were counted in space
        // above.
        if (holdsMoreThanSpaces(title.comment)) {
            for (const QString &line : comment) {
                page.lines.append({line, m.column, at(c), small, false, true, false, {}});
                c += m.T;
            }
        }
        const qint64 timing = c;
        page.lines.append({(title.duration + u' ' + title.length + u' ' + title.readingspeed).trimmed(),
                           m.column, at(timing), small, true, true, false, {}});

        page.lines.append({title.line1, m.textx, at(y), large, false, false, true, {}});
        qint64 below = y + m.L;
        if (!title.line2.isEmpty()) {
            page.lines.append({title.line2, m.textx, at(y + m.L), large, false, false, true, title.line1});
            below += m.L;
        }
        // The next title clears whichever column reaches lower. With y 100, L 18, T 12 and only a
        // timing line at 102, the text column gives 118 and the timing 120, so the next title
        // starts at 132.
        y = std::max(below, timing + m.L) + m.T;
    }
    // No break follows the last page, so it is kept here; an empty title list leaves the number at
    // 0 and gives no pages.
    if (page.number > 0)
        keep();
    return out;
}
