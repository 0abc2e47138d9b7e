// The import window's choices: the popups and buttons and their handlers,
// which keep the session's format, encoding, frame rate and style source in
// step with what the controls show.
#include "import/TitleListConverterWindow.h"

#include "controls/ControlPlacement.h"
#include "controls/PopUpMenu2.h"
#include "export/DocumentSelector.h"
#include "import/ImportEncodings.h"

#include <QPushButton>

#include <optional>

using ControlPlacement::chosenRow;

void TitleListConverterWindow::TextEncodingMenu_Open()
{
    textEncodingMenu_->Init(ImportEncodings::names());
}

void TitleListConverterWindow::TextEncodingMenu_Change()
{
    const std::optional<QString> row = chosenRow(textEncodingMenu_);
    if (!row)
        return;
    ImportSession &session = idleSession();
    session.setEncoding(*row);
    // The file already imported is read again in the new encoding.
    FileImport(session.importfile());
}

void TitleListConverterWindow::FPSmenu_Open()
{
    fpsMenu_->Init(ImportSession::frameRates());
}

void TitleListConverterWindow::FPSmenu_Change()
{
    const std::optional<QString> row = chosenRow(fpsMenu_);
    if (!row)
        return;
    idleSession().setFrameRate(*row);
    Convert();
}

void TitleListConverterWindow::ImportFileFormatMenu_Change()
{
    const std::optional<QString> row = chosenRow(importFileFormatMenu_);
    if (!row)
        return;
    importButton_->setEnabled(true);
    ImportSession &session = idleSession();
    session.setFormat(*row);
    // What a read keeps depends on the format (raw bytes, text, marks), so
    // a file already read is read again for the new one.
    if (!session.importfile().isNull() && !session.content().isEmpty())
        FileImport(session.importfile());
    else
        Convert();
}

void TitleListConverterWindow::ImportButton_Action()
{
    ImportTitlelist();
}

void TitleListConverterWindow::CorantineButton_Action()
{
    CreateCorantineFile();
}

void TitleListConverterWindow::DocumentSelector1_Change()
{
    fitPopups();
    // A refill (the pointer entering the popup) that keeps the chosen row
    // converts nothing again.
    if (ControlPlacement::chosenText(documentSelector1_) == convertedStyleSource_)
        return;
    Convert();
}

void TitleListConverterWindow::DocumentSelector1_openevent()
{
    documentSelector1_->includetemplates = true;
}
