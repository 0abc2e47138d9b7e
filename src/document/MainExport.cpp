// The document window's picture export: the export command, the run of
// several titles in the render window, the export panel's handlers, and the
// disabling of the window's controls while a run goes on.
#include "document/Main.h"

#include "controls/Canvas3.h"
#include "controls/PopUpMenu2.h"
#include "controls/StaticText2.h"
#include "document/MouseExitWatcher.h"
#include "document/MovieSection.h"
#include "document/StylePanel.h"
#include "pictures/PictureExport.h"
#include "pictures/PictureExportRun.h"
#include "pictures/PictureExportTitle.h"
#include "pictures/PictureFormat.h"
#include "pictures/RenderWindow.h"
#include "platform/Files.h"
#include "platform/Interaction.h"
#include "platform/Picture.h"
#include "platform/Screens.h"
#include "platform/Text.h"
#include "shell/Preferences.h"
#include "style/RenderedBlock.h"
#include "style/Subtitle.h"
#include "style/TitleWrap.h"
#include "platform/Labels.h"
#include "titles/EditTitle.h"
#include "titles/OneTitle.h"
#include "titles/TitleListText.h"

#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

const QString exportButton = QStringLiteral("Export");
const QString cancelButton = QStringLiteral("Cancel");

// The folder's absolute path ending with the separator, as folderpath keeps it.
QString folderPathOf(const FileRef &folder)
{
    const QString path = QDir(folder.path()).absolutePath();
    return path.endsWith(u'/') ? path : path + u'/';
}

// Whether a stored export folder can still be referred to: an absolute path
// whose item or parent folder exists. A folder that is gone from a parent
// that is still there is left to the writers, which report it.
bool resolves(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    const FileRef folder(path);
    return folder.isFolder() || folder.parent().isFolder();
}

} // namespace

void Main::CreateExportControls()
{
    connect(exportFormatMenu_, &PopUpMenu2::Change, this, &Main::ExportFormatMenu_Change);
    connect(folderButton_, &QPushButton::clicked, this, &Main::FolderButton_Action);
    new MouseExitWatcher(*exportPrefixField_, [this] { ExportPrefixField_MouseExit(); });
}

void Main::AddExportMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileExport"), [this] { return _FileExport_Action(); });
    AddMenuHandler(QStringLiteral("FilePageSetup"), [this] { return _FilePageSetup_Action(); });
    AddMenuHandler(QStringLiteral("FilePrint"), [this] { return _FilePrint_Action(); });
}

bool Main::_FileExport_Action()
{
    if (!resolves(folderpath)) {
        FileChoice choice;
        choice.prompt = Labels::text("exportfolderprompt", "Choose the Export Folder");
        choice.acceptCaption = Labels::text("mainchooseexportfolder", "Export folder");
        const FileRef folder = Interaction::current().chooseFolder(choice);
        if (folder.isNull())
            return true;
        takeExportFolder(folder);
        setlayout();
        HasChanged(true);
    } else if (!confirmExportFolder()) {
        return true;
    }
    ExportTitle();
    return true;
}

bool Main::confirmExportFolder()
{
    if (folderpath == confirmedfolder_)
        return true;
    Question question;
    question.text = Labels::text("mainexportintofolder", "Write the pictures into the export folder stored in this document?");
    question.detail = folderpath;
    question.buttons = {{exportButton, Labels::text("exportexport", "Export")}, {cancelButton, Labels::text("cancel", "Cancel")}};
    question.defaultButton = exportButton;
    question.cancelButton = cancelButton;
    if (Interaction::current().ask(question) != exportButton)
        return false;
    confirmedfolder_ = folderpath;
    return true;
}

void Main::ExportTitle()
{
    Interaction &ui = Interaction::current();
    Labels::consolelog(QStringLiteral("main.exporttitle"));

    // Only titles the selection touches: a caret before the first title, or
    // an empty list, exports nothing (no title 0 named "0000"). A blank block
    // (the empty lines after the last title) is no title: it would give a
    // blank picture under a number of its own.
    QList<qint32> numbers;
    const qint32 last = std::min(titlelist_->getlastselectedtitle(), qint32(titlelist_->titlecount()));
    for (qint32 n = std::max(1, titlelist_->getfirstselectedtitle()); n <= last; ++n) {
        if (titlelist_->titleinselection(n) && !TitleListText::isBlankBlock(titlelist_->titlesources[n - 1]))
            numbers.append(n);
    }

    const PictureFormat *format = PictureFormat::find(exportformat);
    if (numbers.size() > 1 && format) {
        startExportRun(*format, numbers); // beeps when the run has ended
        return;
    }
    // Several titles in a format that writes no file: nothing to run.
    if (numbers.size() == 1) {
        ui.setWaitCursor(true);
        Picture frame(style->width, style->height);
        Picture mask(style->width, style->height, Picture::Kind::Grey);
        if (frame.isNull() || mask.isNull()) {
            ui.setWaitCursor(false);
            ui.message(PictureExport::notEnoughMemoryMessage());
            return;
        }
        ExportOneTitle(numbers.first(), frame, mask);
        ui.setWaitCursor(false);
    }
    ui.beep();
    Labels::consolelog(QStringLiteral("main.exporttitle end"));
}

PictureExportTitle Main::exportPreview(qint32 n)
{
    titlelist_->preview(n);
    const std::shared_ptr<OneTitle> &title = titlelist_->acttitle;
    PictureExportTitle out;
    out.number = n;
    out.name = title->GetFilename();
    // The render breaks the lines as the preview does.
    out.text = TitleWrap::forStyle(*title->style(), preview_->aspectratio, preview_->gettextsize())
                   .twoLineText(title->GetText());
    previewLabel_->settext(Labels::GetLabel(QStringLiteral("export")) + u' ' + out.name);
    out.style = title->style();
    return out;
}

