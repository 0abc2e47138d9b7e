/*
 * Remembers which lines of a title are marked, in a single 32-bit word as long as the marks fit
 * there. Otherwise the word holds the flag `apart` and a place in a table shared by the whole
 * program, where the marks lie as a list of any length. Each object owns its place alone: copying
 * makes a new row, moving hands the place over, and destruction gives it back.
 */
#include "import/BlockLineMarks.h"

#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

static_assert(sizeof(BlockLineMarks) == sizeof(quint32), "the marks take the room beside a title's number");

namespace {

using Marks = std::vector<bool>; // by line

// The marks of the titles that keep theirs apart, by place; a place let go
// is taken again first. Titles are read on worker threads: every use locks.
class MarksTable {
public:
    // Never destroyed: a title that outlives the statics still lets go.
    static MarksTable &instance()
    {
        static MarksTable *const table = new MarksTable;
        return *table;
    }

    quint32 add(Marks marks, quint32 limit)
    {
        const std::lock_guard lock(mutex_);
        if (!free_.empty()) {
            const quint32 place = free_.back();
            free_.pop_back();
            rows_[place] = std::move(marks);
            return place;
        }
        // The place shares its word with the flag, so it must stay below the limit, which callers
        // set to the flag itself.
        if (rows_.size() >= limit)
            throw std::length_error("too many titles with lines of their block past their first lines");
        rows_.push_back(std::move(marks));
        return quint32(rows_.size() - 1);
    }

    void remove(quint32 place)
    {
        const std::lock_guard lock(mutex_);
        // Swapping with an empty list gives the memory back, which clear() need not do; the row
        // itself stays, so other places keep their numbers.
        Marks().swap(rows_[place]);
        free_.push_back(place);
    }

    // Runs the given function under the lock and returns its result by value. The function must
    // not call the table again, as the mutex is not recursive.
    template <class Use>
    auto use(quint32 place, Use use)
    {
        const std::lock_guard lock(mutex_);
        return use(rows_[place]);
    }

private:
    std::mutex mutex_;
    std::vector<Marks> rows_;
    std::vector<quint32> free_;
};

} // namespace

BlockLineMarks::BlockLineMarks(const BlockLineMarks &other) : bits_(other.bits_)
{
    if (other.isApart()) {
        MarksTable &table = MarksTable::instance();
        // The row is copied out before add() takes the lock for itself. Sharing the place instead
        // would let two objects free it.
        bits_ = apart | table.add(table.use(other.bits_ & ~apart, [](const Marks &marks) { return marks; }), apart);
    }
}

BlockLineMarks &BlockLineMarks::operator=(const BlockLineMarks &other)
{
    if (this != &other)
        *this = BlockLineMarks(other);
    return *this;
}

BlockLineMarks &BlockLineMarks::operator=(BlockLineMarks &&other) noexcept
{
    if (this != &other) {
        release();
        // The other is left at 0, unmarked and without a place, so its destructor frees nothing.
        bits_ = std::exchange(other.bits_, 0);
    }
    return *this;
}

BlockLineMarks::~BlockLineMarks()
{
    release();
}

void BlockLineMarks::release()
{
    if (isApart())
        MarksTable::instance().remove(bits_ & ~apart);
    bits_ = 0;
}

void BlockLineMarks::setApart()
{
    Marks marks(inlineLines);
    for (qsizetype i = 0; i < inlineLines; ++i)
        marks[size_t(i)] = (bits_ >> i) & 1;
    // The word is replaced only after the table has taken the marks; if add() throws, they remain
    // in the word.
    bits_ = apart | MarksTable::instance().add(std::move(marks), apart);
}

void BlockLineMarks::mark(qsizetype line)
{
    if (!isApart() && line < inlineLines) {
        bits_ |= quint32(1) << line;
        return;
    }
    if (!isApart())
        setApart();
    MarksTable::instance().use(bits_ & ~apart, [line](Marks &marks) {
        // The list grows just to the marked line; lines past its end count as unmarked.
        if (marks.size() <= size_t(line))
            marks.resize(size_t(line) + 1);
        marks[size_t(line)] = true;
    });
}

void BlockLineMarks::shift()
{
    if (!isApart() && !(bits_ & (quint32(1) << (inlineLines - 1)))) {
        bits_ <<= 1;
        return;
    }
    if (!isApart())
        setApart();
    MarksTable::instance().use(bits_ & ~apart, [](Marks &marks) { marks.insert(marks.begin(), false); });
}

bool BlockLineMarks::markedApart(qsizetype line) const
{
    return MarksTable::instance().use(bits_ & ~apart,
                                      [line](const Marks &marks) { return size_t(line) < marks.size() && marks[size_t(line)]; });
}
