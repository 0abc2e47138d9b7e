#pragma once

#include "app/DocumentWindow.h"

class QPlainTextEdit;

// A small document window for the shell's tests: the document's text as
// plain text, with Close, Save and Save As.
class PlaceholderWindow : public DocumentWindow {
    Q_OBJECT
public:
    // Takes App.openingfile and reads it.
    PlaceholderWindow();

    QPlainTextEdit *editor() const { return editor_; }

    bool HasChanged() const override;
    void SetTemplate() override;
    bool savedocument(const QString &name, bool saveas, bool binary) override;
    void Event_Close() override;
    void Event_EnableMenuItems() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    QPlainTextEdit *editor_;
};
