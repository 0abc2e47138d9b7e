// The import window's runs: reading and converting on a worker thread,
// showing what a run made, and handing the converted titles to a new
// document window.
#include "import/TitleListConverterWindow.h"

#include "controls/ControlPlacement.h"
#include "controls/PopUpMenu2.h"
#include "document/DocumentHost.h"
#include "document/Main.h"
#include "document/MovieSection.h"
#include "export/DocumentSelector.h"
#include "import/ImportReading.h"
#include "import/cTitlelistConverter.h"
#include "platform/Files.h"
#include "platform/Interaction.h"
#include "platform/Text.h"
#include "shell/Preferences.h"
#include "shell/WindowOrder.h"
#include "style/Subtitle.h"
#include "support/FileTypes.h"
#include "platform/Labels.h"
#include "titles/EditTitle.h"
#include "titles/SoftBreaks.h"
#include "titles/TitleListFill.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QThread>

#include <exception>
#include <utility>

namespace {

// Whether the file begins as RTF does: a text format then reads its plain text.
// Only a regular file is looked into: a pipe would block the window, and the
// import refuses it with its reason.
bool beginsAsRtf(const FileRef &file)
{
    QFile input(file.path());
    return Files::isRegularFile(file) && input.open(QIODevice::ReadOnly)
        && ImportReading::isRtf(input.read(5));
}

// The text in the panes' widget form, its long lines cut as the editor
// shows them: the widget lays a line without a place to wrap out in a time
// that grows with the square of its length.
QString paneForm(const QString &text)
{
    SoftBreaks pieces;
    return pieces.widgetForm(Text::toLF(text));
}

} // namespace

void TitleListConverterWindow::RunProgress::SetProgress(int value, bool show)
{
    // Called on the worker thread; a report that arrives after its run has
    // ended is stale.
    QMetaObject::invokeMethod(
        window,
        [target = window, value, show] {
            if (target->isRunning())
                target->SetProgress(value, show);
        },
        Qt::QueuedConnection);
}

bool TitleListConverterWindow::isRunning() const
{
    return thread_ != nullptr;
}

ImportSession &TitleListConverterWindow::idleSession()
{
    waitForRun();
    return *session_;
}

void TitleListConverterWindow::CancelRun()
{
    if (isRunning())
        cancel_.cancel();
    // The panes stop filling too, and say that they show a part.
    if (!isFilling())
        return;
    for (TitleListFill *fill : {importFill_, listFill_}) {
        if (fill)
            fill->stop();
    }
    QStringList shown;
    if (!messageLabel_->text().isEmpty())
        shown << messageLabel_->text();
    shown << Labels::text("importpanesstopped",
                          "The panes show only the start of the text; a document made now takes all of it.");
    messageLabel_->setText(shown.join(u'\n'));
    placeBottomControls();
}

void TitleListConverterWindow::SetProgress(int value, bool show)
{
    progress_->setVisible(show);
    progress_->setValue(value);
    Interaction::current().setWaitCursor(show);
}

std::shared_ptr<const Subtitle> TitleListConverterWindow::chosenStyle()
{
    // The window's own copy: the run reads it on the worker thread.
    const Main *document = documentSelector1_->GetDocument(false);
    if (!document || !document->style)
        return nullptr;
    auto style = std::make_shared<Subtitle>();
    style->clone(*document->style);
    return style;
}

// --- Reading and converting -------------------------------------------------------

void TitleListConverterWindow::ImportTitlelist(const FileRef &file)
{
    FileRef chosen = file;
    if (chosen.isNull()) {
        FileChoice choice;
        choice.prompt = Labels::text("importselectfile", "Select a Title List");
        choice.filters = FileTypes::dialogFilters(QStringLiteral("any"));
        const QFileInfo start(importpath);
        if (!importpath.isEmpty() && start.isAbsolute() && start.isDir())
            choice.folder = FileRef(importpath);
        chosen = Interaction::current().chooseOpenFile(choice);
        if (chosen.isNull())
            return;
    }
    importpath = QFileInfo(chosen.path()).absolutePath();
    FileImport(chosen);
    offerHandOver();
}

