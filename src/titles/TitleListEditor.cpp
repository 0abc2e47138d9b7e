#include "titles/TitleListEditor.h"

#include "platform/Interaction.h"
#include "platform/KeyState.h"
#include "platform/OutOfBoundsError.h"
#include "platform/Guarded.h"
#include "platform/Text.h"
#include "shell/Preferences.h"
#include "style/Subtitle.h"
#include "platform/Labels.h"
#include "timecode/TimeCode.h"
#include "titles/CharacterConversions.h"
#include "titles/EditTitleEvents.h"
#include "titles/OneTitle.h"
#include "titles/TitleBlock.h"
#include "titles/TitleListOperations.h"
#include "titles/TitleListText.h"
#include "titles/TitlePreviewCanvas.h"
#include "titles/TitlePreviewLabel.h"
#include "titles/TitleSplitJoin.h"
#include "titles/TitleTextControl.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Answers every event with its empty value.
EditTitleEvents unhandledEvents;

// The menu items' names in the application's menu bar.
const QString editUndo = QStringLiteral("EditUndo");
const QString editRedo = QStringLiteral("EditRedo");
const QString editSelectAll = QStringLiteral("EditSelectAll");
const QString editSelectTitle = QStringLiteral("EditSelectTitle");

} // namespace

TitleListEditor::TitleListEditor(TitleTextControl &control)
    : control_(control)
{
}

TitleListEditor::~TitleListEditor() = default;

// --- Wiring ------------------------------------------------------------------

void TitleListEditor::Constructor(TitlePreviewCanvas *canvas, TitlePreviewLabel *label,
                                  std::shared_ptr<Subtitle> style, std::shared_ptr<OneTitle> title)
{
    staticn = canvas;
    this->label = label;
    styleRef = std::move(style);
    acttitle = std::move(title);
    preview();
}

void TitleListEditor::Edittitle(TitlePreviewCanvas *canvas, TitlePreviewLabel *label,
                                std::shared_ptr<Subtitle> style, std::shared_ptr<OneTitle> title)
{
    Constructor(canvas, label, std::move(style), std::move(title));
}

void TitleListEditor::setEvents(EditTitleEvents *events)
{
    events_ = events;
}

EditTitleEvents &TitleListEditor::events() const
{
    return events_ ? *events_ : unhandledEvents;
}

// --- Titles and the title map ----------------------------------------------

std::shared_ptr<OneTitle> TitleListEditor::GetTitle(qint32 n) const
{
    auto title = std::make_shared<OneTitle>(styleRef);
    title->SetItemFilename(n, false);
    const bool listed = n >= 1 && n <= titlecount();
    // The block read last (the one typed into) is not cut into lines again.
    const ReadLines *read = listed ? lastRead(n - 1) : nullptr;
    const bool cut = read && !read->lineFeeds;
    title->source = cut ? titlesources[n - 1] : listed ? Text::toCR(titlesources[n - 1]) : QString();
    title->prefix = prefix;
    title->suffix = Suffix();
    title->exportfolder = exportfolder;
    if (cut)
        title->style(styleRef, TitleBlock::read(read->lines));
    else
        title->style(styleRef);
    return title;
}

void TitleListEditor::BuildTitleMap(bool force)
{
    TimeCode timecode = documentTimeCode();
    const FrameReader reader{[&timecode](const QString &text) {
                                 timecode.SetText(text);
                                 return timecode.GetFrames();
                             },
                             timecode.GetFps()};
    // Views into the text: only the blocks that changed are copied, and
    // after an edit only the blocks around it are looked for.
    const QString text = control_.text();
    takeChanges();
    const auto viewsOf = [&](qsizetype first, qsizetype count) {
        QList<QStringView> views;
        views.reserve(count);
        for (qsizetype k = first; k < first + count; ++k)
            views << QStringView(text).mid(blocks_[k].start, blocks_[k].length);
        return views;
    };
    bool rebuilt = false;
    if (force || unsplit_ == ChangedSpan::everywhere()) {
        blocks_ = TitleListText::splitBlockSpans(text);
        rebuilt = refresh(viewsOf(0, blocks_.size()), force, reader);
    } else {
        const TitleListText::BlockSplice splice = TitleListText::resplitBlockSpans(blocks_, text, unsplit_);
        rebuilt = refresh(splice.first, splice.removed, viewsOf(splice.first, splice.added), reader);
    }
    unsplit_ = ChangedSpan::none();
    // The strips draw the reading speeds too: a word typed changes them.
    if (rebuilt || readingSpeedsChanged())
        events().BuildTitleMapEvent();
}

