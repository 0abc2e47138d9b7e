#pragma once

#include "platform/Value.h"
#include "shell/LanguageTarget.h"
#include "shell/MenuTarget.h"
#include "shell/ToolSettings.h"

#include <QMainWindow>
#include <QSize>

#include <optional>

class QCheckBox;
class QLineEdit;

// The common part of the tool windows: a floating window of a fixed size
// with a close box, gone once closed. It keeps its control values in one
// dictionary of the application's tool settings: opening reads it (a stored
// place is pulled back onto the main screen), closing replaces it whole.
// File > Close closes the window in front.
class ToolWindow : public QMainWindow, public MenuTarget, public LanguageTarget {
    Q_OBJECT
public:
    // Closes the window, its closing steps included; always handled.
    bool _FileCLose_Action();
    // Stores "top", "left" and the control values as the window's new
    // dictionary, replacing the one before.
    void Event_Close();

protected:
    // settings names the member that holds this window's dictionary;
    // designedSize is the content below the menu bar.
    ToolWindow(std::optional<Dictionary> ToolSettings::*settings, QSize designedSize);

    // The opening steps; the last line of the subclass constructor, once
    // its controls are made and filled.
    void Event_Open();
    // Sets the controls from a stored dictionary; missing or mistyped keys
    // leave a control as it is.
    virtual void restoreSettings(const Dictionary &stored) = 0;
    // Restore steps for the common controls: a stored value of the
    // control's own kind under key replaces its state, anything else keeps it.
    static void restoreCheck(QCheckBox *box, const Dictionary &stored, const char *key);
    static void restoreText(QLineEdit *field, const Dictionary &stored, const char *key);
    // The control values to store, in their stored order.
    virtual Dictionary storedSettings() const = 0;
    // Runs each time the window becomes the active window.
    virtual void Event_Activate() {}

    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::optional<Dictionary> ToolSettings::*settings_;
};
