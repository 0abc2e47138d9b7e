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

// The code point that ends before text[at], and the one that begins at it.
char32_t pointBefore(QStringView text, qsizetype at)
{
    if (at >= 2 && text[at - 1].isLowSurrogate() && text[at - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[at - 2], text[at - 1]);
    return text[at - 1].unicode();
}

char32_t pointAt(QStringView text, qsizetype at)
{
    if (at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[at], text[at + 1]);
    return text[at].unicode();
}

// Whether a code point is of no script (Common or Inherited: emoji,
// punctuation, marks, joiners), or half of a surrogate pair alone.
bool ofNoScript(char32_t c)
{
    return QChar::script(c) <= QChar::Script_Common;
}

// Where the run of characters of no script just before text[at] begins,
// looked for no further back than `from`; where the one from text[at] on
// ends, no further on than `to`.
qsizetype noScriptFrom(QStringView text, qsizetype at, qsizetype from)
{
    while (at > from && ofNoScript(pointBefore(text, at)))
        at -= QChar::requiresSurrogates(pointBefore(text, at)) ? 2 : 1;
    return at;
}

qsizetype noScriptTo(QStringView text, qsizetype at, qsizetype to)
{
    while (at < to && ofNoScript(pointAt(text, at)))
        at += QChar::requiresSurrogates(pointAt(text, at)) ? 2 : 1;
    return at;
}

// The grapheme clusters of text[from, to) as the widget reads a paragraph
// beginning at `from`, asked about positions in the text; read only when a
// position is asked about that not two characters that stand alone tell.
// But Qt reads characters of no script with the letters beside them, and
// its rules for Devanagari, Tamil, Bengali, Gujarati, Gurmukhi, Malayalam,
// Kannada and Thai part those beside such a letter at every UTF-16 unit:
// between two of them the rules of no script tell, their run read alone.
class Clusters {
public:
    Clusters(QStringView text, qsizetype from, qsizetype to) : text_(text), from_(from), to_(to) {}

    bool endsAt(qsizetype at)
    {
        if (at > from_ && at < to_ && standsAlone(text_[at - 1]) && standsAlone(text_[at]))
            return true;
        return qtEndsAt(at) && !(amidNoScript(at) && !runEndsAt(at));
    }

    // Whether Qt reads a cluster's end at `at` where the rules of no script
    // read none: where its layout's stops part a character or a cluster.
    bool misread(qsizetype at) { return !endsAt(at) && qtEndsAt(at); }

    // Whether a paragraph may begin at `at`: between clusters, and not with
    // an indicator that the line leaves unpaired where the paragraph, read
    // from that indicator, would pair it with the next. Wants the text read
    // to at + 4.
    bool breaksAt(qsizetype at)
    {
        return endsAt(at) && !(isIndicator(text_, at) && isIndicator(text_, at + 2) && endsAt(at + 2));
    }

private:
    bool qtEndsAt(qsizetype at)
    {
        if (!finder_) {
            finder_.emplace(QTextBoundaryFinder::Grapheme, text_.sliced(from_, to_ - from_));
            unitsRead.fetch_add(to_ - from_, std::memory_order_relaxed);
        }
        finder_->setPosition(at - from_);
        return finder_->isAtBoundary();
    }

    bool amidNoScript(qsizetype at) const
    {
        return at > from_ && at < to_ && ofNoScript(pointBefore(text_, at)) && ofNoScript(pointAt(text_, at));
    }

    // Whether a cluster ends at `at` inside a run of characters of no
    // script, the run read alone when a letter stands beside it (Qt reads
    // one without a letter by its own rules).
    bool runEndsAt(qsizetype at)
    {
        if (at <= runFrom_ || at >= runTo_) {
            runFrom_ = noScriptFrom(text_, at, from_);
            runTo_ = noScriptTo(text_, at, to_);
            run_.reset();
            if (runFrom_ > from_ || runTo_ < to_) {
                run_.emplace(QTextBoundaryFinder::Grapheme, text_.sliced(runFrom_, runTo_ - runFrom_));
                unitsRead.fetch_add(runTo_ - runFrom_, std::memory_order_relaxed);
            }
        }
        if (!run_)
            return true;
        run_->setPosition(at - runFrom_);
        return run_->isAtBoundary();
    }

    QStringView text_;
    qsizetype from_;
    qsizetype to_;
    std::optional<QTextBoundaryFinder> finder_;
    // The run of characters of no script last read, and its finder.
    qsizetype runFrom_ = 0;
    qsizetype runTo_ = 0;
    std::optional<QTextBoundaryFinder> run_;
};

// The clusters read around a place, from `back` to `ahead` (the place
// itself, or further out where what stands there tells how Qt reads it):
// from where the cluster before `back` begins when it began within the
// reach, and from the start of a run of indicators, which pairs from its
// start, after the character before it, however long the run; to four units
// after `ahead`.
Clusters around(QStringView text, qsizetype back, qsizetype ahead)
{
    qsizetype from = std::max<qsizetype>(0, back - 2 * SoftBreaks::reach);
    if (from > 0 && text[from].isLowSurrogate())
        --from;
    if (isIndicator(text, from)) {
        while (isIndicator(text, from - 2))
            from -= 2;
        if (from > 0)
            from -= from > 1 && text[from - 1].isLowSurrogate() && text[from - 2].isHighSurrogate() ? 2 : 1;
    }
    return Clusters(text, from, std::min(text.size(), ahead + 4));
}

bool partsPair(QStringView text, qsizetype at)
{
    return text[at].isLowSurrogate() && text[at - 1].isHighSurrogate();
}

// Whether text may be parted before text[at]: at the text's ends, never
// inside a surrogate pair, and where the cluster rule asked says so (a
// piece's start, or a cluster's end); a cluster that begins `reach` units
// before or more is parted anywhere between code points.
bool partsAt(QStringView text, qsizetype at, bool (Clusters::*parts)(qsizetype))
{
    if (at <= 0 || at >= text.size())
        return true;
    if (partsPair(text, at))
        return false;
    Clusters clusters = around(text, at, at);
    if ((clusters.*parts)(at))
        return true;
    for (qsizetype back = at - 1; back > at - SoftBreaks::reach; --back) {
        if (back <= 0 || (clusters.*parts)(back))
            return false;
    }
    return true;
}

// Whether Qt's layout of the paragraph reads a cluster's end before
// paragraph[at] that the rules of no script read inside a character or a
// cluster. It reads a run of characters of no script with the letter before
// it, or at the paragraph's start with the letter after it, however long the
// run: the paragraph is read from before the run's start to after that letter.
bool misreadAt(QStringView paragraph, qsizetype at)
{
    const qsizetype runFrom = noScriptFrom(paragraph, at, 0);
    const qsizetype ahead = runFrom == 0 ? noScriptTo(paragraph, at, paragraph.size()) : at;
    return around(paragraph, runFrom, ahead).misread(at);
}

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
    return partsAt(text, at, &Clusters::breaksAt);
}

qsizetype SoftBreaks::caretStop(QStringView paragraph, qsizetype at, bool forward)
{
    if (at <= 0 || at >= paragraph.size())
        return at;
    if (!partsPair(paragraph, at) && !misreadAt(paragraph, at))
        return at;
    do
        at += forward ? 1 : -1;
    while (!partsAt(paragraph, at, &Clusters::endsAt));
    return at;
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
