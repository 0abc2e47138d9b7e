#pragma once

#include <QObject>

// Keeps a key with Alt from typing into any text field of the program: the
// title list, the find fields, the number fields, the dialogs' line edits.
// Such a key is meant as a command (a menu's access key, a trim of the
// movie), and in the title list a letter typed on the empty line between
// two titles would merge them. Watches every event of the application while
// it lives; the shortcuts have been matched before a key reaches it.
class AltKeyFilter : public QObject {
public:
    explicit AltKeyFilter(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
};
