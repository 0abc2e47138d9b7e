#pragma once

#include "dialogs/TextSizeTarget.h"
#include "document/DocumentState.h"
#include "document/DocumentWindow.h"
#include "platform/Color.h"
#include "platform/Date.h"
#include "shell/TitleListWindow.h"
#include "titles/EditTitleEvents.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class Canvas3;
class Canvas3Preview;
class DesignedLayout;
struct DocumentReadResult;
class EditTitle;
class ExportDocumentFacts;
class MainMonitorDocument;
class MovieSection;
class OneTitle;
class Picture;
struct PictureExportTitle;
struct PictureFormat;
class PlainTextLabel;
class PopUpMenu2;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class RenderWindow;
class StaticText2;
class StyleDocument;
class StylePanel;
class Subtitle;
class TitleListDocument;
class Timer;

// The document window: each open document is one Main. It holds the
// document's style, its title list (the text of its editor Titlelist), its
// export settings, its file and its changed flag, and carries the style
// panel, the export and movie sections, the preview and the title list.
// The stored state of a document is the core DocumentState; Main fills it
// before a save and applies it after a read.
class Main : public DocumentWindow, public EditTitleEvents, public TitleListWindow,
             public TextSizeTarget {
    Q_OBJECT
public:
    // Builds the window, creates its controls, runs their Open handlers and
    // then Event_Open, which takes App.openingfile.
    Main();
    ~Main() override;

    // --- Properties ---------------------------------------------------------
    std::shared_ptr<Subtitle> style;
    QString folderpath;
    QString findtext;
    std::shared_ptr<OneTitle> acttitle;
    bool Pcapitalcheck = false;
    std::optional<Date> documentcreationdate;
    QString moviepath;
    bool moviefocus = false;
    bool titlelisthasfocus = false;
    bool opening = false;
    QString pmovie;
    QString moviefilename;

    // --- Control accessors ------------------------------------------------
    EditTitle *Titlelist() const { return titlelist_; }
    Canvas3 *Preview() const { return preview_; }
    StaticText2 *PreviewLabel() const { return previewLabel_; }
    StaticText2 *MovieLabel() const { return movieLabel_; }

    // --- Style panel -------------------------------------------------------------
    // The panel edits the style through the narrow StyleDocument; these are
    // the style's handlers of the window's own controls.
    void StyleDT_Action();
    void VideoFormatMenu_Open();
    void VideoFormatMenu_Change();
    int Preview_Textsizeevent();
    void Preview_Open();

    // --- The window's own control handlers ----------------------------------
    void Titlelist_Open();
    void Timer1_Action();
    void PreviewDT_Action();
    void ExportDT_Action();
    void MovieDT_Action();
    void ExportPrefixField_TextChange();

    // --- Movie section ---------------------------------------------------------
    // The section holds the movie's controls and handlers; its users reach
    // them through it.
    MovieSection &movieSection() const;
    bool Titlelistselector_MouseDown(int x, int y);

    // The editor's movie events (EditTitleEvents).
    bool Keydown(const QString &key) override;
    void CurrentTC(const TimeCode &timecode, bool force) override;
    void LostFocus() override;
    void GotFocus() override;
    void BuildTitleMapEvent() override;
    void UndoRedoEvent() override;
    std::optional<TimeCode> GetCurrentTC() override;
    bool SyncEnabled() override;

    // --- Window hooks -----------------------------------------------------------
    void Event_Open();
    void Event_Activate();
    void Event_Resized();
    bool Event_KeyDown(const QString &key);
    void Event_EnableMenuItems() override;
    void Event_Close() override;

    // --- Menu handlers ----------------------------------------------------------
    bool _FileCLose_Action();
    bool _FileSave_Action();
    bool _FileSaveAs_Action();
    bool _EditUndo_Action();
    bool _EditRedo_Action();
    bool _FileSaveasTemplate_Action();

    // --- Picture export and printing -------------------------------------------
    // Export: ensures an export folder, then exports the selected titles.
    bool _FileExport_Action();
    // The titles the selection touches (from 1; none before the first title),
    // one at once, several on the render window's worker pool.
    void ExportTitle();
    // Previews title index, renders it into frame and mask and writes its
    // file(s); false when the render broke off.
    bool ExportOneTitle(qint32 index, Picture &frame, Picture &mask);
    void ExportFormatMenu_Open();
    void ExportFormatMenu_Change();
    void FolderButton_Action();
    void ExportPrefixField_MouseExit();
    bool _FilePageSetup_Action();
    bool _FilePrint_Action();
    // Writes the whole title-list text, unchanged, into a file the user chooses.
    void ExportText();
    // Disables (true) or enables again every control but PreviewLabel; while
    // disabled the window enables no menu items.
    void Disablecontrols(bool disable);
    // True while a multi-title export runs in this window.
    bool isExporting() const;
    // Title numbers of the last multi-title export not exported (a failed one first).
    QList<qint32> jobs;
    bool disablemenus = false;

    // --- Operations ---------------------------------------------------------------
    // Writes the document: a save dialog when it has no file or saveas is set.
    // True only when the file was written.
    bool savedocument(const QString &name, bool saveas, bool binary) override;
    bool savexmldocument(const QString &name, bool saveas);
    // Reads `document` into the window; false (with the reader's message)
    // when it could not be read.
    bool opendocument();
    bool openxmldocument();
    void setformat();
    void setlayout();
    // The style took new values from outside the panel (another document's,
    // a copy's file): every control, heading and canvas that shows the style
    // or its frame rate reads it again, as when the document opens.
    void styleReplaced();
    // setlayout after a section opened or closed or the movie player changed
    // size: the window grows or shrinks by the room the section takes, as far
    // as the screen reaches, so the title list keeps its height.
    void setlayoutKeepingTitleList();
    void setwidth();
    void setEditorTextSize(qint32 size) override;
    void setPreviewTextSize(qint32 size) override;
    void setlanguage() override;
    // Changed: anything but the title list changed since the last save, or
    // the list's text differs from the saved one (its undo going back to the
    // saved text leaves the document unchanged).
    bool HasChanged() const override;
    void HasChanged(bool changed);
    void SetTemplate() override;
    // The plain text of the file becomes the title list, one title per line
    // unless it holds an empty line (TitleListText::fromPlainText). No menu
    // offers it.
    void import(const FileRef &file);
    QString Prefix() const;
    void Prefix(const QString &prefix);
    // Runs the editor's handling of a changed text over the whole list again,
    // and gives the movie the new titles' points: what a tool calls once it
    // has changed the list. It is no edit and leaves nothing to undo.
    void touchhack();
    // A copy of the document in a new window; nullptr without a temporary file.
    Main *Clone();

    // --- Find and replace -----------------------------------------------------------
    // Positions count characters from 1 (0 acts as 1); last bounds where a hit
    // may begin. The position of the first occurrence of text at or after
    // start, 0 or a position beyond last for none; keeps the case rule for
    // Find Again in Pcapitalcheck.
    qint32 findfunction(const QString &text, qint32 start, qint32 last, bool casesensitive);
    // Selects the hit and scrolls to it, remembering text for Find Again; without
    // one, forgets the remembered text, beeps and reports it not found.
    void find(const QString &text, qint32 start, qint32 last, bool casesensitive);
    // With all: replaces every occurrence lying wholly in start..last and
    // reports the number of replacements. Without: selects the next hit and
    // brings the find window back with its Replace button.
    void Replace(const QString &find, qint32 start, qint32 last, bool casesensitive,
                 const QString &replacement, bool all);
    // Replaces the selection only while it is still the last hit Replace
    // selected (same place, same text); false when it is not.
    bool ReplaceLastHit(const QString &replacement);
    // Another window chose title n (from 1): the caret goes to it, the
    // window to the front and the movie to the title; with Sync ticked the
    // list keeps it when it gets the keyboard, as after Find.
    void showTitle(qint32 n);
    // The movie goes to the selected title, which the list keeps when it
    // gets the keyboard (with Sync it would take the movie's title instead).
    void followSelectedTitle();
    bool _EditFind_Action();
    bool _EditReplace_Action();
    bool _EditFindAgain_Action();

    // --- The editor's events (EditTitleEvents) --------------------------------
    void TextChangeEvent() override;
    void EnableMenuItem(const QString &name) override;

    // --- The windows that work on the document ---
    // What the find window reads of this document.
    TitleListDocument &titleListDocument() override;
    // What the monitor and the full-screen player read of this document.
    MainMonitorDocument &monitorDocument() const;
    // Tools > Full Screen: plays this document in the full-screen player.
    bool _ToolsFullScreen_Action();

    // --- What the exporters read of this document ---
    // Live while the window is open; an export run copies it before it starts.
    const ExportDocumentFacts &exportFacts() const;

    // The document's stored state, as the window shows it now.
    DocumentState documentState() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CreateControls();
    // The language step's texts, from the table when one is loaded.
    void relabel();
    void AddMenuHandlers();
    void runOpenHandlers();
    void applyState(const DocumentState &state);
    // A fresh undo history for the list as it now stands (once it is whole).
    void startHistory();
    // Shows the reader's message; applies what it read when it succeeded.
    bool applyRead(const DocumentReadResult &result, const DocumentState &state);
    void showStyle();
    void keepOnScreens();
    bool SaveToFile(const FileRef &file);
    QWidget *content() const;
    void changed() { HasChanged(true); }

    // A change that no undo takes back (the style, the export folder, …).
    bool phaschanged = false;
    // What the title list gave up because the screen ended below the window,
    // given back before the window shrinks; 0 after the user resizes.
    int titleListShortfall_ = 0;
    bool keepingTitleList_ = false;

    // Where the window's own controls stand, grown to their texts.
    std::unique_ptr<DesignedLayout> layout_;
    QGroupBox *groupBox6_ = nullptr;
    QLineEdit *exportPrefixField_ = nullptr;
    StaticText2 *exportPrefixLabel_ = nullptr;
    EditTitle *titlelist_ = nullptr;
    QToolButton *styleDT_ = nullptr;
    // The style panel and what it sees of this document.
    void CreateStylePanel();
    // Grows the window's controls and the panel's to their texts.
    void growToText();
    std::unique_ptr<StyleDocument> styleDocument_;
    StylePanel *stylePanel_ = nullptr;
    QGroupBox *groupBox5_ = nullptr;
    PopUpMenu2 *videoFormatMenu_ = nullptr;
    Canvas3 *preview_ = nullptr;
    Timer *timer1_ = nullptr;
    QToolButton *previewDT_ = nullptr;
    StaticText2 *styleLabel_ = nullptr;
    StaticText2 *previewLabel_ = nullptr;
    QPushButton *folderButton_ = nullptr;
    PopUpMenu2 *exportFormatMenu_ = nullptr;
    QToolButton *exportDT_ = nullptr;
    StaticText2 *exportLabel_ = nullptr;
    QToolButton *movieDT_ = nullptr;
    StaticText2 *movieLabel_ = nullptr;
    QWidget *titlelistselector_ = nullptr;
    std::unique_ptr<Canvas3Preview> previewCanvas_;
    std::unique_ptr<PlainTextLabel> previewText_;

    // --- Find and replace ---
    void AddFindMenuHandlers();
    // The steps of Event_Open and Event_Close, which run them guarded.
    void openSteps();
    void closeSteps();
    void notFound(const QString &text);
    // After the whole list changed: the list shows the movie's title where
    // it follows the movie, else the caret's title, its block whole.
    void showListTitle();

    // The hit a single Replace selected, with the text it was found in.
    struct LastHit {
        qint32 start = -1;
        qint32 length = 0;
        QString text;
    } lastHit_;

    // --- Monitor and full screen ---
    void AddMonitorMenuHandlers();
    // This window became the front document: the monitor follows it.
    void FrontForMonitor();
    // The window closes: the monitor and the player let go of it.
    void UnlinkMonitor();
    // The video standard changed: an open monitor takes the new frame size.
    void MonitorStandardChanged();
    std::unique_ptr<MainMonitorDocument> monitorDocument_;
    std::unique_ptr<TitleListDocument> titleListDocument_;

    // --- Movie section ---------------------------------------------------------
    void CreateMovieControls();
    void AddMovieMenuHandlers();
    // Attaches the stored moviepath after a read; empties it without a movie.
    void restoreMovie();

    MovieSection *movie_ = nullptr;

    // --- Picture export and printing -------------------------------------------
    void CreateExportControls();
    void AddExportMenuHandlers();
    // Asks once before the first export into a folder that came from the document.
    bool confirmExportFolder();
    // The chosen folder becomes the export folder, shown on the folder button.
    void takeExportFolder(const FileRef &folder);
    // Shows title n as the export does and returns it as the export takes it.
    PictureExportTitle exportPreview(qint32 n);
    void startExportRun(const PictureFormat &format, const QList<qint32> &numbers);
    void exportRunFinished();
    // For a closing window: stops a run and waits for its titles in hand.
    void cancelExport();
    QPointer<RenderWindow> renderWindow_;
    std::unique_ptr<ExportDocumentFacts> exportFacts_;
    // The export folder the user chose or confirmed.
    QString confirmedfolder_;
    QList<QPointer<QWidget>> disabledcontrols_;
};
