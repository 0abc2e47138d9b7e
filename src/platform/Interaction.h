#pragma once

#include "platform/FileRef.h"

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <memory>

class QObject;
class QPagedPaintDevice;
struct Color;

// A push button of a question: its name (what the caller gets back) and caption.
struct QuestionButton {
    QString name;
    QString caption;
};

// A modal question answered by pressing one of its buttons.
struct Question {
    QString title;                 // window caption; may be empty
    QString text;                  // the main text, shown as plain text
    QString detail;                // a second, smaller text; may be empty
    QList<QuestionButton> buttons; // in display order
    QString defaultButton;         // the name Return presses
    QString cancelButton;          // the name Escape (or closing the box) presses
    bool caution = false;          // shows the caution icon
    QObject *window = nullptr;     // the window it asks about, which it stands over; none: the active one
};

// What an open, save or folder chooser starts with.
struct FileChoice {
    QString prompt;         // the chooser's title
    FileRef folder;         // where it starts; null: the chooser's own choice
    QString name;           // suggested file name (save)
    QStringList filters;    // name filters such as "Subtitles (*.srt *.stl)"
    QString acceptCaption;  // caption of the accept button; empty: the default
};

// Where a print job goes: the surface its pages are drawn on (none when the
// print dialog was cancelled) and the page range chosen (0 and 0: every page).
// A printer that prints to a file names it in file: the pages are then drawn
// into a PDF of the device's page layout and resolution, saved as every file
// is (whole beside the old one, which a failed write leaves as it was), and
// nothing is drawn on the device.
struct PrintTarget {
    std::unique_ptr<QPagedPaintDevice> device;
    FileRef file;
    int fromPage = 0;
    int toPage = 0;
};

// Everything that asks or tells the user something modally. Model code and
// windows go through Interaction::current(); the application installs the
// widget implementation, tests a scripted one. GUI thread only.
class Interaction {
public:
    virtual ~Interaction() = default;

    // A message box with one text and an OK button.
    virtual void message(const QString &text) = 0;
    // The name of the button that was pressed.
    virtual QString ask(const Question &question) = 0;
    // The chosen item; a null reference on Cancel.
    virtual FileRef chooseOpenFile(const FileChoice &choice) = 0;
    virtual FileRef chooseSaveFile(const FileChoice &choice) = 0;
    virtual FileRef chooseFolder(const FileChoice &choice) = 0;
    // Opens the colour picker on colour; true and the chosen colour on OK,
    // false and colour unchanged on Cancel.
    virtual bool chooseColor(const QString &prompt, Color &colour) = 0;
    // The page-setup dialog on layout (an invalid layout: the printer's own
    // paper and margins); true and the chosen layout on OK.
    virtual bool choosePageLayout(QPageLayout &layout) = 0;
    // The print dialog for pages of layout (an invalid layout: the printer's
    // own): the chosen printer, or none on Cancel.
    virtual PrintTarget choosePrinter(const QPageLayout &layout) = 0;
    virtual void beep() = 0;
    // Shows the wait cursor (true) or the normal one again (false).
    virtual void setWaitCursor(bool on) = 0;

    // The installed implementation; none installed is a fatal programming error.
    static Interaction &current();
    // Installs one (not owned) and returns the one it replaces.
    static Interaction *setCurrent(Interaction *interaction);
};