void TitleListConverterWindow::FileImport(const FileRef &file)
{
    if (file.isNull())
        return;
    const cTitlelistConverter *converter = idleSession().CurrentConverter();
    if (converter && !converter->binaryfile && beginsAsRtf(file))
        statusLabel_->setText(Labels::text("importparsingrtf", "Parsing RTF (may take a while)"));
    run([this, file] { return session_->importFile(file); });
}

void TitleListConverterWindow::Convert()
{
    // Until a frame rate is chosen (while the window opens) nothing converts.
    if (fpsMenu_->currentIndex() < 0)
        return;
    run([this] { return session_->convert(); });
}

void TitleListConverterWindow::run(std::function<ImportStatus()> step)
{
    ImportSession &session = idleSession();
    const Preferences *preferences = Preferences::installed();
    session.setSplitDistance(preferences ? preferences->splitdistance : 3);
    runStyle_.style = chosenStyle();
    convertedStyleSource_ = ControlPlacement::chosenText(documentSelector1_);
    cancel_.reset();
    const quint64 id = ++runId_;
    thread_.reset(QThread::create([this, step = std::move(step)] {
        try {
            runStatus_ = step();
        } catch (const std::exception &error) {
            runStatus_ = {ImportOutcome::Failed, {QString::fromUtf8(error.what())}};
        }
    }));
    connect(thread_.get(), &QThread::finished, this,
            [this, id] {
                if (id == runId_)
                    waitForRun();
            },
            Qt::QueuedConnection);
    setRunning(true);
    thread_->start();
}

void TitleListConverterWindow::waitForRun()
{
    if (!thread_)
        return;
    thread_->wait();
    thread_.reset();
    const ImportStatus status = std::exchange(runStatus_, {});
    lastRunFailed_ = status.outcome == ImportOutcome::Failed;
    // A file the format finds nothing in is told beside the file, as
    // skipped parts are; a run that broke stops the user.
    const bool stopsUser = lastRunFailed_ && !status.refused;
    statusLabel_->clear();
    // A byte order mark may have chosen another encoding: the menu shows it
    // without reading the file once more.
    {
        const QSignalBlocker quiet(textEncodingMenu_);
        textEncodingMenu_->Settext(session_->encoding());
    }
    if (stopsUser) {
        clearPanes();
    } else {
        showText(importField_, importFill_, session_->importText());
        showText(textField_, listFill_, session_->titlelist());
    }
    setRunning(false);
    SetProgress(0, false);
    runMessages_.reset();
    if (stopsUser) {
        // One failure, one dialog: what it says beside the failure follows it.
        if (!status.messages.isEmpty())
            Interaction::current().message(status.messages.join(QStringLiteral("\n\n")));
    } else {
        // A refusal is said in the window's own words, no titles as that
        // format, before what the run said beside it.
        runMessages_ = status.refused ? status.messages.mid(1) : status.messages;
        showRunMessages(*runMessages_);
    }
}

void TitleListConverterWindow::showRunMessages(const QStringList &messages)
{
    QStringList shown = messages;
    // Only a refusal fails a run whose messages are shown.
    if ((shown.isEmpty() || lastRunFailed_) && !session_->content().isEmpty()
        && session_->titlelist().trimmed().isEmpty())
        shown.prepend(Labels::text("importnotitles", "No titles were found in \u201c^1\u201d as ^2.")
                     .replace(QStringLiteral("^1"), session_->documentname())
                     .replace(QStringLiteral("^2"), session_->format()));
    if (const QString note = rateNote(); !note.isEmpty() && hasTitles())
        shown << note;
    messageLabel_->setText(shown.join(u'\n'));
    placeBottomControls();
}

