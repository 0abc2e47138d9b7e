#pragma once

#include "platform/FileRef.h"
#include "titles/TitleListText.h"
#include "titles/TitleMap.h"
#include "titles/UndoHistory.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class EditTitleEvents;
class OneTitle;
class Subtitle;
class TimeCode;
class TitlePreviewCanvas;
class TitlePreviewLabel;
class TitleTextControl;

// The logic and state of the title-list editor, working on a text control
// through TitleTextControl: it holds the per-title tables and the frame map
// (its TitleMap base), the undo history, the preview of the current title,
// the processing of text and selection changes, the lookups by timecode, the
// whole-list operations and the spotting edits. The editor widget EditTitle
// adapts a text widget to it; it raises its events to an EditTitleEvents.
//
// Order of processing: a text change is processed before the selection
// change that follows it. While `changeignore` is set (the editor changing
// its own text) neither is processed.
class TitleListEditor : public TitleMap {
public:
    explicit TitleListEditor(TitleTextControl &control);
    virtual ~TitleListEditor();

    TitleListEditor(const TitleListEditor &) = delete;
    TitleListEditor &operator=(const TitleListEditor &) = delete;

    // --- Wiring ---------------------------------------------------------------
    // Stores the preview canvas, label, document style and active title, then
    // previews the title at the caret.
    void Constructor(TitlePreviewCanvas *canvas, TitlePreviewLabel *label, std::shared_ptr<Subtitle> style,
                     std::shared_ptr<OneTitle> title);
    void Edittitle(TitlePreviewCanvas *canvas, TitlePreviewLabel *label, std::shared_ptr<Subtitle> style,
                   std::shared_ptr<OneTitle> title);
    // Where the events go (not owned; none: every event unhandled).
    void setEvents(EditTitleEvents *events);

    // --- Titles and the title map ------------------------------------------
    std::shared_ptr<OneTitle> GetTitle(qint32 n) const;
    void BuildTitleMap(bool force);
    qint32 getfirstselectedtitle() const;
    qint32 getlastselectedtitle() const;
    bool titleinselection(qint32 n) const;
    // The extension of the pictures' files, from the name the setter took
    // (a picture format or an extension); TIFF and PICT take the application's.
    QString Suffix() const;
    void Suffix(const QString &exportFormat);

    // --- Text blocks --------------------------------------------------------
    QString GetEOL() const;
    QString GetSep() const;
    QStringList GetAllSources() const;
    void FilterControlCharacters();

    // --- Undo -------------------------------------------------------------
    void backupstate();
    void resetundo();
    void undo();
    void redo();
    void enablemenus();
    // The document was saved or opened: the list is unchanged while it holds
    // this text again, by undo or by typing.
    void markSaved();
    bool atSavedText();
    void replace(qint32 position, const QString &found, const QString &replacement);
    // Around a command that changes the text (a sort, a replacement): it is
    // one undo step of its own, never joined with the edit before it (a
    // Delete, not recorded while the caret stays) nor with typing after it.
    void beginCommand();
    void endCommand();
    // The user's input is about to type over the selection: the edit it
    // makes, recorded next, is that selection replaced by what it typed, one
    // step that the rest of the word typed joins, and Undo selects it again.
    // An input method's composition is recorded with its commit.
    void typingOverSelection();
    // Runs a key of the user's that way; nothing is kept once it is done.
    void typeOverSelection(const std::function<void()> &typing);

    // --- Preview and change processing ----------------------------------------
    void preview();
    void preview(qint32 n);
    void preview(const std::shared_ptr<OneTitle> &title, bool dim);
    // Makes the heading of the previewed title again, in the language now
    // loaded; false when no title has been previewed.
    bool relabelPreview();
    void TextChangeMethod();
    void SelChangeMethod();
    void SelectFromTitleNumber(qint32 n);
    void SelectTitleText();
    void ScrollToSelection();
    // Scrolls so that the whole block of the caret's title shows, its "/tc "
    // line with it: a block not wholly in view comes below the line above
    // it at the top, as far as the caret's line still shows.
    void ShowSelectedTitle();

    // --- The control's events and the Edit menu -----------------------------
    bool Event_MouseDown(int x, int y);
    bool Event_KeyDown(const QString &key);
    void Event_GotFocus();
    void Event_LostFocus();
    void Event_TextChange();
    void Event_SelChange();
    void Event_EnableMenuItems();
    bool EditUndo_Action();
    bool EditRedo_Action();
    bool EditSelectAll_Action();
    bool EditSelectTitle_Action();

    // --- By timecode -----------------------------------------------------------
    void previewfromtimecode(const TimeCode &timecode);
    // The number of the title the timecode's frame shows; 0 between titles.
    qint32 titleAt(const TimeCode &timecode) const;
    void SelectFromTimecode(const TimeCode &timecode);
    // Nothing when the timecode lies outside the map.
    std::shared_ptr<OneTitle> GetNextTitleFromTimecode(const TimeCode &timecode) const;
    TimeCode &GetNextCutFromTimeCode(TimeCode &timecode) const;
    TimeCode &GetPreviousCutFromTimecode(TimeCode &timecode) const;
    TimeCode GetSelectedTC() const;

