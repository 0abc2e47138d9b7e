#pragma once

#include "shell/SingleWindow.h"
#include "tools/AvidScriptPlayer.h"
#include "tools/ToolWindow.h"

#include <QTimer>

#include <memory>

class DesignedLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The Avid helper: plays its fixed key macro once per title into the
// application in front, one script line per tick of its step timer. It
// reads and changes no document.
class AvidHelperTool : public ToolWindow, public SingleWindow<AvidHelperTool> {
    Q_OBJECT
    friend class SingleWindow<AvidHelperTool>;

public:
    ~AvidHelperTool() override;

    static void bindMenuItems(MenuTarget &app);

    void SetLanguage() override;

    void RunButton_Action();
    void Timer1_Action();

    const AvidScriptPlayer &player() const { return player_; }

    // The labels of the button while idle and while running.
    QString pRun;
    QString pStop;

protected:
    bool event(QEvent *event) override;
    void restoreSettings(const Dictionary &stored) override;
    Dictionary storedSettings() const override;

private:
    AvidHelperTool();
    void CreateControls();
    // The two field rows at their designed bounds, their labels widened
    // together to the wider text and the fields narrowed by as much.
    void placeFieldRows();
    void NumberOfTitlesField_Open();
    void PauseField_Open();
    // Button and echo as the player's state says.
    void showState();
    // The step timer as the player's state says.
    void followTimer();

    QPlainTextEdit *editField1_ = nullptr;
    QLabel *numberOfTitlesLabel_ = nullptr;
    QLineEdit *numberOfTitlesField_ = nullptr;
    QLabel *pauseLabel_ = nullptr;
    QLineEdit *pauseField_ = nullptr;
    QPushButton *runButton_ = nullptr;
    QLabel *echoLabel_ = nullptr;
    QTimer timer1_{this}; // a child of the window, named as its controls are
    AvidScriptPlayer player_;
    std::unique_ptr<DesignedLayout> layout_;
};
