#pragma once

#include <QTextBlock>
#include <QTextBlockUserData>

#include <memory>

// What the title-list editor keeps with a block of its widget, as the
// block's user data. Qt keeps that with the block's start: a block split in
// two keeps it in its first part, the second starting without; two blocks
// joined keep the first's (but the second's when the first is empty, which
// PlainTextControl puts right). So whether a block continues the line
// before it (a piece of a long line, after the first) stays true through
// every edit that leaves the block's start where it was, and a block that a
// line end typed or pasted begins continues nothing.
class BlockRecord : public QTextBlockUserData {
public:
    static bool continues(const QTextBlock &block);
    static void setContinues(const QTextBlock &block, bool continues);

    // What the layout keeps of a block; it goes with the block.
    static QTextBlockUserData *layoutData(const QTextBlock &block);
    static void setLayoutData(const QTextBlock &block, std::unique_ptr<QTextBlockUserData> data);

private:
    // The block's record, made when it has none.
    static BlockRecord &of(const QTextBlock &block);

    bool continues_ = false;
    std::unique_ptr<QTextBlockUserData> layout_;
};
