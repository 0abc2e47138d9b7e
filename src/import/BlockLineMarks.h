#pragma once

#include <QtGlobal>

#include <utility>

// Which of a converted title's first lines a reader added as lines of the
// block (cTitle::addBlockLine), in the four bytes beside the title's number:
// a long list holds millions of titles, nearly all without such a line past
// their first few. The title keeps the marks of its later lines with its
// other rare fields. A title moved from keeps no marks.
class BlockLineMarks {
public:
    // How many lines the marks hold, from the first.
    static constexpr qsizetype lines = 32;

    BlockLineMarks() = default;
    BlockLineMarks(const BlockLineMarks &) = default;
    BlockLineMarks &operator=(const BlockLineMarks &) = default;
    BlockLineMarks(BlockLineMarks &&other) noexcept : bits_(std::exchange(other.bits_, 0)) {}
    BlockLineMarks &operator=(BlockLineMarks &&other) noexcept
    {
        bits_ = std::exchange(other.bits_, 0);
        return *this;
    }

    // A line below `lines`.
    void mark(qsizetype line) { bits_ |= quint32(1) << line; }
    // Every mark one line on, a line going in before the first; whether the
    // last line's mark moved past them.
    bool shift()
    {
        const bool last = (bits_ >> (lines - 1)) != 0;
        bits_ <<= 1;
        return last;
    }
    bool marked(qsizetype line) const { return line >= 0 && line < lines && ((bits_ >> line) & 1) != 0; }

private:
    quint32 bits_ = 0;
};

static_assert(sizeof(BlockLineMarks) == sizeof(quint32), "the marks take the room beside a title's number");
