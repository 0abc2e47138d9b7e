/*
 * Keeps editor state in each block's user data: reads fall back to false or null without creating
 * a record, while writes go through of(), which makes one on first need.
 */
#include "titles/BlockRecord.h"

#include <utility>

BlockRecord &BlockRecord::of(const QTextBlock &block)
{
    auto *record = static_cast<BlockRecord *>(block.userData());
    if (!record) {
        record = new BlockRecord;
        // The copied handle names the same block, which takes ownership of the record.
        QTextBlock(block).setUserData(record);
    }
    return *record;
}

bool BlockRecord::continues(const QTextBlock &block)
{
    const auto *record = static_cast<const BlockRecord *>(block.userData());
    return record && record->continues_;
}

void BlockRecord::setContinues(const QTextBlock &block, bool continues)
{
    // Clearing a block without a record allocates nothing.
    if (continues || block.userData())
        of(block).continues_ = continues;
}

QTextBlockUserData *BlockRecord::layoutData(const QTextBlock &block)
{
    const auto *record = static_cast<const BlockRecord *>(block.userData());
    return record ? record->layout_.get() : nullptr;
}

void BlockRecord::setLayoutData(const QTextBlock &block, std::unique_ptr<QTextBlockUserData> data)
{
    if (data || block.userData())
        of(block).layout_ = std::move(data);
}
