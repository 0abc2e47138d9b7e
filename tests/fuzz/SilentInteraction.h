#pragma once

#include "platform/Interaction.h"

#include <QPagedPaintDevice>

// The Interaction of a fuzz run: a reader may show a message for a bad input,
// which is normal there; every question and chooser is cancelled.
class SilentInteraction : public Interaction {
public:
    void message(const QString &) override {}
    QString ask(const Question &question) override { return question.cancelButton; }
    FileRef chooseOpenFile(const FileChoice &) override { return {}; }
    FileRef chooseSaveFile(const FileChoice &) override { return {}; }
    FileRef chooseFolder(const FileChoice &) override { return {}; }
    bool chooseColor(const QString &, Color &) override { return false; }
    bool choosePageLayout(QPageLayout &) override { return false; }
    PrintTarget choosePrinter(const QPageLayout &) override { return {}; }
    void beep() override {}
    void setWaitCursor(bool) override {}
};
