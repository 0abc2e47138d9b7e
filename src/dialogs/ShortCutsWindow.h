#pragma once

#include "shell/MenuTarget.h"

#include <QWidget>

class QMenuBar;
class QPlainTextEdit;

// The floating help window that lists the document window's spotting keys,
// each with its description from the language table, and below them the
// keys of the menu commands as the menus hold them, by menu. It is filled
// once, when it is built: a language chosen while it is open shows at its
// next building. It carries the menu bar, and File > Close closes it. At
// most one exists; closing discards it.
class ShortCutsWindow : public QWidget, public MenuTarget {
    Q_OBJECT
public:
    // The open window, or a new one, built and filled but not shown.
    static ShortCutsWindow *instance();

    // Replaces every "#key#" of the text by the table's text under key (the
    // bare key when it has none) and takes the title from "helpshortcuts";
    // nothing without a table.
    void setlanguage();

private:
    ShortCutsWindow();
    void Event_Open();
    // Adds the menu commands' keys after the spotting keys.
    void listMenuShortcuts();

    QMenuBar *menuBar_;
    QPlainTextEdit *editField1_;
};
