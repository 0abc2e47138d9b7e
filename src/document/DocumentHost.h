#pragma once

#include "platform/Date.h"
#include "platform/FileRef.h"
#include "platform/Value.h"
#include "shell/Installed.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class DocumentWindow;
class Subtitle;

// What document windows read and leave in the application: the next new
// window's bounds (its picture format is a preference), the shared style,
// the front document, the file being opened, the page setup and the
// templates; and the application's steps around document files.
class DocumentHost : public Installed<DocumentHost> {
public:
    virtual ~DocumentHost() = default;

    qint32 MainTop = 0;
    qint32 MainLeft = 0;
    qint32 MainWidth = 0;
    qint32 MainHeight = 0;
    std::shared_ptr<Subtitle> style; // the style of the last active document: shared, not copied
    QPointer<DocumentWindow> actmain;
    FileRef openingfile;
    QString PageSetup;
    QList<FileRef> templatefiles;

    // True while the Quit command closes the windows.
    virtual bool quitting() const = 0;
    virtual Dictionary getdocdict(const QString &typeCode, const std::optional<Date> &creationDate) const = 0;
    virtual void AddRecent(const FileRef &file) = 0;
    virtual FileRef GetTemplatesFolder() = 0;
    virtual void ParseTemplateFolder() = 0;
    // A new document window from the application's factory, not yet
    // titled, placed or shown; nullptr without a factory.
    virtual DocumentWindow *newDocumentWindow() = 0;
    // Moves a new document window, not yet shown, off the corners of the
    // open document windows, so that it does not hide one exactly.
    virtual void offsetFromFront(DocumentWindow *window) = 0;
};
