#pragma once

#include "platform/FileRef.h"
#include "shell/Installed.h"

#include <QList>

class QWidget;

// What the menu bar's run-time lists show of the application: the recent
// documents, the templates and the document windows.
class MenuLists : public Installed<MenuLists> {
public:
    virtual ~MenuLists() = default;

    virtual const QList<FileRef> &recentDocuments() const = 0;
    virtual const QList<FileRef> &templateDocuments() const = 0;
    // The n-th document window, front to back, or nullptr.
    virtual QWidget *documentWindow(int n) const = 0;
};
