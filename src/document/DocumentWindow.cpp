#include "document/DocumentWindow.h"

#include "dialogs/SaveChanges.h"
#include "document/DocumentHost.h"
#include "shell/Preferences.h"
#include "shell/WindowOrder.h"

#include <QCloseEvent>

DocumentWindow::DocumentWindow(QWidget *parent) : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // A new window starts with the application's picture format (the last
    // one a window chose); a document it reads may name its own.
    if (const Preferences *preferences = Preferences::installed())
        exportformat = preferences->exportformat;
}

void DocumentWindow::CloseAnyway()
{
    closeanywayprop = true;
    close();
}

bool DocumentWindow::answerBeforeQuit()
{
    if (Event_CancelClose(true))
        return false;
    answered_ = true;
    return true;
}

bool DocumentWindow::Event_CancelClose(bool)
{
    if (closeanywayprop || answered_)
        return false;
    DocumentHost::installed()->actmain = this;
    if (!HasChanged())
        return false;
    // The user sees the document the question is about: at Quit it may
    // stand behind another window, or be minimised.
    if (isVisible())
        WindowOrder::instance().bringToFront(this);
    SaveChanges &dialog = SaveChanges::instance(this);
    dialog.ShowModal();
    const QString answer = dialog.ButtonPressed;
    SaveChanges::Close();
    if (answer.compare(QLatin1String("NoSave"), Qt::CaseInsensitive) == 0)
        return false;
    if (answer.compare(QLatin1String("Save"), Qt::CaseInsensitive) == 0)
        return !savedocument(windowTitle(), false, false);
    return true;
}

void DocumentWindow::closeEvent(QCloseEvent *event)
{
    if (Event_CancelClose(DocumentHost::installed()->quitting())) {
        event->ignore();
        return;
    }
    Event_Close();
    closed_ = true;
    event->accept();
}

bool DocumentWindow::keepSettingsForNextWindow()
{
    if (closeanywayprop)
        return false;
    DocumentHost *host = DocumentHost::installed();
    const QRect bounds = geometry();
    host->MainLeft = bounds.left();
    host->MainTop = bounds.top();
    host->MainWidth = bounds.width();
    host->MainHeight = bounds.height();
    Preferences::installed()->exportformat = exportformat;
    return true;
}