qint32 TitleListEditor::getfirstselectedtitle() const
{
    return firstSelectedTitle(caret());
}

qint32 TitleListEditor::getlastselectedtitle() const
{
    return lastSelectedTitle(caret() + control_.selLength());
}

bool TitleListEditor::titleinselection(qint32 n) const
{
    return titleInSelection(n, caret(), caret() + control_.selLength());
}

QString TitleListEditor::Suffix() const
{
    // The TIFF and PICT extensions are the application's, as they are now.
    const Preferences *installed = Preferences::installed();
    const Preferences &preferences = installed ? *installed : Preferences::pictureDefaults();
    const auto is = [this](const char *name) { return Text::equalsIgnoreCase(psuffix, QLatin1String(name)); };
    if (is("TIFF") || is(".tif") || is(".tiff"))
        return preferences.tiffextension;
    if (is("PICT") || is(".pct") || is(".pict"))
        return preferences.pictextension;
    if (is(".bmp"))
        return QStringLiteral(".bmp");
    if (is(".png"))
        return QStringLiteral(".png");
    return {};
}

void TitleListEditor::Suffix(const QString &exportFormat)
{
    psuffix = exportFormat;
}

// --- Text blocks ------------------------------------------------------------

QString TitleListEditor::GetEOL() const
{
    return TitleListText::GetEOL();
}

QString TitleListEditor::GetSep() const
{
    return TitleListText::GetSep();
}

QStringList TitleListEditor::GetAllSources() const
{
    return TitleListText::splitBlocks(control_.text());
}

void TitleListEditor::FilterControlCharacters()
{
    const int length = control_.length();
    const int oldCaret = caret();
    const bool grew = length >= oldlength + 2;
    oldlength = length;
    if (!grew)
        return;
    const QString filtered = TitleListText::withoutControlCharacters(control_.text());
    if (!changeTextTo(filtered))
        return;
    control_.setSelection(std::max(0, textLength() + oldCaret - length), 0);
}

// --- Undo ---------------------------------------------------------------------

void TitleListEditor::backupstate()
{
    history.backupstate(caret(), control_.text(), unrecorded(), UndoHistory::Join::Never);
    unrecorded_ = ChangedSpan::none();
}

void TitleListEditor::recordEdit(UndoHistory::Join join)
{
    // Recorded after the edit: the state keeps the caret where the edit
    // began, so undo leaves it where the undone text was (at a line's end,
    // not on the next line).
    const QString text = control_.text();
    const ChangedSpan span = unrecorded().between(history.backtext(), text);
    history.backupstate(control_.characterPosition(span.prefix), text, span, join, std::exchange(replaced_, {}));
    unrecorded_ = ChangedSpan::none();
}

void TitleListEditor::recordUnrecorded(UndoHistory::Join join)
{
    if (editUnrecorded())
        recordEdit(join);
}

void TitleListEditor::beginCommand()
{
    recordUnrecorded();
    history.endWord();
}

void TitleListEditor::endCommand()
{
    recordUnrecorded(UndoHistory::Join::Never);
    history.endWord();
}

void TitleListEditor::typingOverSelection()
{
    const int length = control_.selLength();
    if (changeignore || length == 0 || control_.composing())
        return;
    // What the input replaces is told from the text as it stands before it.
    recordUnrecorded();
    const int start = control_.selStart();
    const QString text = control_.text();
    const qsizetype from = Text::utf16Index(text, start);
    replaced_ = UndoHistory::Replaced{from, Text::utf16Index(text, start + length) - from, start, length};
}

void TitleListEditor::typeOverSelection(const std::function<void()> &typing)
{
    typingOverSelection();
    // Gone once the key is done, whether or not it changed the text.
    const struct Done {
        std::optional<UndoHistory::Replaced> &replaced;
        ~Done() { replaced.reset(); }
    } done{replaced_};
    typing();
}

bool TitleListEditor::editUnrecorded()
{
    return !control_.composing() && history.differs(control_.text(), unrecorded());
}

void TitleListEditor::resetundo()
{
    history.resetundo(caret(), control_.text());
    takeChanges();
    unrecorded_ = ChangedSpan::none();
}

