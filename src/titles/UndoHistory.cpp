#include "titles/UndoHistory.h"

#include <QChar>

#include <algorithm>
#include <utility>

namespace {

// One character put into a text: where it could have gone in and what it is.
struct TypedCharacter {
    // The unit indexes of the text before at which it gives the same text.
    qsizetype first = 0;
    qsizetype last = 0;
    qsizetype size = 0; // its UTF-16 units
    bool space = false; // a space; otherwise a character of a word
    // It took the place of a selection: a step of its own with the removal,
    // which the rest of its word joins.
    bool overSelection = false;
};

bool isWordCharacter(char32_t c)
{
    return QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'\'' || c == U'\u2019' || c == U'-';
}

// The character when `after` is `before` (which differ inside span) with one
// character of a word or one space put in, in place of a selection or not;
// nothing otherwise.
std::optional<TypedCharacter> typedCharacter(QStringView before, QStringView after, ChangedSpan span)
{
    if (span.isNone())
        return std::nullopt;
    const qsizetype size = after.size() - span.prefix - span.suffix;
    const bool overSelection = span.prefix + span.suffix < before.size();
    if (size < 1 || size > 2)
        return std::nullopt;
    const qsizetype at = span.prefix;
    const QChar unit = after[at];
    char32_t c = unit.unicode();
    if (size == 2) {
        if (!unit.isHighSurrogate() || !after[at + 1].isLowSurrogate())
            return std::nullopt;
        c = QChar::surrogateToUcs4(unit, after[at + 1]);
    } else if (unit.isSurrogate()) {
        return std::nullopt;
    }
    const bool space = c == U' ';
    if (!space && !isWordCharacter(c))
        return std::nullopt;
    qsizetype first = at;
    while (!overSelection && size == 1 && first > 0 && before[first - 1] == unit)
        --first;
    return TypedCharacter{first, at, size, space, overSelection};
}

// The place of the selection a key replaced, when the edit lies inside it
// (span: where the texts truly differ); nothing otherwise.
std::optional<ChangedSpan> placeOf(const UndoHistory::Replaced &replaced, qsizetype size, ChangedSpan span)
{
    const qsizetype kept = size - replaced.position - replaced.removed;
    if (span.isNone() || replaced.removed <= 0 || replaced.position < 0 || kept < 0 || span.prefix < replaced.position
        || span.suffix < kept)
        return std::nullopt;
    return ChangedSpan{replaced.position, kept};
}

} // namespace

void UndoHistory::backupstate(int caret, const QString &currentText, ChangedSpan changed, Join join,
                              const std::optional<Replaced> &replaced)
{
    const ChangedSpan span = changed.between(backtext_, currentText);
    const std::optional<ChangedSpan> place =
        replaced ? placeOf(*replaced, backtext_.size(), span) : std::nullopt;
    if (place)
        caret = replaced->caret;
    const std::optional<TypedCharacter> typed =
        join == Join::TypedWord ? typedCharacter(backtext_, currentText, place.value_or(span)) : std::nullopt;
    // Typed right where the word ends, the character joins the word's state.
    const bool joins = typed && word_ && !typed->overSelection;
    const qsizetype first = joins ? std::max(word_->first, typed->first) : 0;
    const qsizetype last = joins ? std::min(word_->last, typed->last) : -1;
    if (first <= last) {
        // The state keeps the caret of the word's first character, as a
        // step of one character would.
        undostack.rebase(backtext_, currentText, span);
        if (typed->space)
            word_.reset();
        else
            word_ = WordEnd{first + typed->size, last + typed->size};
    } else {
        undostack.push(caret, backtext_, currentText, span, place ? replaced->length : 0);
        if (undostack.size() > maxEntries + 1)
            undostack.dropBottom();
        if (typed && !typed->space)
            word_ = WordEnd{typed->first + typed->size, typed->last + typed->size};
        else
            word_.reset();
    }
    redostack.clear();
    carry(span, currentText);
}

void UndoHistory::carry(const ChangedSpan &span, const QString &text)
{
    span.carry(backtext_, text);
    sinceSaved_.add(span);
}

void UndoHistory::markSaved(const QString &currentText, ChangedSpan changed)
{
    // A copy of its own: sharing the editor's text, it would make the first
    // edit after an open or a save copy the whole list, which in a long one
    // the first keystroke waits for.
    saved_ = QString(currentText.constData(), currentText.size());
    sinceSaved_ = changed.between(backtext_, currentText);
}

bool UndoHistory::atSaved(const QString &currentText, ChangedSpan changed)
{
    // Narrowed to what truly differs, so the next call compares nothing twice.
    sinceSaved_ = sinceSaved_.between(saved_, backtext_);
    ChangedSpan span = sinceSaved_;
    span.add(changed.between(backtext_, currentText));
    return span.between(saved_, currentText).isNone();
}

void UndoHistory::resetundo(int caret, const QString &currentText)
{
    undostack.clear();
    backupstate(caret, currentText);
}

void UndoHistory::follow(const QString &currentText, ChangedSpan changed)
{
    const ChangedSpan span = changed.between(backtext_, currentText);
    if (span.isNone())
        return;
    undostack.rebase(backtext_, currentText, span);
    redostack.rebase(backtext_, currentText, span);
    carry(span, currentText);
    word_.reset();
}

bool UndoHistory::differs(const QString &currentText, ChangedSpan changed) const
{
    return !changed.between(backtext_, currentText).isNone();
}

std::optional<UndoHistory::Restore> UndoHistory::undo(int caret, const QString &currentText, ChangedSpan changed,
                                                      int selected)
{
    if (!canUndo())
        return std::nullopt;
    return step(undostack, redostack, caret, selected, currentText, changed);
}

std::optional<UndoHistory::Restore> UndoHistory::redo(int caret, const QString &currentText, ChangedSpan changed,
                                                      int selected)
{
    if (!canRedo())
        return std::nullopt;
    return step(redostack, undostack, caret, selected, currentText, changed);
}

UndoHistory::Restore UndoHistory::step(UndoStack &from, UndoStack &to, int caret, int selected,
                                       const QString &currentText, ChangedSpan changed)
{
    // The current text, edits not yet recorded included, is the base of both
    // stacks' tops from here; it goes on `to` as the restored state's inverse.
    follow(currentText, changed);
    word_.reset();
    const UndoStack::State state = from.pop();
    UndoStack::State inverse = state.inverse(caret, backtext_);
    inverse.selected = selected;
    to.push(std::move(inverse));
    Restore restore{state.span.isNone() ? 0 : state.span.prefix, state.removedFrom(backtext_), state.middle,
                    state.caret, state.selected};
    sinceSaved_.add(ChangedSpan::edit(restore.position, restore.removed, backtext_.size()));
    state.applyTo(backtext_);
    return restore;
}
