#pragma once

#include "controls/DesignedLayout.h"
#include "timecode/TimeCode.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The small dialog that asks for one number above 0 or, in timecode mode,
// for one timecode. It acts on nothing itself: a button leaves its name in
// ButtonPressed and hides the dialog, the caller reads ButtonPressed and
// value (or GetTimeCode) and then closes it, which ends the instance.
//
// It is shown modally within the asking window without a nested event loop:
// ShowModalWithin returns at once and the caller's continuation runs when a
// button has hidden the dialog. Escape and the close box press Cancel.
class NumInput : public QDialog {
    Q_OBJECT

public:
    // The open dialog, or a new one: empty field, OK disabled, value 0,
    // ButtonPressed empty, number mode.
    static NumInput *instance();

    // "OKButton" or "Cancelbutton" once a button was pressed; "" before.
    QString ButtonPressed;
    // Number mode: the number the field's text began with at its last change.
    double value = 0;

    // Sets the prompt and the dialog's title; does not show it.
    void Ask(const QString &prompt, const QString &title);
    // Timecode mode for the rest of the dialog's life, editing a copy of timecode.
    void SetTimeCode(const TimeCode &timecode);
    // A copy of the timecode as the field's last change set it (timecode mode).
    TimeCode GetTimeCode() const;
    // The buttons' captions from the language table ("cancel", "ok").
    void SetLanguage();

    // Shows the dialog modally within window; done runs once a button has
    // hidden it. The dialog belongs to the window from then on.
    void ShowModalWithin(QWidget *window, std::function<void()> done);
    // Ends this instance; the next instance() makes a new dialog.
    void Close();

public slots:
    // Escape and the close box press Cancel.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NumInput();
    void Edit_TextChange();
    void Edit_KeyDown(int key);
    void OKButton_Action();
    void Cancelbutton_Action();
    void press(const QString &name);

    bool istimecode = false;
    std::optional<TimeCode> timecodevalue;

    QLabel *message_;
    QLineEdit *edit_;
    QPushButton *cancelbutton_;
    QPushButton *okButton_;
    DesignedLayout layout_;
    std::function<void()> done_;
};