void TitleListEditor::undo()
{
    // An edit that left the caret where it was (Delete) is not recorded yet:
    // it is the step Undo takes back, also as the first edit after a reset.
    recordUnrecorded();
    // The copy of the text the history reads is gone before the edit, so
    // the control changes its text in place.
    const std::optional<UndoHistory::Restore> restore =
        history.undo(caret(), control_.text(), unrecorded(), control_.selLength());
    restoreState(restore);
}

void TitleListEditor::redo()
{
    const std::optional<UndoHistory::Restore> restore =
        history.redo(caret(), control_.text(), unrecorded(), control_.selLength());
    restoreState(restore);
}

void TitleListEditor::markSaved()
{
    history.markSaved(control_.text(), unrecorded());
}

bool TitleListEditor::atSavedText()
{
    return history.atSaved(control_.text(), unrecorded());
}

void TitleListEditor::followText()
{
    history.follow(control_.text(), unrecorded());
    unrecorded_ = ChangedSpan::none();
}

void TitleListEditor::takeChanges()
{
    const ChangedSpan changed = control_.takeChanged();
    unrecorded_.add(changed);
    unsplit_.add(changed);
}

ChangedSpan TitleListEditor::unrecorded()
{
    takeChanges();
    return unrecorded_;
}

void TitleListEditor::restoreState(const std::optional<UndoHistory::Restore> &restore)
{
    if (!restore)
        return;
    changeignore = true;
    // Only the part that differs changes: a long list stays laid out.
    const bool edits = restore->removed > 0 || !restore->inserted.isEmpty();
    if (edits)
        control_.replaceRange(restore->position, restore->removed, restore->inserted);
    // The history holds the restored text; it follows the text as the
    // control holds it, which differs at most where the edit went.
    unrecorded_ = ChangedSpan::none();
    followText();
    const int caret = std::min(restore->caret, textLength());
    control_.setSelection(caret, std::min(restore->selected, textLength() - caret));
    // The place that changed shows, wherever the caret went.
    if (edits)
        scrollIntoView(control_.characterPosition(restore->position));
    changeignore = false;
    selectionRestored();
    BuildTitleMap(false);
    preview();
    events().UndoRedoEvent();
}

bool TitleListEditor::changeTextTo(const QString &text)
{
    ChangedSpan changed;
    qsizetype removed = 0;
    {
        // No copy of the text is held while the control changes it.
        const QString current = control_.text();
        changed = ChangedSpan::everywhere().between(current, text);
        removed = current.size() - changed.prefix - changed.suffix;
    }
    if (changed.isNone())
        return false;
    const qsizetype inserted = text.size() - changed.prefix - changed.suffix;
    control_.replaceRange(changed.prefix, removed, text.mid(changed.prefix, inserted));
    return true;
}

void TitleListEditor::enablemenus()
{
    if (history.canUndo() || editUnrecorded())
        events().EnableMenuItem(editUndo);
    if (history.canRedo())
        events().EnableMenuItem(editRedo);
}

void TitleListEditor::replace(qint32 position, const QString &found, const QString &replacement)
{
    beginCommand();
    changeignore = true;
    control_.setSelection(position, Text::length(found));
    control_.replaceSelection(replacement);
    backupstate();
    changeignore = false;
    // The tables follow the replaced text, so whatever reads titles next
    // (a sort, an export) sees the replacement.
    BuildTitleMap(false);
}

// --- Preview and change processing ----------------------------------------

void TitleListEditor::preview()
{
    preview(getfirstselectedtitle());
}

void TitleListEditor::preview(qint32 n)
{
    if (!staticn)
        return;
    acttitle = GetTitle(n);
    preview(acttitle, false);
}

void TitleListEditor::preview(const std::shared_ptr<OneTitle> &title, bool dim)
{
    if (!title)
        return;
    const std::shared_ptr<Subtitle> style = title->style();
    TitlePreviewCanvas::Face face;
    face.bold = style->bold;
    face.italic = style->italic;
    face.underline = style->underline;
    face.textalign = style->halign;
    face.textfont = style->font;
    // The title in the style's colour, as the monitor and the pictures show it.
    face.textcolor = dim ? Color::rgb(128, 128, 128) : style->textc;

    showHeading(*title);
    if (staticn)
        staticn->showTitle(face, title->GetText());
    previewedtitle = title;
}

