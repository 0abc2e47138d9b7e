#pragma once

#include "document/DocumentWindow.h"

class QPlainTextEdit;

// A small document window for the shell's tests: the document's text as
// plain text, with Close, Save and Save As.
class PlaceholderWindow : public DocumentWindow {
    Q_OBJECT
public:
    // Takes App.openingfile and reads it.
    PlaceholderWindow();

    QPlainTextEdit *editor() const { return editor_; }
    // How often the window was asked to relabel itself.
    int relabelled = 0;

    bool HasChanged() const override;
    void SetTemplate() override;
    bool savedocument(const QString &name, bool saveas, bool binary) override;
    void Event_Close() override;
    void Event_EnableMenuItems() override;
    void setlanguage() override { ++relabelled; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QPlainTextEdit *editor_;
};