    // --- Whole list -------------------------------------------------------------
    // Each of these replaces the text once (one undo step). A title number
    // outside the list is an OutOfBoundsError, and the text stays as it was.
    void SetSources(const QStringList &blocks, qint32 carettitle);
    QList<std::shared_ptr<OneTitle>> GetAllTitles() const;
    void SetTitles(const QList<std::shared_ptr<OneTitle>> &titles);
    void SortTitles();
    void TrimList(const QList<qint32> &titles, const TimeCode &offset);
    void ChangeFrameRateList(const QList<qint32> &titles, const QString &sourceRate, const QString &targetRate,
                             bool constantTime, const QString &reference);
    void CleanFlashList(const QList<qint32> &titles);

    // --- Spotting edits ---------------------------------------------------------
    void InsertWithTimecode(const TimeCode &in, const TimeCode &out);
    void UpdateWithTimecode(const TimeCode &in, const TimeCode &out);
    void SplitFromTimeCode(const TimeCode &timecode, qint32 distance);
    void JoinFromTimecode(const TimeCode &timecode);
    void trim(TimeCode &timecode, bool movein, bool moveout, qint32 frames);

    // --- Character conversions ----------------------------------------------
    QByteArray Utf82latin850(const QString &text) const;
    QByteArray UTF82Latin852(const QString &text) const;
    QByteArray UTF82Latin(const QString &text, const QString &codePage) const;
    QByteArray tc2ebu(const TimeCode &timecode) const;
    QString Text2Hex(const QByteArray &bytes) const;
    QString TextMac() const;

    // --- State --------------------------------------------------------------------
    TitlePreviewCanvas *staticn = nullptr;
    bool changeignore = false;
    QString gkey;
    // The document style ("style" in the editor's own terms; renamed because
    // the editor widget's QWidget::style() takes that name).
    std::shared_ptr<Subtitle> styleRef;
    std::shared_ptr<OneTitle> acttitle;
    TitlePreviewLabel *label = nullptr;
    UndoHistory history;
    QString prefix;
    QString psuffix;
    FileRef exportfolder;
    int oldlength = 0; // the text's length at the last text change
    std::shared_ptr<OneTitle> previewedtitle;
    qint32 lastselstarttitle = 0;
    bool hasfocus = false;

protected:
    // Undo or redo has put the caret, processing nothing: the control takes
    // that selection as the last one delivered, so the user's next edit is
    // recorded even when it ends with the caret where the undo found it.
    virtual void selectionRestored() {}

private:
    // The preview heading: the label "Preview", the title's file name, duration,
    // length and reading speed.
    void showHeading(const OneTitle &title);
    // Puts back a text and caret taken from the undo history.
    void restoreState(const std::optional<UndoHistory::Restore> &restore);
    // Records the user's edit the control has made, a typed character
    // joining the word it continues unless join says never.
    void recordEdit(UndoHistory::Join join = UndoHistory::Join::TypedWord);
    // Records the control's edit, if it holds one not recorded yet.
    void recordUnrecorded(UndoHistory::Join join = UndoHistory::Join::TypedWord);
    // Whether the control holds an edit not recorded yet (none while an
    // input method composes: a composition is recorded with its commit).
    bool editUnrecorded();
    // Makes the control's text `text` by replacing the part that differs;
    // false when they are equal.
    bool changeTextTo(const QString &text);
    // Scrolls as ScrollToSelection does, to the line of a character position.
    void scrollIntoView(int position);
    // The history takes the control's text as it is, recording nothing.
    void followText();
    // Takes the control's changes into what the history has not recorded yet.
    void takeChanges();
    ChangedSpan unrecorded();
    TimeCode documentTimeCode() const;
    TimeCode timecodeOf(const QString &text) const;
    EditTitleEvents &events() const;
    void beep() const;
    int caret() const;
    // Puts the caret at a position that a movie position chose.
    void moveCaretFollowingMovie(int position);
    int textLength() const;
    // The first title (index) whose frames meet the test; -1 when none.
    template <typename Test> int findTitle(Test test) const;

    TitleTextControl &control_;
    EditTitleEvents *events_ = nullptr;
    // Where the control's text may differ from the history's backtext.
    ChangedSpan unrecorded_ = ChangedSpan::everywhere();
    // The blocks of the text the tables were last brought up to date with,
    // and where the text changed since.
    QList<TitleListText::BlockSpan> blocks_;
    ChangedSpan unsplit_ = ChangedSpan::everywhere();
    // The selection the key being handled types over, until its edit is recorded.
    std::optional<UndoHistory::Replaced> replaced_;
};