void TitleListEditor::showHeading(const OneTitle &title)
{
    const QString description = Labels::GetLabel(QStringLiteral("Preview")) + u' ' + title.GetFilename()
                                + QStringLiteral(" DUR: ") + title.DurationString() + QStringLiteral(" LEN: ")
                                + title.LengthString() + QStringLiteral(" RS: ") + title.ReadingSpeedString();
    if (label && label->text() != description)
        label->setText(description);
}

bool TitleListEditor::relabelPreview()
{
    if (!previewedtitle)
        return false;
    showHeading(*previewedtitle);
    return true;
}

void TitleListEditor::TextChangeMethod()
{
    changeignore = true;
    FilterControlCharacters();
    changeignore = false;
    // Recorded at the next selection change, the edit may leave the caret
    // where it was: what was undone goes now, so Redo never replays over it.
    if (history.canRedo() && history.differs(control_.text(), unrecorded()))
        history.dropRedo();
    BuildTitleMap(false);
    try {
        events().TextChangeEvent();
    } catch (const OutOfBoundsError &) {
        Interaction::current().message(outOfBoundsMessage(QStringLiteral("EditTitle.TextChangeMethod")));
    }
}

void TitleListEditor::SelChangeMethod()
{
    if (changeignore)
        return;
    // A composition is recorded with its commit, one step with the selection
    // it replaced.
    if (!control_.composing()) {
        if (history.differs(control_.text(), unrecorded())) {
            recordEdit();
        } else {
            history.endWord(); // the caret moved away from what was typed
            replaced_.reset(); // and from a selection an input method left as it was
        }
    }
    const qint32 t = getfirstselectedtitle();
    preview();
    if (t != lastselstarttitle && acttitle && !acttitle->GetInPoint().isEmpty())
        events().CurrentTC(timecodeOf(acttitle->GetInPoint()), false);
    lastselstarttitle = getfirstselectedtitle();
}

void TitleListEditor::SelectFromTitleNumber(qint32 n)
{
    const bool known = n >= 1 && n <= titletextstarts.size();
    control_.setSelection(known ? titletextstarts[n - 1] : 0, 0);
    lastselstarttitle = n;
}

void TitleListEditor::SelectTitleText()
{
    const qint32 t = getfirstselectedtitle();
    if (t <= 0)
        return;
    const int start = titletextstarts[t - 1];
    const QString text = control_.text();
    // From the character just before the text start (positions from 1 here).
    const int separator = Text::indexOfExact(text, GetSep(), std::max(start, 1));
    const int end = separator > 0 ? separator : Text::length(text);
    control_.setSelection(start, std::max(0, end - start));
}

void TitleListEditor::ScrollToSelection()
{
    scrollIntoView(caret());
}

void TitleListEditor::ShowSelectedTitle()
{
    const qint32 n = getfirstselectedtitle();
    if (n < 1 || n > titlecount()) {
        ScrollToSelection();
        return;
    }
    const int first = control_.lineAt(blockStart(n - 1));
    const int last = control_.lineAt(blockStart(n - 1) + blockLength(n - 1));
    const int line = control_.lineAt(caret());
    const int height = control_.lineHeight() > 0 ? control_.lineHeight() : 15;
    // The lines that show whole, as ScrollToSelection counts them.
    const int visible = std::max(1, int(double(control_.heightPixels() - 16) / double(height)) - 1);
    const int top = control_.topLine();
    if (first >= top && last < top + visible)
        return;
    int wanted = std::max(0, first - 1);
    if (line >= wanted + visible)
        wanted = line - visible + 1;
    control_.setTopLine(std::max(0, wanted));
}

void TitleListEditor::scrollIntoView(int position)
{
    const int line = control_.lineAt(position);
    const int height = control_.lineHeight() > 0 ? control_.lineHeight() : 15;
    const int top = control_.topLine();
    const double visible = double(control_.heightPixels() - 16) / double(height);
    if (line < top || top <= line - visible + 2)
        control_.setTopLine(std::max(0, line - 1));
}

// --- The control's events and the Edit menu ---------------------------------

bool TitleListEditor::Event_MouseDown(int x, int y)
{
    if (events().SyncEnabled() && !KeyState::current().shift())
        control_.setSelection(control_.positionAt(x, y), 0);
    return false;
}

bool TitleListEditor::Event_KeyDown(const QString &key)
{
    if (events().Keydown(key))
        return true;
    gkey = key;
    return false;
}

