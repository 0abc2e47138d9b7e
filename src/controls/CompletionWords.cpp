#include "controls/CompletionWords.h"

#include "platform/Text.h"

#include <algorithm>
#include <string_view>

namespace {

// Texts in the order of their UTF-16 code units, so that the words that
// begin with a prefix stand together.
std::u16string_view units(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size())};
}

// The text case folded a character at a time, so that a prefix's fold is
// the start of its word's fold; a half of a pair standing alone is kept.
QString folded(const QString &text)
{
    if (!Text::hasSurrogates(text))
        return text.toCaseFolded();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += QChar::fromUcs4(QChar::toCaseFolded(QChar::surrogateToUcs4(text[i], text[i + 1])));
            ++i;
        } else {
            out += text[i].toCaseFolded();
        }
    }
    return out;
}

} // namespace

CompletionWords::CompletionWords() : d_(std::make_shared<const Data>()) {}

CompletionWords::CompletionWords(const QStringList &words)
{
    auto data = std::make_shared<Data>();
    std::vector<Word> &all = data->words;
    all.reserve(size_t(words.size()));
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!words[i].isEmpty())
            all.push_back({folded(words[i]), words[i], qint32(i)});
    }
    // Stable, so that of the places of one word the last stays last.
    std::stable_sort(all.begin(), all.end(),
                     [](const Word &a, const Word &b) { return units(a.folded) < units(b.folded); });
    const auto sameWord = [](const Word &a, const Word &b) { return a.folded == b.folded; };
    const auto kept = std::unique(all.rbegin(), all.rend(), sameWord).base();
    all.erase(all.begin(), kept);
    all.shrink_to_fit();

    data->size = qsizetype(all.size());
    data->latest.resize(size_t(2 * data->size), -1);
    for (qsizetype i = 0; i < data->size; ++i)
        data->latest[size_t(data->size + i)] = qint32(i);
    for (qsizetype n = data->size - 1; n >= 1; --n) {
        const qint32 left = data->latest[size_t(2 * n)], right = data->latest[size_t(2 * n + 1)];
        data->latest[size_t(n)] = all[size_t(left)].place > all[size_t(right)].place ? left : right;
    }
    d_ = std::move(data);
}

bool CompletionWords::isEmpty() const
{
    return d_->words.empty();
}

qsizetype CompletionWords::lowerBound(const QString &key) const
{
    const auto at = std::lower_bound(d_->words.begin(), d_->words.end(), units(key),
                                     [](const Word &word, std::u16string_view key) { return units(word.folded) < key; });
    return at - d_->words.begin();
}

qint32 CompletionWords::latestIn(qsizetype from, qsizetype to) const
{
    qint32 best = -1;
    const auto consider = [this, &best](qsizetype node) {
        const qint32 word = d_->latest[size_t(node)];
        if (best < 0 || d_->words[size_t(word)].place > d_->words[size_t(best)].place)
            best = word;
    };
    for (from += d_->size, to += d_->size; from < to; from /= 2, to /= 2) {
        if (from % 2 == 1)
            consider(from++);
        if (to % 2 == 1)
            consider(--to);
    }
    return best;
}

std::optional<QString> CompletionWords::rest(const QString &prefix) const
{
    if (prefix.isEmpty())
        return std::nullopt;
    const QString key = folded(prefix);
    const qsizetype from = lowerBound(key);
    const auto begins = std::partition_point(d_->words.begin() + from, d_->words.end(),
                                             [&key](const Word &word) { return units(word.folded).starts_with(units(key)); });
    const qsizetype to = begins - d_->words.begin();
    // A prefix ending in the first half of a pair does not begin the words
    // whose next unit is the second half: they stand together too.
    qsizetype splitFrom = to, splitTo = to;
    if (key.back().isHighSurrogate()) {
        splitFrom = std::clamp(lowerBound(key + QChar(0xDC00)), from, to);
        splitTo = std::clamp(lowerBound(key + QChar(0xE000)), splitFrom, to);
    }
    const qint32 before = latestIn(from, splitFrom), after = latestIn(splitTo, to);
    const qint32 best = before < 0 || (after >= 0 && d_->words[size_t(after)].place > d_->words[size_t(before)].place)
        ? after
        : before;
    if (best < 0)
        return std::nullopt;
    // Case folding keeps every character's length in code units, so the
    // prefix is as long in the word as it is typed.
    return d_->words[size_t(best)].last.mid(prefix.size());
}
