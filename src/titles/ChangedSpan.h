#pragma once

#include <QString>
#include <QStringView>

#include <limits>

// Where a text may differ from an earlier state of it: the two agree on
// their first `prefix` and their last `suffix` UTF-16 units, whatever lies
// between. Edits widen it; none() says the texts are equal, everywhere()
// that nothing is known.
struct ChangedSpan {
    qsizetype prefix = 0;
    qsizetype suffix = 0;

    static ChangedSpan none()
    {
        constexpr qsizetype all = std::numeric_limits<qsizetype>::max() / 4;
        return {all, all};
    }
    static ChangedSpan everywhere() { return {0, 0}; }
    // An edit of a text `size` units long: `removed` units at `position`
    // replaced by others.
    static ChangedSpan edit(qsizetype position, qsizetype removed, qsizetype size);

    // Takes in the changes made after this span's.
    void add(const ChangedSpan &later);
    bool isNone() const { return *this == none(); }

    // The exact span between the two texts, looked for only inside this one
    // (none() when they are equal).
    ChangedSpan between(QStringView before, QStringView after) const;

    // Makes target equal to source, the two differing only inside the span:
    // the middle is replaced where target is, when there is room.
    void carry(QString &target, QStringView source) const;

    friend bool operator==(const ChangedSpan &, const ChangedSpan &) = default;
};

// Replaces `removed` units at `position` by `inserted` in the text's own
// storage when it has room, otherwise in new storage with room to spare, so
// the edits that follow stay in place.
void replaceWithRoom(QString &text, qsizetype position, qsizetype removed, QStringView inserted);
