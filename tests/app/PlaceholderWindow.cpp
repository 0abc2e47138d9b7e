/*
 * Shows one document as editable plain text and writes it back as UTF-8. The constructor takes the
 * file waiting in App and loads it, and the menu handlers it adds lead to close or to
 * savedocument. The inherited document is the file the text belongs to, null while it has none.
 * The editor's own modified flag is the sole record of unsaved changes: loading, SetTemplate and a
 * successful save reset it, and HasChanged reads it.
 */
#include "app/PlaceholderWindow.h"

#include "app/App.h"
#include "platform/Files.h"
#include "platform/Interaction.h"
#include "shell/MenuBarView.h"
#include "shell/MenuItems.h"
#include "support/FileTypes.h"

#include <QEvent>
#include <QFile>
#include <QPlainTextEdit>

PlaceholderWindow::PlaceholderWindow() : editor_(new QPlainTextEdit(this))
{
    setCentralWidget(editor_);
    setMinimumSize(700, 313);
    resize(702, 523);
    MenuBarView::build(this);
    AddMenuHandler(QStringLiteral("FileCLose"), [this] {
        close();
        return true;
    });
    AddMenuHandler(QStringLiteral("FileSave"), [this] {
        savedocument(windowTitle(), false, false);
        return true;
    });
    AddMenuHandler(QStringLiteral("FileSaveAs"), [this] {
        savedocument(windowTitle(), true, false);
        return true;
    });

    App *app = App::instance();
    const FileRef file = app->openingfile;
    // Emptied as soon as it is taken, so the next window made does not open the same file again.
    app->openingfile = FileRef();
    exportformat = app->exportformat;
    if (!file.isNull()) {
        QFile in(file.path());
        if (in.open(QIODevice::ReadOnly)) {
            editor_->setPlainText(QString::fromUtf8(in.readAll()));
            // Set only after a successful read: if the file cannot be opened, the window stays
            // empty with a null document, and its first save asks where to go.
            document = file;
        } else {
            Interaction::current().message(QStringLiteral("The document \"") + file.name()
                                           + QStringLiteral("\" could not be read."));
        }
    }
    editor_->document()->setModified(false);
    app->actmain = this;
}

bool PlaceholderWindow::HasChanged() const
{
    return editor_->document()->isModified();
}

void PlaceholderWindow::SetTemplate()
{
    editor_->clear();
    editor_->document()->setModified(false);
    document = FileRef();
}

bool PlaceholderWindow::savedocument(const QString &name, bool saveas, bool)
{
    FileRef file = document;
    if (file.isNull() || saveas) {
        FileChoice choice;
        // A title "Notes" is offered as "Notes.crn"; "Notes.crn" stays as it is.
        choice.name = name.endsWith(QLatin1String(".crn")) ? name : name + QStringLiteral(".crn");
        choice.folder = document.isNull() ? Files::specialFolder(Files::Folder::Documents) : document.parent();
        choice.filters = FileTypes::dialogFilters(QStringLiteral("Corantine"));
        file = Interaction::current().chooseSaveFile(choice);
        if (file.isNull())
            return false;
    }
    const Files::SaveResult saved = Files::save(file, editor_->toPlainText().toUtf8());
    if (!saved) {
        Interaction::current().message(QStringLiteral("The document could not be saved: ") + saved.error);
        return false;
    }
    // Reached only once the write has succeeded. After a cancelled choice or a failed write the
    // old file, title and modified flag stay, so the changes still count as unsaved.
    document = file;
    setWindowTitle(file.name());
    editor_->document()->setModified(false);
    App::instance()->AddRecent(file);
    return true;
}

void PlaceholderWindow::Event_Close()
{
    keepSettingsForNextWindow();
}

void PlaceholderWindow::Event_EnableMenuItems()
{
    FileCLose()->setEnabled(true);
    FileSaveAs()->setEnabled(true);
    if (HasChanged())
        FileSave()->setEnabled(true);
}

void PlaceholderWindow::changeEvent(QEvent *event)
{
    // The event also comes when a window loses activation, so isActiveWindow keeps the one being
    // left from claiming actmain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        App::instance()->actmain = this;
    DocumentWindow::changeEvent(event);
}
