#include "titles/SoftBreaks.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <atomic>
#include <optional>

namespace {

// Read by tests, which bound the work of the cuts.
std::atomic<qsizetype> unitsRead{0};

// Characters between two of which a grapheme cluster always ends, and that
// no rule looks back over: Latin letters, digits, punctuation and spaces.
bool standsAlone(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() < 0x300 && (c.unicode() < 0x7F || c.unicode() > 0x9F);
}

// Whether a regional indicator (half of a flag) begins at text[at].
bool isIndicator(QStringView text, qsizetype at)
{
    return at >= 0 && at + 1 < text.size() && text[at].unicode() == 0xD83C && text[at + 1].unicode() >= 0xDDE6
           && text[at + 1].unicode() <= 0xDDFF;
}

// The grapheme clusters of text[from, to) as the widget reads a paragraph
// beginning at `from`, asked about positions in the text; read only when a
// position is asked about that not two characters that stand alone tell.
class Clusters {
public:
    Clusters(QStringView text, qsizetype from, qsizetype to) : text_(text), from_(from), to_(to) {}

    bool endsAt(qsizetype at)
    {
        if (at > from_ && at < to_ && standsAlone(text_[at - 1]) && standsAlone(text_[at]))
            return true;
        if (!finder_) {
            finder_.emplace(QTextBoundaryFinder::Grapheme, text_.sliced(from_, to_ - from_));
            unitsRead.fetch_add(to_ - from_, std::memory_order_relaxed);
        }
        finder_->setPosition(at - from_);
        return finder_->isAtBoundary();
    }

    // Whether a paragraph may begin at `at`: between clusters, and not with
    // an indicator that the line leaves unpaired where the paragraph, read
    // from that indicator, would pair it with the next. Wants the text read
    // to at + 4.
    bool breaksAt(qsizetype at)
    {
        return endsAt(at) && !(isIndicator(text_, at) && isIndicator(text_, at + 2) && endsAt(at + 2));
    }

private:
    QStringView text_;
    qsizetype from_;
    qsizetype to_;
    std::optional<QTextBoundaryFinder> finder_;
};

} // namespace

qsizetype SoftBreaks::unitsRead()
{
    return ::unitsRead.load(std::memory_order_relaxed);
}

bool SoftBreaks::wrapsAt(QChar c)
{
    if (c == u' ' || c == u'\t')
        return true;
    return c.category() == QChar::Separator_Space && c != QChar::Nbsp && c != QChar(0x2007) && c != QChar(0x202F);
}

bool SoftBreaks::breaksAt(QStringView text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return true;
    if (text[at].isLowSurrogate() && text[at - 1].isHighSurrogate())
        return false;
    // The cluster before, when it began within the reach, begins inside
    // what is read; and a run of indicators pairs from its start, after
    // the character before it, however long the run.
    qsizetype from = std::max<qsizetype>(0, at - 2 * reach);
    if (from > 0 && text[from].isLowSurrogate())
        --from;
    if (isIndicator(text, from)) {
        while (isIndicator(text, from - 2))
            from -= 2;
        if (from > 0)
            from -= from > 1 && text[from - 1].isLowSurrogate() && text[from - 2].isHighSurrogate() ? 2 : 1;
    }
    Clusters clusters(text, from, std::min(text.size(), at + 4));
    if (clusters.breaksAt(at))
        return true;
    // A cluster begun `reach` units before or more is parted anywhere
    // between code points, as cuts() parts it.
    for (qsizetype back = at - 1; back > at - reach; --back) {
        if (back <= 0 || clusters.breaksAt(back))
            return false;
    }
    return true;
}

std::vector<qsizetype> SoftBreaks::cuts(QStringView line, qsizetype most)
{
    std::vector<qsizetype> cuts;
    for (qsizetype from = 0; line.size() - from > most;) {
        const QStringView rest = line.sliced(from);
        // The piece is read from its start, as the widget reads it: a piece
        // begins where the line's clusters do, so they are the line's.
        Clusters clusters(rest, 0, std::min(rest.size(), most + 4));
        const qsizetype half = std::max<qsizetype>(1, most / 2);
        qsizetype cut = most;
        while (cut >= half && !(wrapsAt(rest[cut - 1]) && clusters.breaksAt(cut)))
            --cut;
        if (cut < half) {
            // No place to wrap in the piece's second half: it ends before
            // the cluster at its end when that begins within the reach.
            const qsizetype lowest = std::max<qsizetype>(1, most - reach);
            cut = most;
            while (cut >= lowest && !clusters.breaksAt(cut))
                --cut;
            // A longer cluster is parted between code points.
            if (cut < lowest)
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