bool Main::ExportOneTitle(qint32 index, Picture &frame, Picture &mask)
{
    Preferences *preferences = Preferences::installed();
    const PictureExportTitle title = exportPreview(index);
    Subtitle &effective = *titlelist_->acttitle->style();
    Labels::consolelog(QStringLiteral("main.exporttitle file ") + QString::number(index));
    const PictureFormat *format = PictureFormat::find(exportformat);
    if (!format)
        return !effective.render(title.text, frame, mask, movie_->EventReceiver1()).brokeOff;
    const PictureExport exporter(*format, FileRef(folderpath), Prefix(), preferences->tiffextension,
                                 preferences->pictextension);
    const RenderedBlock found = exporter.renderTitle(effective, title.text, frame, mask, movie_->EventReceiver1());
    exporter.writeTitle(found, effective, title.name, frame, mask).report();
    return !found.brokeOff;
}

void Main::startExportRun(const PictureFormat &format, const QList<qint32> &numbers)
{
    Preferences *preferences = Preferences::installed();
    Interaction &ui = Interaction::current();
    ui.setWaitCursor(true);
    jobs = numbers;
    // The titles are broken into lines here, on the GUI thread, as the
    // preview breaks them; each worker gets a style nobody else touches.
    QList<PictureExportTitle> titles;
    titles.reserve(numbers.size());
    for (const qint32 n : numbers) {
        PictureExportTitle title = exportPreview(n);
        auto own = std::make_shared<Subtitle>();
        own->clone(*title.style);
        title.style = std::move(own);
        titles.append(std::move(title));
    }
    const PictureExportRun run(format, FileRef(folderpath), Prefix(), preferences->tiffextension,
                               preferences->pictextension);
    renderWindow_ = new RenderWindow(run, std::move(titles), this);
    connect(renderWindow_, &RenderWindow::runFinished, this, &Main::exportRunFinished);
    // The preview follows the run.
    connect(renderWindow_->Progress(), &QProgressBar::valueChanged, this, [this](int finished) {
        if (finished > 0 && finished <= jobs.size())
            exportPreview(jobs[finished - 1]);
    });
    Disablecontrols(true);
    ui.setWaitCursor(false);
    renderWindow_->Event_Open();
}

void Main::exportRunFinished()
{
    if (!renderWindow_)
        return;
    jobs = renderWindow_->result().remaining;
    renderWindow_->deleteLater();
    renderWindow_ = nullptr;
    Disablecontrols(false);
    Interaction::current().beep();
    Labels::consolelog(QStringLiteral("main.exporttitle end"));
}

bool Main::isExporting() const
{
    return renderWindow_ != nullptr;
}

void Main::cancelExport()
{
    if (!renderWindow_)
        return;
    // The window is going: nothing of the run may come back to it.
    disconnect(renderWindow_, nullptr, this, nullptr);
    disconnect(renderWindow_->Progress(), nullptr, this, nullptr);
    renderWindow_->cancelAndWait();
    renderWindow_->deleteLater();
    renderWindow_ = nullptr;
}

void Main::Disablecontrols(bool disable)
{
    if (disable) {
        // The style panel's controls count as the window's own.
        QList<QWidget *> controls = content()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        controls.removeOne(stylePanel_);
        controls += stylePanel_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *control : std::as_const(controls)) {
            if (control == previewLabel_ || !control->isEnabled())
                continue;
            control->setEnabled(false);
            disabledcontrols_.append(control);
        }
    } else {
        // Only what was disabled here: controls the layout keeps disabled
        // (the shadow group of a DVD format) stay so.
        for (const QPointer<QWidget> &control : std::exchange(disabledcontrols_, {})) {
            if (control)
                control->setEnabled(true);
        }
    }
    disablemenus = disable;
}

void Main::ExportFormatMenu_Open()
{
    exportFormatMenu_->Init(PictureFormat::menuNames());
}

void Main::ExportFormatMenu_Change()
{
    if (exportFormatMenu_->currentIndex() < 0)
        return;
    Preferences *preferences = Preferences::installed();
    const QString chosen = exportFormatMenu_->currentText();
    exportformat = chosen;
    preferences->exportformat = chosen;
    if (Text::equalsIgnoreCase(chosen, QStringLiteral("PICT")) && Screens::current().depth() < 32)
        Interaction::current().message(
            Labels::text("mainpictdepth", "Set your monitor depth to 32 bit to get high quality PICT titles."));
    if (const PictureFormat *format = PictureFormat::find(chosen))
        titlelist_->Suffix(format->extensionWith(preferences->tiffextension, preferences->pictextension));
    // The layout disables the shadow group for the four-colour formats.
    changed();
    setlayout();
}

void Main::FolderButton_Action()
{
    FileChoice choice;
    choice.prompt = Labels::text("exportfolderprompt", "Choose the Export Folder");
    choice.folder = document.isNull() ? Files::specialFolder(Files::Folder::Documents)
                                      : document.parent();
    const FileRef folder = Interaction::current().chooseFolder(choice);
    if (folder.isNull())
        return;
    titlelist_->exportfolder = folder;
    takeExportFolder(folder);
    changed();
}

void Main::takeExportFolder(const FileRef &folder)
{
    folderpath = folderPathOf(folder);
    folderButton_->setText(folderpath);
    confirmedfolder_ = folderpath;
}

void Main::ExportPrefixField_MouseExit()
{
    if (Prefix().startsWith(u'.'))
        Interaction::current().message(
            Labels::text("mainhiddenprefix", "Warning: A prefix with starting period \".\" will export invisible files."));
}