void TitleListEditor::Event_GotFocus()
{
    if (hasfocus)
        return;
    const TimeCode before = timecodeOf(acttitle ? acttitle->GetInPoint() : QString());
    preview();
    if (getfirstselectedtitle() != lastselstarttitle)
        events().CurrentTC(before, false);
    lastselstarttitle = getfirstselectedtitle();
    hasfocus = true;
    events().GotFocus();
}

void TitleListEditor::Event_LostFocus()
{
    hasfocus = false;
    events().LostFocus();
}

void TitleListEditor::Event_TextChange()
{
    if (!changeignore)
        TextChangeMethod();
}

void TitleListEditor::Event_SelChange()
{
    if (!changeignore)
        SelChangeMethod();
}

void TitleListEditor::Event_EnableMenuItems()
{
    if (!control_.text().isEmpty()) {
        events().EnableMenuItem(editSelectAll);
        events().EnableMenuItem(editSelectTitle);
    }
    enablemenus();
}

bool TitleListEditor::EditUndo_Action()
{
    undo();
    return true;
}

bool TitleListEditor::EditRedo_Action()
{
    redo();
    return true;
}

bool TitleListEditor::EditSelectAll_Action()
{
    control_.setSelection(0, textLength());
    return true;
}

bool TitleListEditor::EditSelectTitle_Action()
{
    SelectTitleText();
    return false;
}

// --- By timecode ---------------------------------------------------------------

qint32 TitleListEditor::titleAt(const TimeCode &timecode) const
{
    const int f = timecode.GetFrames();
    return (f < 0 || f >= lastIndex()) ? 0 : std::abs(titlemap[f]);
}

void TitleListEditor::previewfromtimecode(const TimeCode &timecode)
{
    const int f = timecode.GetFrames();
    const int n = titleAt(timecode);
    if (n == 0) {
        preview(0);
        return;
    }
    if (n > titlecount()) {
        moveCaretFollowingMovie(textLength());
    } else {
        const int start = blockStart(n - 1);
        const int position = caret();
        if (position < start || position > start + blockLength(n - 1))
            moveCaretFollowingMovie(titletextstarts[n - 1]);
    }
    // Drawn after the caret moved, so the preview of the caret's title that
    // the move brings does not replace it.
    preview(GetTitle(n), titlemap[f] < 0);
    ScrollToSelection();
}

void TitleListEditor::SelectFromTimecode(const TimeCode &timecode)
{
    const int a = selectionTitleAt(timecode.GetFrames());
    int target = 0;
    if (a != 0) {
        int limit = 999999;
        if (a + 1 <= titlecount()) {
            target = titletextstarts[a - 1];
            limit = titleselstarts[a];
        } else {
            target = textLength();
        }
        const int position = caret();
        if (position >= target && position < limit)
            target = position;
    }
    moveCaretFollowingMovie(target);
}

void TitleListEditor::moveCaretFollowingMovie(int position)
{
    // The caret's title is known before the caret moves, so the selection
    // change this causes does not ask the movie to move: the movie leads here.
    lastselstarttitle = firstSelectedTitle(position);
    control_.setSelection(position, 0);
    lastselstarttitle = getfirstselectedtitle();
}

std::shared_ptr<OneTitle> TitleListEditor::GetNextTitleFromTimecode(const TimeCode &timecode) const
{
    const std::optional<int> next = nextTitleAt(timecode.GetFrames());
    return next ? GetTitle(*next) : nullptr;
}

TimeCode &TitleListEditor::GetNextCutFromTimeCode(TimeCode &timecode) const
{
    // A map without timed titles has no cut: the timecode stays.
    if (const std::optional<int> cut = nextCut(timecode.GetFrames()))
        timecode.SetFrames(*cut);
    return timecode;
}

TimeCode &TitleListEditor::GetPreviousCutFromTimecode(TimeCode &timecode) const
{
    timecode.SetFrames(previousCut(timecode.GetFrames()));
    return timecode;
}

TimeCode TitleListEditor::GetSelectedTC() const
{
    return timecodeOf(GetTitle(getfirstselectedtitle())->GetInPoint());
}

// --- Whole list ------------------------------------------------------------------

