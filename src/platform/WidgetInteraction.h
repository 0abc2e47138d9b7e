#pragma once

#include "platform/Interaction.h"

// Interaction through Qt's standard dialogs (QMessageBox, QFileDialog,
// QColorDialog, QPageSetupDialog, QPrintDialog), parented to the active window.
class WidgetInteraction : public Interaction {
public:
    void message(const QString &text) override;
    QString ask(const Question &question) override;
    FileRef chooseOpenFile(const FileChoice &choice) override;
    FileRef chooseSaveFile(const FileChoice &choice) override;
    FileRef chooseFolder(const FileChoice &choice) override;
    bool chooseColor(const QString &prompt, Color &colour) override;
    bool choosePageLayout(QPageLayout &layout) override;
    PrintTarget choosePrinter(const QPageLayout &layout) override;
    void beep() override;
    void setWaitCursor(bool on) override;

private:
    bool waitCursor_ = false;
};
