// The export window's run: Preview computes the chosen format's file on a
// worker thread and shows it, Export saves exactly that file.
#include "export/ExportWindow.h"

#include "controls/PopUpMenu2.h"
#include "export/BinaryField.h"
#include "export/DocumentSelector.h"
#include "export/ExportSession.h"
#include "export/PreviewText.h"
#include "export/StoredDocumentFacts.h"
#include "platform/Interaction.h"
#include "platform/SignalProgress.h"
#include "platform/Labels.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

#include <utility>

TitleExporterQV *ExportWindow::exporter() const
{
    return session_->previewedExporter();
}

bool ExportWindow::isRunning() const
{
    return thread_ != nullptr;
}

void ExportWindow::PreviewButton_Action()
{
    if (isRunning())
        CancelPreview();
    else
        Preview();
}

void ExportWindow::ExportButton_Action()
{
    Export();
}

void ExportWindow::TextField_Progress(int value)
{
    SetProgress(int(50 + value / 2.0), true);
}

void ExportWindow::SetProgress(int value, bool show)
{
    progress_->setVisible(show);
    progress_->setValue(value);
    Interaction::current().setWaitCursor(show);
    // Seen at once, also while the preview field builds a dump.
    progress_->repaint();
}

void ExportWindow::Preview()
{
    if (isRunning())
        return;
    SetProgress(0, true);
    std::shared_ptr<const StoredDocumentFacts> snapshot;
    if (session_->exporter())
        snapshot = session_->TakeSnapshot();
    if (!snapshot) {
        // No format or no document: nothing else changes.
        SetProgress(100, false);
        return;
    }
    cancel_.reset();
    thread_.reset(QThread::create([this, snapshot] {
        runResult_ = session_->RunPreview(snapshot, &cancel_, signalProgress_);
        if (runResult_.binary && runResult_.status == ExportSession::Status::Done)
            runDump_ = dumpOf(runResult_);
    }));
    connect(thread_.get(), &QThread::finished, this, &ExportWindow::finishPreview, Qt::QueuedConnection);
    setRunning(true);
    thread_->start();
}

QString ExportWindow::dumpOf(ExportSession::Result &result)
{
    // A large file's dump takes long: it is made here, where the cancel
    // keys reach it, and fills the second half of the bar.
    struct Stopped {};
    int shown = -1;
    try {
        return PreviewText::hexDump(result.bytes, [this, &shown](int value) {
            if (cancel_.isCancelled())
                throw Stopped();
            if (value != std::exchange(shown, value))
                signalProgress_->report(50 + value / 2, 100, QString());
        });
    } catch (const Stopped &) {
        result.status = ExportSession::Status::Cancelled;
        return {};
    }
}

void ExportWindow::CancelPreview()
{
    if (isRunning())
        cancel_.cancel();
}

void ExportWindow::finishPreview()
{
    if (!thread_)
        return;
    thread_->wait();
    thread_.reset();
    const ExportSession::Result result = std::exchange(runResult_, {});
    setRunning(false);
    using Status = ExportSession::Status;
    const bool made = result.status == Status::Done || result.status == Status::Empty;
    if (made) {
        if (result.binary)
            showDump(std::exchange(runDump_, {}));
        else
            showText(result.text);
        showWarnings(result.warnings);
    } else {
        // A failed or stopped run leaves no preview of another run behind.
        ClearPreview();
    }
    if (made && session_->canExport()) {
        exportButton_->setEnabled(true);
    } else {
        if (result.status == Status::Empty)
            textField_->SetText(Labels::text("exportfileempty", "File empty"));
        exportButton_->setEnabled(false);
    }
    // The bar goes before any message box: nothing of the run stays drawn.
    SetProgress(100, false);
    if (!result.message.isEmpty())
        Interaction::current().message(result.message);
    if (std::exchange(documentChangedWhileRunning_, false))
        DocumentSelector1_Change();
}

void ExportWindow::ClearPreview()
{
    showText(QString());
    showWarnings({});
}

void ExportWindow::showText(const QString &text)
{
    textField_->setFont(QApplication::font());
    textField_->SetText(text);
    fitWidth(false);
}

void ExportWindow::showDump(const QString &dump)
{
    textField_->setFont(QFont(QStringLiteral("Monaco"), 10));
    textField_->ShowDump(dump);
    fitWidth(true);
}

void ExportWindow::showWarnings(const QStringList &warnings)
{
    // A format whose own rules fix its line ends shows no line-ending menu:
    // the note says why, above what its run had to say.
    runWarnings_ = warnings;
    QStringList shown = warnings;
    if (session_->fixesLineEnds())
        shown.prepend(Labels::text("exportlineendsfixed", "The format fixes its own line ends."));
    helpLabel_->setText(shown.join(u'\n'));
    placeBottomControls();
}

void ExportWindow::setRunning(bool running)
{
    const QList<QWidget *> controls = {textEncodingMenu_, listFormatMenu_, exportButton_,
                                       documentSelector1_, applyOffsetOption_, applyOffsetField_,
                                       tapeOffsetOption_, lineEndingMenu_, folderPathField_,
                                       fontOption_, languageField_, reelNumberField_,
                                       fontFileField_};
    for (QWidget *control : controls)
        control->setEnabled(!running);
    // Export is enabled again only by what the run leaves to save.
    if (!running)
        exportButton_->setEnabled(false);
    previewButton_->setText(running ? Labels::text("cancel", "Cancel") : previewCaption_);
}

void ExportWindow::Export(const FileRef &file)
{
    // A preview still running ends first: a caller may preview and save at once.
    if (thread_) {
        thread_->wait();
        finishPreview();
    }
    session_->Export(file);
}
