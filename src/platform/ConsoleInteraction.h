#pragma once

#include "platform/Interaction.h"

#include <QPagedPaintDevice>

#include <cstdio>

// Interaction with no one at the screen (`corantine --job`): each message is
// printed on a stream after a prefix naming what runs (with no stream, it is
// dropped); every question takes its Cancel button and every chooser is
// cancelled, so nothing ever waits.
class ConsoleInteraction : public Interaction {
public:
    explicit ConsoleInteraction(QString prefix, std::FILE *stream = stderr)
        : prefix_(std::move(prefix)), stream_(stream) {}

    void message(const QString &text) override;
    QString ask(const Question &question) override;
    FileRef chooseOpenFile(const FileChoice &) override { return {}; }
    FileRef chooseSaveFile(const FileChoice &) override { return {}; }
    FileRef chooseFolder(const FileChoice &) override { return {}; }
    bool chooseColor(const QString &, Color &) override { return false; }
    bool choosePageLayout(QPageLayout &) override { return false; }
    PrintTarget choosePrinter(const QPageLayout &) override { return {}; }
    void beep() override {}
    void setWaitCursor(bool) override {}

private:
    QString prefix_;
    std::FILE *stream_;
};