void TitleListConverterWindow::setRunning(bool running)
{
    for (QWidget *control : QList<QWidget *>{importFileFormatMenu_, textEncodingMenu_, fpsMenu_,
                                             documentSelector1_})
        control->setEnabled(!running);
    importButton_->setEnabled(!running && importFileFormatMenu_->currentIndex() >= 0);
    corantineButton_->setEnabled(!running && canHandOver());
    if (running) {
        // What the panes held was the last run's: this one fills them when it ends.
        clearPanes();
        messageLabel_->clear();
        placeBottomControls();
    }
}

void TitleListConverterWindow::showText(QPlainTextEdit *pane, TitleListFill *&fill, const QString &text)
{
    delete std::exchange(fill, nullptr);
    const QString shown = paneForm(text);
    if (!TitleListFill::worthSlicing(shown)) {
        pane->setPlainText(shown);
        return;
    }
    fill = new TitleListFill(
        *pane, shown,
        [&fill] { std::exchange(fill, nullptr)->deleteLater(); }, TitleListFill::Input::Passed);
}

void TitleListConverterWindow::clearPanes()
{
    delete std::exchange(importFill_, nullptr);
    delete std::exchange(listFill_, nullptr);
    importField_->clear();
    textField_->clear();
}

QString TitleListConverterWindow::convertedRate() const
{
    return ImportSession::rateNameOf(session_->frameRate());
}

QString TitleListConverterWindow::rateNote() const
{
    const QString converted = convertedRate();
    if (!runStyle_.style || Text::equalsIgnoreCase(runStyle_.style->framerate, converted))
        return {};
    return Labels::text("importtemplaterate",
                        "The style template counts at ^1 fps: the new document takes its style only and counts at "
                        "^2 fps, as converted.",
                        {runStyle_.style->framerate, converted});
}

bool TitleListConverterWindow::hasTitles() const
{
    return !lastRunFailed_ && !session_->titlelist().trimmed().isEmpty();
}

bool TitleListConverterWindow::canHandOver() const
{
    return handOverOffered_ && hasTitles();
}

// --- Handing over --------------------------------------------------------------------

void TitleListConverterWindow::offerHandOver()
{
    handOverOffered_ = true;
    importButton_->setDefault(false);
    corantineButton_->setDefault(true);
    corantineButton_->setEnabled(!isRunning() && canHandOver());
}

Main *TitleListConverterWindow::newDocument()
{
    DocumentHost *host = DocumentHost::installed();
    if (!host)
        return new Main;
    host->openingfile = FileRef();
    if (auto *window = qobject_cast<Main *>(host->newDocumentWindow()))
        return window;
    return new Main;
}

void TitleListConverterWindow::CreateCorantineFile()
{
    waitForRun();
    // A failed run, or one that found no titles, left nothing to hand over.
    if (!hasTitles())
        return;
    Main *window = documentSelector1_->GetDocument(true);
    if (!window)
        window = newDocument();
    window->setWindowTitle(Labels::text("importdocumenttitle", "^1 titles")
                               .replace(QStringLiteral("^1"), session_->documentname()));
    // Saving asks for a place: neither the copied document's file nor the
    // template is ever written.
    window->document = FileRef();
    // The labels were made at the window's rate: the document counts at it,
    // whatever its style source's own rate (which gives the style only).
    window->movieSection().FrameRateMenu()->Settext(convertedRate());
    // A long list fills once the window is shown and painted, as an opened
    // document's does; the document's history starts at the whole imported
    // list, so undo never empties it.
    EditTitle *titles = window->Titlelist();
    titles->fillText(session_->titlelist());
    titles->whenFilled([titles] { titles->resetundo(); });
    if (DocumentHost *host = DocumentHost::installed())
        host->offsetFromFront(window);
    WindowOrder::instance().bringToFront(window);
    titles->whenFilled([window] { window->touchhack(); });
    lastmain = window;
}