void TitleListEditor::SetSources(const QStringList &blocks, qint32 carettitle)
{
    const int position = TitleListOperations::blockOffset(blocks, carettitle);
    const QString text = TitleListText::joinBlocks(blocks);
    // A list that comes back as it was is no edit: nothing to undo, and the
    // document stays as it was.
    if (text != control_.text()) {
        beginCommand();
        changeignore = true;
        backupstate();
        changeTextTo(text);
        changeignore = false;
        // Tables first, so the selection processing and the preview read the
        // new list.
        TextChangeMethod();
        // The recorded state holds the text from before; the text as shown,
        // filtered, is the base of the next recording, so the next edit is
        // one undo step of its own.
        followText();
    }
    control_.setSelection(position, 0);
    preview();
}

QList<std::shared_ptr<OneTitle>> TitleListEditor::GetAllTitles() const
{
    return TitleListOperations::titlesFromBlocks(titlesources, styleRef, {prefix, Suffix(), exportfolder});
}

void TitleListEditor::SetTitles(const QList<std::shared_ptr<OneTitle>> &titles)
{
    SetSources(TitleListOperations::sourcesOf(titles), -1);
}

void TitleListEditor::SortTitles()
{
    SetSources(TitleListOperations::sortBlocks(titlesources, styleRef), -1);
}

void TitleListEditor::TrimList(const QList<qint32> &titles, const TimeCode &offset)
{
    SetSources(TitleListOperations::trimBlocks(titlesources, titles, offset, styleRef), -1);
    BuildTitleMap(true);
}

void TitleListEditor::ChangeFrameRateList(const QList<qint32> &titles, const QString &sourceRate,
                                          const QString &targetRate, bool constantTime, const QString &reference)
{
    SetSources(TitleListOperations::changeFrameRateBlocks(titlesources, titles, sourceRate, targetRate, constantTime,
                                                          reference, styleRef),
               -1);
}

void TitleListEditor::CleanFlashList(const QList<qint32> &titles)
{
    SetSources(TitleListOperations::cleanFlashBlocks(titlesources, titles, styleRef), -1);
    BuildTitleMap(true);
}

// --- Spotting edits ----------------------------------------------------------------

template <typename Test> int TitleListEditor::findTitle(Test test) const
{
    for (int i = 0; i < titlecount(); ++i) {
        if (test(i))
            return i;
    }
    return -1;
}

void TitleListEditor::InsertWithTimecode(const TimeCode &in, const TimeCode &out)
{
    const std::optional<TimeCode> current = events().GetCurrentTC();
    TimeCode r = current ? current->Clone() : documentTimeCode();
    if (r.GetFrames() >= out.GetFrames())
        r.SetFrames(r.GetFrames() - 1);
    const QString block = QStringLiteral("/tc ") + in.GetText() + u' ' + out.GetText() + GetEOL();
    control_.setSelection(caret(), 0);

    QStringList blocks = titlesources;
    if (blocks.isEmpty()) {
        SetSources({block}, -1);
        // Typing goes under the timecode, as it does in a list of titles.
        control_.setSelection(titletextstarts[0], 0);
        control_.takeFocus();
        return;
    }
    int index = findTitle([&](int i) { return titletcstarts[i] > in.GetFrames(); });
    const bool appended = index < 0;
    if (appended)
        index = int(blocks.size());
    blocks.insert(index, block);
    SetSources(blocks, -1);

    control_.setSelection(titletextstarts[index], 0);
    control_.takeFocus();
    SelectFromTimecode(r);
    events().CurrentTC(r, false);
    if (appended)
        ScrollToSelection();
    SelectFromTimecode(in);
}

void TitleListEditor::UpdateWithTimecode(const TimeCode &in, const TimeCode &out)
{
    const qint32 l = getfirstselectedtitle();
    if (l == 0)
        return;
    if (l > titlecount()) {
        beep();
        return;
    }
    QStringList blocks = titlesources;
    OneTitle title(styleRef);
    title.source = blocks[l - 1];
    title.parse();
    title.SetInOut(in.GetText(), out.GetText());
    blocks[l - 1] = title.source;
    SetSources(blocks, l - 1);
    SelectFromTimecode(in);
    BuildTitleMap(true);
}

