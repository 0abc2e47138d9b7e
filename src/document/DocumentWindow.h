#pragma once

#include "platform/FileRef.h"
#include "shell/MenuTarget.h"

#include <QMainWindow>

// What the application needs of a document window. The window is the
// document: App makes one through its document-window factory, which must
// hand back a fully built window that has already taken App.openingfile
// (setting it to none) and read that file. A window that could not read its
// file leaves `document` none, so that it is not bound to the file.
class DocumentWindow : public QMainWindow, public MenuTarget {
    Q_OBJECT
public:
    explicit DocumentWindow(QWidget *parent = nullptr);

    FileRef document;             // the document's file; none while untitled
    QString exportformat;         // picture export format, by name; the application's when made
    QString PageSetup;            // the printer page setup
    bool closeanywayprop = false; // set by CloseAnyway: close asks and stores nothing

    // The changed flag.
    virtual bool HasChanged() const = 0;
    // Turns a window that has just read a template into a new untitled
    // document: no title list, no export folder, unchanged, no file.
    virtual void SetTemplate() = 0;
    // Saves under the name (the save dialog suggests it); saveas always asks
    // for a file. True only when the document was written.
    virtual bool savedocument(const QString &name, bool saveas, bool binary) = 0;

    // Relabels the window from the language table.
    virtual void setlanguage() = 0;

    // Closes the window without the save question and without storing anything.
    void CloseAnyway();
    // True once the window has closed: it waits for its deletion, and no
    // tool may work on its document any more.
    bool closed() const { return closed_; }

    // The window is about to close: true refuses. Makes the window the front
    // document and, when it has changed, asks whether to save it: only
    // "NoSave" discards; "Cancel", a closed question and a save that did not
    // write keep the window open (and so stop a quit).
    virtual bool Event_CancelClose(bool appQuitting);
    // A quit asks every window before any closes: false when the user kept
    // this one open. Once answered the window closes without asking again,
    // until keepAsking() (the quit stopped later on).
    bool answerBeforeQuit();
    void keepAsking() { answered_ = false; }
    // The window closes (after Event_CancelClose let it).
    virtual void Event_Close() = 0;

protected:
    void closeEvent(QCloseEvent *event) override;
    // A closing window leaves its bounds and export format to the next new
    // one, unless CloseAnyway closes it; false when it stores nothing.
    bool keepSettingsForNextWindow();

private:
    bool closed_ = false;
    bool answered_ = false;
};
