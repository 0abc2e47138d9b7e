#pragma once

#include "import/ImportProgress.h"
#include "import/ImportSession.h"
#include "import/ImportStyleSource.h"
#include "platform/CancelToken.h"
#include "platform/FileRef.h"
#include "shell/LanguageTarget.h"
#include "shell/MenuTarget.h"
#include "shell/SingleWindow.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class DesignedLayout;
class DocumentSelector;
class Main;
class PopUpMenu2;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QThread;
class Subtitle;
class TitleListFill;

// The one import window: the user chooses a format, a text encoding, a
// frame rate and the document or template whose style the import takes,
// opens or drops a file, sees its text and the converted title list side by
// side and hands the list to a new document window. It is a view on an
// ImportSession, which reads and converts; the window keeps its controls and
// the session in step.
//
// Reading and converting run on a worker thread, so the window stays
// responsive: Escape and Ctrl+. cancel the run, and meanwhile every control
// that could start another run or change this one is disabled. The style
// source is resolved before a run starts; the worker never touches a widget.
class TitleListConverterWindow : public QMainWindow, public MenuTarget, public LanguageTarget,
                                 public SingleWindow<TitleListConverterWindow> {
    Q_OBJECT
    friend class SingleWindow<TitleListConverterWindow>;

public:
    // File > Import and Tools > Import show the window in front.
    static void bindMenuItems(MenuTarget &app);
    ~TitleListConverterWindow() override;

    // --- The model -----------------------------------------------------------
    ImportSession &session() const { return *session_; }
    TimeCodeOld &TC() const { return session_->TC(); }
    // Where the open dialog starts; the folder of the last file chosen in it.
    QString importpath;
    // The document window the last hand-over made.
    QPointer<Main> lastmain;
    bool isRunning() const;
    // Waits for a running read or conversion, shows what it made and enables
    // what it allows; nothing when none runs.
    void waitForRun();
    // Whether a pane is still taking a long text in, a slice at a time.
    bool isFilling() const { return importFill_ || listFill_; }

    // --- Control handlers ----------------------------------------------------
    void TextEncodingMenu_Open();
    void TextEncodingMenu_Change();
    void FPSmenu_Open();
    void FPSmenu_Change();
    void ImportFileFormatMenu_Change();
    void ImportButton_Action();
    void CorantineButton_Action();
    void DocumentSelector1_Change();
    void DocumentSelector1_openevent();

    // --- Reading, converting, handing over ---------------------------------
    // Reads file, or the one the open dialog gives when file is null, and
    // remembers its folder for the dialog.
    void ImportTitlelist(const FileRef &file = {});
    // Reads file in the chosen format and encoding and converts it.
    void FileImport(const FileRef &file);
    // Converts the content already read again.
    void Convert();
    // Stops a running read or conversion; the titles read so far are kept.
    void CancelRun();
    // A new document window holding the converted titles, titled
    // "<file> titles" (the language's form of it), with the style source's
    // style and no file.
    void CreateCorantineFile();
    void SetProgress(int value, bool show);

    // --- Frame -------------------------------------------------------------------
    void Event_Open();
    void Event_Close();
    bool _EditClear_Action();
    bool _FileCLose_Action();
    void SetLanguage() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    // The central widget's resizes place the bottom controls.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The style a run converts with, taken on the GUI thread before it starts.
    struct RunStyle : ImportStyleSource {
        std::shared_ptr<const Subtitle> style;
        std::shared_ptr<const Subtitle> chosenStyle() override { return style; }
    };
    // The worker's progress steps, shown on the GUI thread once they arrive.
    struct RunProgress : ImportProgress {
        TitleListConverterWindow *window = nullptr;
        void SetProgress(int value, bool show) override;
    };

    TitleListConverterWindow();
    void CreateControls();
    void AddMenuHandlers();
    void applySettings();
    void placeBottomControls();
    // Each popup as wide as its widest row, and the window as wide as they need.
    void fitPopups();
    // The session once no run goes on: a change made by code waits for the
    // run before it touches the session.
    ImportSession &idleSession();
    // Starts step on the worker thread; nothing while a run goes on.
    void run(std::function<ImportStatus()> step);
    void setRunning(bool running);
    // The panes show a long text a slice at a time, laid out as far as it is
    // seen, so the window answers the user meanwhile.
    void showText(QPlainTextEdit *pane, TitleListFill *&fill, const QString &text);
    void clearPanes();
    // The chosen document's or template's style, copied; none without one.
    std::shared_ptr<const Subtitle> chosenStyle();
    // A file was just given: Create Document becomes the default button.
    void offerHandOver();
    // Whether the last run did not fail and its result holds titles.
    bool hasTitles() const;
    // Whether Create Document is offered: a file was given and gave titles.
    bool canHandOver() const;
    // Shows what a run that did not fail, or was refused, said; when it
    // found no titles in a file and said nothing, or was refused, says that
    // first.
    void showRunMessages(const QStringList &messages);
    // The rate the last run converted at, as the document's rate name.
    QString convertedRate() const;
    // Says that the style source counts at another rate than the run, whose
    // rate the new document takes; "" when the two agree or there is none.
    QString rateNote() const;
    // A new, empty document window, made as the application makes one.
    static Main *newDocument();

    std::unique_ptr<ImportSession> session_;
    std::unique_ptr<DesignedLayout> layout_;
    CancelToken cancel_;
    std::unique_ptr<QThread> thread_;
    // What the worker's run made; read once the worker has ended.
    ImportStatus runStatus_;
    // Numbers the runs, so that the end of a run already waited for is ignored.
    quint64 runId_ = 0;
    RunStyle runStyle_;
    // What the last run said, shown beside its result; none after a run
    // that stopped the user or before the first.
    std::optional<QStringList> runMessages_;
    RunProgress runProgress_;
    // The style source of the last conversion: a refill that keeps it
    // converts nothing again.
    QString convertedStyleSource_;
    // Create Document is offered once a file was given, but not after a
    // failed run: then there is nothing to hand over.
    bool handOverOffered_ = false;
    bool lastRunFailed_ = false;

    QPlainTextEdit *importField_ = nullptr;
    QPlainTextEdit *textField_ = nullptr;
    QLabel *importLabel_ = nullptr;
    QLabel *textlistLabel_ = nullptr;
    PopUpMenu2 *textEncodingMenu_ = nullptr;
    QProgressBar *progress_ = nullptr;
    PopUpMenu2 *fpsMenu_ = nullptr;
    PopUpMenu2 *importFileFormatMenu_ = nullptr;
    QLabel *framerateLabel_ = nullptr;
    QLabel *textencodingLabel_ = nullptr;
    QLabel *listformatLabel_ = nullptr;
    QPushButton *importButton_ = nullptr;
    QPushButton *corantineButton_ = nullptr;
    DocumentSelector *documentSelector1_ = nullptr;
    QLabel *styletemplateLabel_ = nullptr;
    QLabel *statusLabel_ = nullptr;
    QLabel *messageLabel_ = nullptr;
    TitleListFill *importFill_ = nullptr;
    TitleListFill *listFill_ = nullptr;
};