void TitleListEditor::SplitFromTimeCode(const TimeCode &timecode, qint32 distance)
{
    const int f = timecode.GetFrames();
    TimeCode after = timecode.Clone();
    after.SetFrames(f + distance);
    const int i = findTitle([&](int k) { return titletcstarts[k] < f && titletcends[k] > f + distance; });
    if (i < 0) {
        beep();
        return;
    }
    const QString text = TitleSplitJoin::fullText(titlesources[i]);
    // With the caret inside the text, past its start, the text is divided at
    // the caret; else (at its start, or in another title while the list
    // follows the movie) by its words or lines, so that neither part is
    // left without text by where the caret happens to stand.
    const int offset = caret() - titletextstarts[i];
    const bool atCaret = offset > 0 && offset <= Text::length(text);
    const int division = atCaret ? offset : TitleSplitJoin::divisionPoint(text);
    const TitleSplitJoin::SplitResult parts =
        TitleSplitJoin::split(titlesources[i], division, timecode.GetText(), after.GetText(), styleRef);

    QStringList blocks = titlesources;
    blocks[i] = parts.second;
    blocks.insert(i, parts.first);
    SetSources(blocks, i + 2);
    events().CurrentTC(after, false);
    SelectFromTimecode(after);
}

void TitleListEditor::JoinFromTimecode(const TimeCode &timecode)
{
    const int f = timecode.GetFrames();
    const int i = findTitle(
        [&](int k) { return k + 1 < titlecount() && titletcstarts[k] <= f && titletcstarts[k + 1] > f; });
    if (i < 0) {
        beep();
        return;
    }
    QStringList blocks = titlesources;
    blocks[i] = TitleSplitJoin::join(blocks[i], blocks[i + 1], styleRef);
    blocks.removeAt(i + 1);
    SetSources(blocks, -1);
    SelectFromTimecode(timecode);
}

void TitleListEditor::trim(TimeCode &timecode, bool movein, bool moveout, qint32 frames)
{
    const int v = timecode.GetFrames();
    const int i = findTitle([&](int k) { return titletcstarts[k] <= v && titletcends[k] > v; });
    if (i < 0) {
        beep();
        BuildTitleMap(true);
        return;
    }
    OneTitle title(styleRef);
    title.source = titlesources[i];
    title.parseTimeCode();
    QString in = title.GetInPoint();
    QString out = title.GetOutPoint();
    int p = v;
    int newIn = 0;
    if (movein) {
        timecode.SetText(in);
        timecode.SetFrames(timecode.GetFrames() + frames);
        in = timecode.GetText();
        newIn = timecode.GetFrames();
        p = newIn;
    }
    if (moveout) {
        timecode.SetText(out);
        timecode.SetFrames(timecode.GetFrames() + frames);
        out = timecode.GetText();
        p = timecode.GetFrames() - 1;
        if (movein)
            p = (newIn + timecode.GetFrames()) / 2;
    }
    title.SetInOut(in, out);
    QStringList blocks = titlesources;
    blocks[i] = title.source;
    SetSources(blocks, i + 1);
    if (p != v) {
        timecode.SetFrames(p);
        events().CurrentTC(timecode, true);
        SelectFromTimecode(timecode);
    }
    BuildTitleMap(true);
}

// --- Character conversions ------------------------------------------------------

QByteArray TitleListEditor::Utf82latin850(const QString &text) const
{
    return CharacterConversions::Utf82latin850(text);
}

QByteArray TitleListEditor::UTF82Latin852(const QString &text) const
{
    return CharacterConversions::UTF82Latin852(text);
}

QByteArray TitleListEditor::UTF82Latin(const QString &text, const QString &codePage) const
{
    return CharacterConversions::UTF82Latin(text, codePage);
}

QByteArray TitleListEditor::tc2ebu(const TimeCode &timecode) const
{
    return CharacterConversions::tc2ebu(timecode.GetText());
}

QString TitleListEditor::Text2Hex(const QByteArray &bytes) const
{
    return CharacterConversions::Text2Hex(bytes);
}

QString TitleListEditor::TextMac() const
{
    return CharacterConversions::TextMac(control_.text());
}

// --- Helpers ------------------------------------------------------------------------

TimeCode TitleListEditor::documentTimeCode() const
{
    return styleRef ? styleRef->GetTimeCode() : TimeCode();
}

TimeCode TitleListEditor::timecodeOf(const QString &text) const
{
    TimeCode timecode = documentTimeCode();
    timecode.SetText(text);
    return timecode;
}

void TitleListEditor::beep() const
{
    Interaction::current().beep();
}

int TitleListEditor::caret() const
{
    return control_.selStart();
}

int TitleListEditor::textLength() const
{
    return control_.length();
}
