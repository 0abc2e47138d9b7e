// The export window's run: Preview computes the chosen format's file on a
// worker thread and shows it, Export saves exactly that file.
#include "export/ExportWindow.h"

#include "controls/PopUpMenu2.h"
#include "export/BinaryField.h"
#include "export/DocumentSelector.h"
#include "export/ExportSession.h"
#include "export/StoredDocumentFacts.h"
#include "platform/Interaction.h"
#include "platform/SignalProgress.h"
#include "support/Labels.h"

#include <QApplication>
#include <QCheckBox>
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
    }));
    connect(thread_.get(), &QThread::finished, this, &ExportWindow::finishPreview, Qt::QueuedConnection);
    setRunning(true);
    thread_->start();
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
    if (!result.message.isEmpty())
        Interaction::current().message(result.message);
    using Status = ExportSession::Status;
    if (result.status == Status::Done || result.status == Status::Empty) {
        if (result.binary) {
            textField_->setFont(QFont(QStringLiteral("Monaco"), 10));
            textField_->SetBinary(result.bytes);
        } else {
            textField_->setFont(QApplication::font());
            textField_->SetText(result.text);
        }
    }
    if (session_->canExport()) {
        exportButton_->setEnabled(true);
    } else {
        if (result.status == Status::Empty)
            textField_->SetText(QStringLiteral("File empty"));
        exportButton_->setEnabled(false);
    }
    SetProgress(100, false);
    if (std::exchange(documentChangedWhileRunning_, false))
        DocumentSelector1_Change();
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
    previewButton_->setText(running ? Labels::find(QStringLiteral("cancel")).value_or(QStringLiteral("Cancel"))
                                    : previewCaption_);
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
