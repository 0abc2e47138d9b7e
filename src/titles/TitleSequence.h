#pragma once

#include "titles/TitleBlock.h"
#include "titles/TitleListOperations.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

class OneTitle;
class Subtitle;
class TitleSource;

// The titles an export writes or a reader finds, in order. Made from a
// title-list text it holds only the text and where each title's block
// lies: each title is parsed when asked for and is the caller's alone, so
// a long list never stands in memory as titles all at once. Made from a
// TitleSource it hands out that source's titles the same way, each new.
// Otherwise it holds the titles it was given (a reader's, a test's) and
// hands out those.
class TitleSequence {
public:
    TitleSequence() = default;
    // Holds these titles.
    TitleSequence(QList<std::shared_ptr<OneTitle>> titles) : held_(std::move(titles)) {}
    // The titles of source, made on the style with the files' names.
    TitleSequence(std::shared_ptr<const TitleSource> source, std::shared_ptr<Subtitle> style,
                  TitleListOperations::TitleFiles files = {});

    // The titles of text (line ends made CR), one per non-blank block, each
    // parsed as TitleListOperations::titleOf makes it; a blank block keeps
    // its number.
    static TitleSequence ofText(const QString &text, std::shared_ptr<Subtitle> style,
                                TitleListOperations::TitleFiles files = {});

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    // Title index (from 0): a held title itself, or a new title made from
    // its block or its source on every call.
    std::shared_ptr<OneTitle> operator[](qsizetype index) const;
    std::shared_ptr<OneTitle> last() const { return (*this)[size() - 1]; }
    // Adds a title at the end; titles made from a text or a source are made
    // and held from then on.
    void append(std::shared_ptr<OneTitle> title);
    TitleSequence &operator<<(std::shared_ptr<OneTitle> title);
    void clear();

    // Every title, parsed and held by the list returned.
    QList<std::shared_ptr<OneTitle>> toList() const;
    // The titles' blocks, in order.
    QStringList sources() const;
    // Hands each title's block to visit, in order, without making the
    // titles; the view lasts for its call.
    void forEachSource(const std::function<void(QStringView)> &visit) const;
    // Hands each title's in and out point, as its "/tc" line gives them, to
    // visit, in order, without making the titles or copying their blocks.
    void forEachTiming(const std::function<void(const TitleBlock::Timing &)> &visit) const;

private:
    struct Block {
        qsizetype start;
        qsizetype size;
        qint32 number; // of the block in the text, from 1
    };
    bool fromText() const { return !blocks_.empty(); }
    // Titles are made on request, not held.
    bool made() const { return fromText() || source_; }
    QString blockText(const Block &block) const;

    QList<std::shared_ptr<OneTitle>> held_;
    QString text_;
    std::vector<Block> blocks_;
    std::shared_ptr<const TitleSource> source_;
    std::shared_ptr<Subtitle> style_;
    TitleListOperations::TitleFiles files_;
};
