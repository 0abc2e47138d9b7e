// The open document windows, found front to back in the window order.
#include "app/App.h"

#include "document/DocumentWindow.h"
#include "shell/WindowOrder.h"

QWidget *App::documentWindow(int n) const
{
    return nthDocWindow(n);
}

DocumentWindow *App::nthDocWindow(int n) const
{
    const QList<QWidget *> windows = WindowOrder::instance().windows();
    // Document windows are a subset of these windows, so an n at or past the list's size can have
    // no match.
    if (n < 0 || n >= windows.size())
        return nullptr;
    int count = 0;
    for (QWidget *window : windows) {
        // Other kinds of window are passed over without being counted: with a document, a tool
        // window and a second document in the order, n = 1 gives the second document.
        if (auto *document = qobject_cast<DocumentWindow *>(window)) {
            if (count == n)
                return document;
            ++count;
        }
    }
    return nullptr;
}

DocumentWindow *App::ReturnOpenDoc(const FileRef &file) const
{
    if (file.isNull())
        return nullptr;
    for (QWidget *window : WindowOrder::instance().windows()) {
        auto *document = qobject_cast<DocumentWindow *>(window);
        if (document && document->document.sameFile(file))
            return document;
    }
    return nullptr;
}

QList<QPointer<DocumentWindow>> App::documentWindows() const
{
    QList<QPointer<DocumentWindow>> documents;
    for (QWidget *window : WindowOrder::instance().windows()) {
        if (auto *document = qobject_cast<DocumentWindow *>(window))
            documents.append(document);
    }
    return documents;
}

void App::closeall()
{
    // The list is complete before the first close, so windows leaving the order cannot upset the
    // loop. A window destroyed meanwhile reads as null, and one that refuses to close does not
    // stop the rest.
    for (const QPointer<DocumentWindow> &document : documentWindows()) {
        if (document)
            document->close();
    }
}
