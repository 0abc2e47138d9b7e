#pragma once

#include "controls/PopUpMenu2.h"
#include "platform/FileRef.h"

#include <QPointer>

#include <vector>

class Main;

// The popup with which a tool window chooses the document it works on: one
// row per open document window (hidden ones too) and, with
// includetemplates, one per template file, under the unique, sorted names
// of DocumentRowNames ("A", "A[2]", ...).
//
// Rows hold their windows weakly: a row whose window has closed yields
// nothing, and the list refreshes itself once such a window is gone. The
// rows are rebuilt at Event_Open, whenever the pointer enters the popup and
// when the owner calls RefreshList (the export window on each activation);
// a refresh keeps the selected name where it still exists, else selects the
// first row. Every selection a refresh or SetDocument makes raises Change,
// as a user's choice does; a refresh that empties the list raises it too.
class DocumentSelector : public PopUpMenu2 {
    Q_OBJECT
public:
    explicit DocumentSelector(QWidget *parent = nullptr);

    // List the template files (App.templatefiles) as well.
    bool includetemplates = false;

    // The owner runs it once its controls are made: openevent first, so an
    // owner can set includetemplates for the very first list, then RefreshList.
    void Event_Open();
    void Event_MouseEnter();
    void RefreshList();
    // The chosen document; nullptr when no row is selected or its window has
    // closed. copy false: the window itself; for a template row, one shared
    // hidden window loaded with the template. copy true: a new window the
    // caller owns (Main::Clone of the window, or a new hidden window loaded
    // with the template), bound to no file; nullptr when no copy can be made.
    Main *GetDocument(bool copy);
    // Refreshes the rows and selects the row of main; nothing more when main
    // is not listed (or is nullptr).
    void SetDocument(Main *main);
    // Refreshes the rows after documents were renamed (a language switch
    // names untitled ones anew): the row of the chosen document stays
    // chosen under its new name, and the owner hears of it only when that
    // document is no longer listed.
    void FollowTitles();

    // The open document windows in the application's window order, front to
    // back, then the hidden ones: the windows a refresh lists.
    static QList<Main *> documentWindows();

signals:
    void openevent();

protected:
    void enterEvent(QEnterEvent *event) override;

private:
    struct Tag {
        QPointer<Main> window;
        FileRef templatefile;
    };
    Main *loadTemplate(Main *window, const FileRef &file);

    std::vector<Tag> tags_;
};
