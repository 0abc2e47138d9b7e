/*
 * Keeps an ordered run of titles in one of three forms: a source, a text with the offsets of its
 * blocks, or title objects already made. Reading tests for the source first, then for blocks, and
 * falls back to the held list. The first two forms make a new title at each request, while adding
 * a title turns either of them into the held form.
 */
#include "titles/TitleSequence.h"

#include "platform/Text.h"
#include "titles/OneTitle.h"
#include "titles/TitleListText.h"
#include "titles/TitleSource.h"

TitleSequence::TitleSequence(std::shared_ptr<const TitleSource> source, std::shared_ptr<Subtitle> style,
                             TitleListOperations::TitleFiles files)
    : source_(std::move(source)), style_(std::move(style)), files_(std::move(files))
{
}

TitleSequence TitleSequence::ofText(const QString &text, std::shared_ptr<Subtitle> style,
                                    TitleListOperations::TitleFiles files)
{
    TitleSequence sequence;
    sequence.text_ = Text::toCR(text);
    const QList<QStringView> blocks = TitleListText::splitBlockViews(sequence.text_);
    // Offsets from the start of the text are stored instead of views, so they stay valid when the
    // sequence is copied or moved along with its text.
    const QChar *const begin = sequence.text_.constData();
    // With the second of three blocks blank, indexes 0 and 1 carry the numbers 1 and 3. A text of
    // blank blocks only leaves blocks_ empty, so the sequence then behaves as an empty held one.
    for (qsizetype k = 0; k < blocks.size(); ++k) {
        if (!TitleListText::isBlankBlock(blocks[k]))
            sequence.blocks_.push_back({blocks[k].data() - begin, blocks[k].size(), qint32(k + 1)});
    }
    sequence.blocks_.shrink_to_fit();
    sequence.style_ = std::move(style);
    sequence.files_ = std::move(files);
    return sequence;
}

qsizetype TitleSequence::size() const
{
    if (source_)
        return source_->size();
    return fromText() ? qsizetype(blocks_.size()) : held_.size();
}

QString TitleSequence::blockText(const Block &block) const
{
    return text_.mid(block.start, block.size);
}

std::shared_ptr<OneTitle> TitleSequence::operator[](qsizetype index) const
{
    if (source_)
        return source_->title(index, style_, files_);
    if (!fromText())
        return held_[index];
    const Block &block = blocks_[size_t(index)];
    return TitleListOperations::titleOf(blockText(block), block.number, style_, files_);
}

void TitleSequence::append(std::shared_ptr<OneTitle> title)
{
    // The source and the blocks are consulted before held_, so a title appended beside them would
    // never be seen. Assigning the made list replaces the whole object, which drops the text,
    // source, style and files too.
    if (made())
        *this = toList();
    held_.append(std::move(title));
}

TitleSequence &TitleSequence::operator<<(std::shared_ptr<OneTitle> title)
{
    append(std::move(title));
    return *this;
}

void TitleSequence::clear()
{
    *this = TitleSequence();
}

QList<std::shared_ptr<OneTitle>> TitleSequence::toList() const
{
    if (!made())
        return held_;
    QList<std::shared_ptr<OneTitle>> titles;
    titles.reserve(size());
    for (qsizetype index = 0; index < size(); ++index)
        titles << (*this)[index];
    return titles;
}

QStringList TitleSequence::sources() const
{
    QStringList blocks;
    blocks.reserve(size());
    forEachSource([&blocks](QStringView block) { blocks << block.toString(); });
    return blocks;
}

void TitleSequence::forEachSource(const std::function<void(QStringView)> &visit) const
{
    if (source_) {
        // The block comes back by value and lives only until visit returns, so a visitor that
        // keeps the text has to copy it, as sources() does.
        for (qsizetype index = 0; index < source_->size(); ++index)
            visit(source_->block(index));
    } else if (fromText()) {
        for (const Block &block : blocks_)
            visit(QStringView(text_).mid(block.start, block.size));
    } else {
        for (const std::shared_ptr<OneTitle> &title : held_)
            visit(title->source);
    }
}

void TitleSequence::forEachTiming(const std::function<void(const TitleBlock::Timing &)> &visit) const
{
    // A source reads its points without copying its blocks.
    if (source_) {
        for (qsizetype index = 0; index < source_->size(); ++index)
            visit(source_->timing(index));
        // Without this return the source's titles would be visited a second time through
        // forEachSource.
        return;
    }
    forEachSource([&visit](QStringView block) { visit(TitleBlock::timingOf(TitleBlock::lineViews(block))); });
}
