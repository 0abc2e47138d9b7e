/*
 * Decides whether a document window may close and what it leaves for the next one. Every close
 * goes through closeEvent(), which asks Event_CancelClose() first and runs Event_Close() only when
 * that lets the window go. CloseAnyway() sets a flag that skips the question and also keeps the
 * window's settings from being stored.
 */
#include "app/DocumentWindow.h"

#include "app/App.h"
#include "dialogs/SaveChanges.h"

#include <QCloseEvent>

DocumentWindow::DocumentWindow(QWidget *parent) : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void DocumentWindow::CloseAnyway()
{
    closeanywayprop = true;
    close();
}

bool DocumentWindow::Event_CancelClose(bool)
{
    if (closeanywayprop)
        return false;
    App::instance()->actmain = this;
    if (!HasChanged())
        return false;
    SaveChanges &dialog = SaveChanges::instance(this);
    dialog.ShowModal();
    // Copied before the dialog is closed, so the answer does not depend on the dialog afterwards.
    const QString answer = dialog.ButtonPressed;
    SaveChanges::Close();
    if (answer.compare(QLatin1String("NoSave"), Qt::CaseInsensitive) == 0)
        return false;
    // A save that returns false keeps the window open, as does any answer other than the two
    // tested here.
    if (answer.compare(QLatin1String("Save"), Qt::CaseInsensitive) == 0)
        return !savedocument(windowTitle(), false, false);
    return true;
}

void DocumentWindow::closeEvent(QCloseEvent *event)
{
    if (Event_CancelClose(App::instance()->quitting())) {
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
    App *app = App::instance();
    const QRect bounds = geometry();
    app->MainLeft = bounds.left();
    app->MainTop = bounds.top();
    app->MainWidth = bounds.width();
    app->MainHeight = bounds.height();
    app->exportformat = exportformat;
    return true;
}
