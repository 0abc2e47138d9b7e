#pragma once

#include <QtGlobal>

// Which lines of a converted title a reader added as lines of the block
// (cTitle::addBlockLine), however many lines the title has. A long list
// holds millions of titles, nearly all without such a line past their
// first few: the marks of lines 0 to 30 stand in the four bytes themselves.
// A title with a mark from line 31 on keeps all of its marks apart, in a
// table the four bytes then give the place of, so that no title grows for
// the few that have one. Copies own copies of their marks.
class BlockLineMarks {
public:
    BlockLineMarks() = default;
    BlockLineMarks(const BlockLineMarks &other);
    BlockLineMarks(BlockLineMarks &&other) noexcept : bits_(other.bits_) { other.bits_ = 0; }
    BlockLineMarks &operator=(const BlockLineMarks &other);
    BlockLineMarks &operator=(BlockLineMarks &&other) noexcept;
    ~BlockLineMarks();

    void mark(qsizetype line);
    // Every mark one line on: a line went in before the first.
    void shift();
    bool marked(qsizetype line) const
    {
        return isApart() ? markedApart(line) : line < inlineLines && ((bits_ >> line) & 1);
    }

private:
    static constexpr qsizetype inlineLines = 31;
    static constexpr quint32 apart = quint32(1) << inlineLines; // the rest: the place in the table
    bool isApart() const { return (bits_ & apart) != 0; }
    // Moves the marks into the table.
    void setApart();
    void release();
    bool markedApart(qsizetype line) const;

    quint32 bits_ = 0;
};
