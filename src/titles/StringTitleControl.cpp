/*
 * Edits a title list held as a plain string. Each edit updates text and selection before notifying
 * the editor, which reads both back during the call. Selection offsets count characters, while the
 * string is cut by UTF-16 index, so edits at the selection convert first. Changed spans gather
 * until taken.
 */
#include "titles/StringTitleControl.h"

#include "platform/Text.h"
#include "titles/TitleListEditor.h"

#include <algorithm>
#include <utility>

void StringTitleControl::setText(const QString &text)
{
    text_ = text;
    changed_ = ChangedSpan::everywhere();
    start_ = 0;
    length_ = 0;
    textChanged(true);
}

void StringTitleControl::setSelection(int start, int length)
{
    const int total = Text::length(text_);
    const int s = std::clamp(start, 0, total);
    // Limited to what follows the start: of 10 characters, start 8 and length 5 select 2.
    const int l = std::clamp(length, 0, total - s);
    if (s == start_ && l == length_)
        return;
    start_ = s;
    length_ = l;
    if (editor_)
        editor_->Event_SelChange();
}

void StringTitleControl::replaceSelection(const QString &text)
{
    // As a key arrives at the widget: the editor is told what it types over.
    if (editor_ && length_ > 0) {
        // The editor notes the selected range for undo before it runs the edit.
        editor_->typeOverSelection([&] { replaceSelected(text); });
        return;
    }
    replaceSelected(text);
}

void StringTitleControl::replaceSelected(const QString &text)
{
    const int from = Text::utf16Index(text_, start_);
    const int to = Text::utf16Index(text_, start_ + length_);
    // Takes the size from before the replacement, so it must come first.
    changed_.add(ChangedSpan::edit(from, to - from, text_.size()));
    text_.replace(from, to - from, text);
    const bool moved = length_ > 0 || !text.isEmpty();
    start_ += Text::length(text);
    length_ = 0;
    textChanged(moved);
}

void StringTitleControl::replaceRange(qsizetype position, qsizetype removed, const QString &text)
{
    changed_.add(ChangedSpan::edit(position, removed, text_.size()));
    text_.replace(position, removed, text);
    const int total = Text::length(text_);
    const int start = std::exchange(start_, std::min(start_, total));
    // Uses the start clipped above: 6 and 3 in a text cut to 8 characters become 6 and 2.
    const int length = std::exchange(length_, std::min(length_, total - start_));
    textChanged(start_ != start || length_ != length);
}

ChangedSpan StringTitleControl::takeChanged()
{
    return std::exchange(changed_, ChangedSpan::none());
}

int StringTitleControl::lineAt(int position) const
{
    return int(text_.left(Text::utf16Index(text_, position)).count(u'\r'));
}

int StringTitleControl::positionAt(int, int) const
{
    return start_;
}

void StringTitleControl::textChanged(bool selectionMoved)
{
    if (!editor_)
        return;
    // Text first: this rebuilds the title tables that the selection handling reads.
    editor_->Event_TextChange();
    if (selectionMoved)
        editor_->Event_SelChange();
}
