#include "import/ConvertedTitles.h"

#include "platform/Text.h"
#include "titles/OneTitle.h"
#include "titles/TitleBlock.h"
#include "titles/TitleListText.h"

#include <algorithm>
#include <utility>

namespace {

// No line end and nothing ConverterText::withoutControls would drop.
bool keptAsItStands(QStringView text)
{
    return std::none_of(text.utf16(), text.utf16() + text.size(), [](char16_t u) {
        // Printable ASCII, nearly every character, decided by one comparison.
        if (unsigned(u - 0x20) < 0x5F)
            return false;
        return u < 0x20 ? u != u'\t' : unsigned(u - 0x7F) <= 0x20;
    });
}

// A point of the "/tc" line that reads back as its second or third word.
bool isOneWord(const QString &point)
{
    return !point.contains(u' ') && keptAsItStands(point);
}

bool hasTiming(const cTitle &title)
{
    // As cTitle::dump writes the "/tc" line.
    return !title.start.isEmpty() && !title.ende.isEmpty();
}

// Whether the title's block reads back as its parts (see of()).
bool readsBackAsItsParts(const cTitle &title)
{
    bool blank = true;
    if (title.eventnr >= 0) {
        blank = false;
        if (!keptAsItStands(title.realfilename.isEmpty() ? title.eventsuffix : title.realfilename))
            return false;
    }
    if (hasTiming(title)) {
        blank = false;
        if (!isOneWord(title.start) || !isOneWord(title.ende))
            return false;
    }
    for (const QString &line : title.lines) {
        if (line.isEmpty() || !keptAsItStands(line) || !TitleBlock::readTextLineAsItStands(line))
            return false;
        blank = blank && TitleListText::isBlankBlock(line);
    }
    return !blank;
}

} // namespace

ConvertedTitles::Packer::Packer() : titles_(std::make_shared<ConvertedTitles>()) {}

void ConvertedTitles::Packer::take(cTitleList &list)
{
    for (cTitle &title : list.titles) {
        readBack_ = readBack_ && readsBackAsItsParts(title);
        titles_->append(title);
        title = cTitle();
    }
    list.titles.clear();
}

std::shared_ptr<const ConvertedTitles> ConvertedTitles::Packer::titles()
{
    if (!readBack_)
        return nullptr;
    return std::exchange(titles_, nullptr);
}

QString ConvertedTitles::Packer::text() const
{
    return titles_->text();
}

void ConvertedTitles::append(const cTitle &title)
{
    // A piece holds many blocks; a block longer than a piece has one of its own.
    constexpr qsizetype pieceSize = 1 << 17;
    const qsizetype size = title.dumpSize(true);
    if (blocks_.empty() || blocks_.back().size() + size > blocks_.back().capacity()) {
        blocks_.emplace_back();
        blocks_.back().reserve(std::max(size, pieceSize));
    }
    QString &piece = blocks_.back();
    Entry entry{qint32(blocks_.size() - 1), qint32(piece.size()), qint32(size), 0, 0, -1, -1, -1};
    // The block is its command lines, then its text lines: the command
    // lines are its comment, the text lines joined its text.
    qsizetype written = 0;
    for (qsizetype i = 0; i < title.lines.size(); ++i) {
        if (title.writesLine(i)) {
            entry.text += qint32(title.lines[i].size());
            ++written;
        }
    }
    entry.text += qint32(std::max<qsizetype>(written - 1, 0));
    entry.comment = title.lines.isEmpty() ? entry.size : std::max(entry.size - entry.text - 1, 0);
    if (title.eventnr >= 0)
        entry.name = qint32(title.numberedNameSize());
    if (hasTiming(title)) {
        entry.start = qint32(title.start.size());
        entry.ende = qint32(title.ende.size());
    }
    piece.resize(entry.at + size);
    title.dumpInto(piece.data() + entry.at, true);
    characters_ += size;
    entries_.push_back(entry);
}

QStringView ConvertedTitles::blockOf(const Entry &entry) const
{
    return QStringView(blocks_[size_t(entry.piece)]).sliced(entry.at, entry.size);
}

std::shared_ptr<OneTitle> ConvertedTitles::title(qsizetype index, const std::shared_ptr<Subtitle> &style,
                                                 const TitleListOperations::TitleFiles &files) const
{
    const Entry &entry = entries_[size_t(index)];
    const QString block = blockOf(entry).toString();
    const QStringView parts(block);
    TitleBlock::Content content;
    content.comment = block.left(entry.comment);
    const QString whole = block.right(entry.text);
    content.text = TitleBlock::cutText(whole);
    content.cut = content.text.size() < whole.size();
    if (entry.name >= 0) {
        // The block's "/file" line names the picture by name.
        content.hasFileLine = true;
        content.filename = TitleBlock::fileNameFrom(parts.sliced(afterFile, entry.name).toString());
    }
    content.timing = timingOf(parts, entry);
    return TitleListOperations::titleOf(block, content, qint32(index + 1), style, files);
}

QString ConvertedTitles::block(qsizetype index) const
{
    const Entry &entry = entries_[size_t(index)];
    return blockOf(entry).toString();
}

TitleBlock::Timing ConvertedTitles::timing(qsizetype index) const
{
    const Entry &entry = entries_[size_t(index)];
    return timingOf(blockOf(entry), entry);
}

TitleBlock::Timing ConvertedTitles::timingOf(QStringView block, const Entry &entry)
{
    if (entry.start < 0)
        return {};
    // The "/tc" line follows the "/file" line, when there is one.
    const qsizetype start = (entry.name >= 0 ? afterFile + entry.name + 1 : 0) + 4; // "/tc "
    return {block.sliced(start, entry.start).toString(), block.sliced(start + entry.start + 1, entry.ende).toString()};
}

QString ConvertedTitles::text() const
{
    // The blocks with an empty line between two.
    QString text(characters_ + 2 * std::max<qsizetype>(size() - 1, 0), Qt::Uninitialized);
    QChar *to = text.data();
    for (const Entry &entry : entries_) {
        if (&entry != &entries_.front())
            to = std::fill_n(to, 2, u'\r');
        const QStringView block = blockOf(entry);
        to = std::copy(block.begin(), block.end(), to);
    }
    return text;
}
