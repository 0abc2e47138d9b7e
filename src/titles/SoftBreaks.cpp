#include "titles/SoftBreaks.h"

#include <algorithm>

bool SoftBreaks::wrapsAt(QChar c)
{
    if (c == u' ' || c == u'\t')
        return true;
    return c.category() == QChar::Separator_Space && c != QChar::Nbsp && c != QChar(0x2007) && c != QChar(0x202F);
}

std::vector<qsizetype> SoftBreaks::cuts(QStringView line, qsizetype most)
{
    std::vector<qsizetype> cuts;
    for (qsizetype from = 0; line.size() - from > most;) {
        const qsizetype end = from + most;
        qsizetype cut = end;
        while (cut > from + most / 2 && !wrapsAt(line[cut - 1]))
            --cut;
        if (!wrapsAt(line[cut - 1])) {
            // No place to wrap in the piece's second half: it ends anywhere
            // that parts no character from what belongs to it.
            cut = end;
            while (cut > from + 1 && (line[cut].isLowSurrogate() || line[cut].isMark()))
                --cut;
            if (cut == from + 1)
                cut = end;
        }
        cuts.push_back(cut);
        from = cut;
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
            form += QChar::ParagraphSeparator;
            at_.push_back(start + cut);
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
    for (qsizetype i = 0; i < count(); ++i) {
        const qsizetype at = at_[size_t(i)] + i;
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
    // Break i stands at widget position at_[i] + i, which grows with i.
    qsizetype low = 0, high = count();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (at_[size_t(middle)] + middle < widget)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

qsizetype SoftBreaks::toWidget(qsizetype index) const
{
    return index + (std::upper_bound(at_.begin(), at_.end(), index) - at_.begin());
}

qsizetype SoftBreaks::toText(qsizetype widget) const
{
    return widget - before(widget);
}

bool SoftBreaks::isBreak(qsizetype widget) const
{
    const qsizetype k = before(widget);
    return k < count() && at_[size_t(k)] + k == widget;
}

SoftBreaks::Edit SoftBreaks::follow(qsizetype widget, qsizetype removed, qsizetype added)
{
    const qsizetype first = before(widget);
    const qsizetype gone = before(widget + removed) - first;
    at_.erase(at_.begin() + first, at_.begin() + first + gone);
    const Edit edit{widget - first, removed - gone};
    for (auto at = at_.begin() + first; at != at_.end(); ++at)
        *at += added - edit.removed;
    return edit;
}

void SoftBreaks::add(const std::vector<qsizetype> &indices)
{
    const auto middle = at_.insert(at_.end(), indices.begin(), indices.end());
    std::inplace_merge(at_.begin(), middle, at_.end());
}

void SoftBreaks::remove(qsizetype widget)
{
    if (isBreak(widget))
        at_.erase(at_.begin() + before(widget));
}
