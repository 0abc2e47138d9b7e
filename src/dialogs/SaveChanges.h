#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// The question whether a changed document is saved before its window
// closes. At most one exists; it takes its captions and message from the
// language table when it is built, naming the closing document window
// (App.actmain), and is discarded by Close, so the next use builds it
// afresh. It is asked through the Interaction, which tests script.
class SaveChanges {
public:
    // The dialog, built on first use for the document window given (none:
    // the message names no window).
    static SaveChanges &instance(QWidget *document = nullptr);
    // Discards the dialog.
    static void Close();

    // "Save", "NoSave" or "Cancel" after a showing ("" before the first);
    // closing the question without a button counts as "Cancel".
    QString ButtonPressed;

    // The texts, designed English until the language table replaces them.
    QString StaticText1 = QStringLiteral("Save Changes before closing?");
    QString NoSave = QStringLiteral("Don't Save");
    QString Cancel = QStringLiteral("Cancel");
    QString Save = QStringLiteral("Save");

    // Shows the question modally over the document's window and keeps the
    // answer in ButtonPressed.
    void ShowModal();

private:
    explicit SaveChanges(QWidget *document);
    void setlanguage(const QWidget *document);

    QPointer<QWidget> document_;
};
