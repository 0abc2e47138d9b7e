#pragma once

#include "app/LanguageTarget.h"
#include "app/MenuTarget.h"
#include "platform/Value.h"

#include <QMainWindow>

#include <optional>

class App;

// Stand-in for the shared tool-window frame until it is merged: the agreed
// interface, the opening and closing steps only.
class ToolWindow : public QMainWindow, public MenuTarget, public LanguageTarget {
    Q_OBJECT
public:
    bool _FileCLose_Action();
    void Event_Close();

protected:
    ToolWindow(std::optional<Dictionary> App::*settings, QSize designedSize);
    void Event_Open();
    virtual void restoreSettings(const Dictionary &stored) = 0;
    virtual Dictionary storedSettings() const = 0;
    virtual void Event_Activate() {}
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::optional<Dictionary> App::*settings_;
};
