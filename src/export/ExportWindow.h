#pragma once

#include "export/ExportSession.h"
#include "platform/CancelToken.h"
#include "platform/FileRef.h"
#include "platform/Value.h"
#include "shell/LanguageTarget.h"
#include "shell/MenuTarget.h"
#include "shell/SingleWindow.h"

#include <QMainWindow>

#include <memory>

class BinaryField;
class DesignedLayout;
class DocumentSelector;
class PopUpMenu2;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QThread;
class SignalProgress;
class TitleExporterQV;

// The one export window: the user chooses a document and a format, sets the
// format's options, previews the file the format writes and saves exactly
// that file. It is a view on an ExportSession, which holds the formats, the
// options dictionary and the run; the window keeps its controls and the
// session in step.
//
// Preview runs the format on a worker thread over a snapshot of the
// document, so the window stays responsive: meanwhile the Preview button
// reads "Cancel" (as do Escape and Ctrl+.) and every other control that
// could change the run or start another is disabled. Export saves the last
// preview's bytes; a preview still running is waited for first.
class ExportWindow : public QMainWindow, public MenuTarget, public LanguageTarget,
                     public SingleWindow<ExportWindow> {
    Q_OBJECT
    friend class SingleWindow<ExportWindow>;

public:
    // Tools > Export and File > Export other show the window in front.
    static void bindMenuItems(MenuTarget &app);
    ~ExportWindow() override;

    // --- The model -----------------------------------------------------------
    ExportSession &session() const { return *session_; }
    // The options dictionary: the session's, shared.
    Dictionary dict() const;
    // The exporter of the last preview that found a document; nullptr until one.
    TitleExporterQV *exporter() const;
    bool isRunning() const;

    // --- Options panel -------------------------------------------------------
    void TextEncodingMenu_Open();
    void TextEncodingMenu_Change();
    void ListFormatMenu_Change();
    void DocumentSelector1_Change();
    void ApplyOffsetOption_Action();
    void ApplyOffsetField_TextChange();
    void TapeOffsetOption_Action();
    void LineEndingMenu_Change();
    void LineEndingMenu_Open();
    void FolderPathField_TextChange();
    void FontOption_Action();
    void LanguageField_TextChange();
    void ReelNumberField_TextChange();
    void FontFileField_TextChange();
    // Shows the controls of the chosen format's options, filled from its
    // defaults, which become the options.
    void EnableControls();
    // Shows minus the chosen document's movie offset in the offset field,
    // when that field is shown.
    void SetOffset();

    // --- Preview and save ----------------------------------------------------
    void TextField_Progress(int value);
    void PreviewButton_Action();
    void ExportButton_Action();
    // Starts the preview of the chosen format over the chosen document;
    // nothing but the progress bar's flash without either.
    void Preview();
    // Stops a running preview; it ends with nothing to save.
    void CancelPreview();
    // Empties the preview and its messages: the chosen format changed, or a
    // run failed or was stopped.
    void ClearPreview();
    // Saves the last preview's bytes to file, or to a file the save dialog
    // asks for when file is null; nothing without a preview's bytes.
    void Export(const FileRef &file = {});
    void SetProgress(int value, bool show);

    // --- Frame -------------------------------------------------------------------
    void Event_Open();
    void Event_Activate();
    void Event_Close();
    bool _FileCLose_Action();
    void SetLanguage() override;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ExportWindow();
    void CreateControls();
    void AddMenuHandlers();
    void placeBottomControls();
    // Where the window opens when no place is stored.
    QPoint firstPlace() const;
    // Every control that could change a run or start one, enabled or not.
    void setRunning(bool running);
    // The worker's end: shows what the run made and enables what it allows.
    void finishPreview();
    void showText(const QString &text);
    void showDump(const QString &dump);
    // The hex dump of a binary run's bytes, made on the worker thread; a
    // cancel meanwhile makes the run a cancelled one.
    QString dumpOf(ExportSession::Result &result);
    // What the preview's format had to say, in the help line.
    void showWarnings(const QStringList &warnings);
    // The window as wide as designed or, for a dump, as its widest line needs.
    void fitWidth(bool widestLine);
    void writeOption(const QString &key, const Value &value);
    void setOptionControl(const QString &key, QWidget *control);

    std::unique_ptr<ExportSession> session_;
    std::unique_ptr<DesignedLayout> layout_;
    CancelToken cancel_;
    SignalProgress *signalProgress_;
    std::unique_ptr<QThread> thread_;
    // What the worker's run made; read once the worker has ended.
    ExportSession::Result runResult_;
    QString runDump_;
    bool documentChangedWhileRunning_ = false;
    QString previewCaption_;
    // What the last run had to say, shown under the window's own note.
    QStringList runWarnings_;

    BinaryField *textField_ = nullptr;
    PopUpMenu2 *textEncodingMenu_ = nullptr;
    QProgressBar *progress_ = nullptr;
    PopUpMenu2 *listFormatMenu_ = nullptr;
    QLabel *textEncodingLabel_ = nullptr;
    QLabel *listformatLabel_ = nullptr;
    QPushButton *previewButton_ = nullptr;
    QPushButton *exportButton_ = nullptr;
    DocumentSelector *documentSelector1_ = nullptr;
    QLabel *corantineDocumentLabel_ = nullptr;
    QLabel *helpLabel_ = nullptr;
    QCheckBox *applyOffsetOption_ = nullptr;
    QLineEdit *applyOffsetField_ = nullptr;
    QCheckBox *tapeOffsetOption_ = nullptr;
    PopUpMenu2 *lineEndingMenu_ = nullptr;
    QLabel *lineEndingLabel_ = nullptr;
    QLabel *folderPathLabel_ = nullptr;
    QLineEdit *folderPathField_ = nullptr;
    QCheckBox *fontOption_ = nullptr;
    QLabel *languageLabel_ = nullptr;
    QLineEdit *languageField_ = nullptr;
    QLineEdit *reelNumberField_ = nullptr;
    QLabel *reelNumberLabel_ = nullptr;
    QLineEdit *fontFileField_ = nullptr;
    QLabel *fontFileLabel_ = nullptr;
};
