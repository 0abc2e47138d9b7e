#include "titles/SoftBreaks.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Characters between two of which a grapheme cluster always ends, and that
// no rule looks back over: Latin letters, digits, punctuation and spaces.
bool standsAlone(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() < 0x300 && (c.unicode() < 0x7F || c.unicode() > 0x9F);
}

} // namespace

bool SoftBreaks::wrapsAt(QChar c)
{
    if (c == u' ' || c == u'\t')
        return true;
    return c.category() == QChar::Separator_Space && c != QChar::Nbsp && c != QChar(0x2007) && c != QChar(0x202F);
}

bool SoftBreaks::endsCluster(QStringView text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return true;
    if (standsAlone(text[at - 1]) && standsAlone(text[at]))
        return true;
    // What a cluster joins depends on what comes before it, sometimes far
    // (a run of flags pairs from its start): the rules are asked from the
    // last place before where nothing is joined across.
    qsizetype from = at - 1;
    while (from > 0 && !(standsAlone(text[from - 1]) && standsAlone(text[from])))
        --from;
    const qsizetype to = std::min(text.size(), at + 2);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.sliced(from, to - from).toString());
    finder.setPosition(int(at - from));
    return finder.isAtBoundary();
}

std::vector<qsizetype> SoftBreaks::cuts(QStringView line, qsizetype most)
{
    std::vector<qsizetype> cuts;
    for (qsizetype from = 0; line.size() - from > most;) {
        const QStringView rest = line.sliced(from);
        const auto fits = [&](qsizetype cut) { return endsCluster(rest, cut); };
        qsizetype cut = most;
        while (cut > most / 2 && !(wrapsAt(rest[cut - 1]) && fits(cut)))
            --cut;
        if (!(wrapsAt(rest[cut - 1]) && fits(cut))) {
            // No place to wrap in the piece's second half: it ends anywhere
            // that parts no cluster.
            cut = most;
            while (cut > 1 && !fits(cut))
                --cut;
            // A cluster longer than a piece is parted between code points.
            if (cut == 1)
                cut = rest[most].isLowSurrogate() ? most - 1 : most;
        }
        cuts.push_back(from + cut);
        from += cut;
    }
    return cuts;
}

QString SoftBreaks::widgetForm(QStringView text)
{
    at_.clear();
    QString form;
    form.reserve(text.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\r' && text[i] != u'\n')
            continue;
        const QStringView line = text.sliced(start, i - start);
        qsizetype from = 0;
        for (const qsizetype cut : cuts(line)) {
            form += line.sliced(from, cut - from);
            at_.push_back(form.size());
            form += QChar::ParagraphSeparator;
            from = cut;
        }
        form += line.sliced(from);
        if (i < text.size())
            form += QChar::ParagraphSeparator;
        start = i + 1;
    }
    return form;
}

QString SoftBreaks::textOf(QStringView widget) const
{
    if (at_.empty())
        return widget.toString();
    QString text;
    text.reserve(widget.size());
    qsizetype from = 0;
    for (const qsizetype at : at_) {
        if (at >= widget.size())
            break;
        text += widget.sliced(from, at - from);
        from = at + 1;
    }
    text += widget.sliced(std::min(from, widget.size()));
    return text;
}

qsizetype SoftBreaks::before(qsizetype widget) const
{
    return std::lower_bound(at_.begin(), at_.end(), widget) - at_.begin();
}

qsizetype SoftBreaks::toWidget(qsizetype index) const
{
    // Break i stands before text index at_[i] - i, which never falls as i grows.
    qsizetype low = 0, high = count();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (at_[size_t(middle)] - middle <= index)
            low = middle + 1;
        else
            high = middle;
    }
    return index + low;
}

qsizetype SoftBreaks::toText(qsizetype widget) const
{
    return widget - before(widget);
}

bool SoftBreaks::isBreak(qsizetype widget) const
{
    const auto found = std::lower_bound(at_.begin(), at_.end(), widget);
    return found != at_.end() && *found == widget;
}

SoftBreaks::Edit SoftBreaks::follow(qsizetype widget, qsizetype removed, qsizetype added)
{
    const auto first = std::lower_bound(at_.begin(), at_.end(), widget);
    const auto last = std::lower_bound(first, at_.end(), widget + removed);
    const Edit edit{widget - (first - at_.begin()), removed - (last - first)};
    for (auto at = at_.erase(first, last); at != at_.end(); ++at)
        *at += added - removed;
    return edit;
}

void SoftBreaks::add(qsizetype widget)
{
    at_.insert(std::lower_bound(at_.begin(), at_.end(), widget), widget);
}
