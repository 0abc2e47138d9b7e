// The export window's options panel: the controls of the chosen format's
// options and their handlers, which keep the session's options dictionary in
// step with what the controls show.
#include "export/ExportWindow.h"

#include "controls/ControlPlacement.h"
#include "controls/PopUpMenu2.h"
#include "document/Main.h"
#include "export/DocumentSelector.h"
#include "export/ExportOptions.h"
#include "export/ExportSession.h"
#include "support/DictionaryExtensions.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

using ControlPlacement::chosenRow;

// Stores one option and closes Export until a new preview: the bytes of the last one were made
// with the earlier value. The option handlers end here, so finishPreview is what opens Export
// again.
void ExportWindow::writeOption(const QString &key, const Value &value)
{
    session_->options().setValue(key, value);
    exportButton_->setEnabled(false);
}

void ExportWindow::TextEncodingMenu_Open()
{
    textEncodingMenu_->Init(session_->textEncodingList());
}

void ExportWindow::LineEndingMenu_Open()
{
    lineEndingMenu_->Init(ExportSession::lineEndingList());
}

void ExportWindow::TextEncodingMenu_Change()
{
    // Refills select no row, so they leave the options as they were.
    if (const std::optional<QString> row = chosenRow(textEncodingMenu_))
        writeOption(QStringLiteral("textencoding"), *row);
}

// With no row selected nothing is written, so the option and the Export button both stay as they
// are.
void ExportWindow::LineEndingMenu_Change()
{
    if (const std::optional<QString> row = chosenRow(lineEndingMenu_))
        writeOption(QStringLiteral("lineending"), *row);
}

// Check boxes store a boolean, which setOptionControl reads back with GetBoolean; text fields
// store a string, even for the offset.
void ExportWindow::ApplyOffsetOption_Action()
{
    writeOption(QStringLiteral("applyoffset"), applyOffsetOption_->isChecked());
}

// Runs for typed text and also when SetOffset fills the field, so the document's offset reaches
// the options the same way.
void ExportWindow::ApplyOffsetField_TextChange()
{
    writeOption(QStringLiteral("applyoffsetvalue"), applyOffsetField_->text());
}

void ExportWindow::TapeOffsetOption_Action()
{
    writeOption(QStringLiteral("usetapeoffset"), tapeOffsetOption_->isChecked());
}

void ExportWindow::FontOption_Action()
{
    writeOption(QStringLiteral("fonttag"), fontOption_->isChecked());
}

void ExportWindow::FontFileField_TextChange()
{
    writeOption(QStringLiteral("fontfile"), fontFileField_->text());
}

void ExportWindow::FolderPathField_TextChange()
{
    writeOption(QStringLiteral("folderpath"), folderPathField_->text());
}

void ExportWindow::LanguageField_TextChange()
{
    writeOption(QStringLiteral("language"), languageField_->text());
}

// An emptied field is stored as empty text; the key stays in the dictionary.
void ExportWindow::ReelNumberField_TextChange()
{
    writeOption(QStringLiteral("reelnumber"), reelNumberField_->text());
}

void ExportWindow::ListFormatMenu_Change()
{
    // The preview of another format would pass for this one's.
    ClearPreview();
    EnableControls();
    // EnableControls closes Export only through handlers that write an option, and a format may
    // show no option at all.
    exportButton_->setEnabled(false);
}

void ExportWindow::DocumentSelector1_Change()
{
    // The run works on its snapshot; the session follows once it has ended.
    if (isRunning()) {
        // finishPreview takes this flag back and calls this handler again, after the worker has
        // been joined and the thread released.
        documentChangedWhileRunning_ = true;
        return;
    }
    Main *document = documentSelector1_->GetDocument(false);
    if (document)
        session_->SetDocument(document, &document->exportFacts());
    else
        session_->ClearDocument();
    // Comes after the session has its document, since the session works out the offset.
    SetOffset();
    exportButton_->setEnabled(false);
}

// The control's class decides how the value is read: text for menus and line fields, a boolean for
// check boxes. A control of another class is left untouched.
void ExportWindow::setOptionControl(const QString &key, QWidget *control)
{
    const Dictionary options = session_->options();
    QString text;
    bool flag = false;
    if (auto *menu = qobject_cast<PopUpMenu2 *>(control)) {
        DictionaryExtensions::GetString(options, key, text);
        menu->Settext(text);
    } else if (auto *box = qobject_cast<QCheckBox *>(control)) {
        DictionaryExtensions::GetBoolean(options, key, flag);
        box->setChecked(flag);
    } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
        DictionaryExtensions::GetString(options, key, text);
        line->setText(text);
    }
}

void ExportWindow::EnableControls()
{
    // No selected row gives an empty label. If the session then has no exporter, the Preview
    // button is hidden.
    const QString label = listFormatMenu_->currentIndex() >= 0 ? listFormatMenu_->currentText() : QString();
    session_->SetFormat(label);
    const bool known = session_->exporter() != nullptr;
    previewButton_->setVisible(known);
    // The menu needs its rows before the loop below sets its text.
    if (known)
        TextEncodingMenu_Open();
    const Dictionary options = session_->options();
    // Each control is set from its key, which runs its handler: the handler
    // writes back the value the control now shows.
    for (const ExportOptions::Option &option : ExportOptions::options()) {
        // An option without a control keeps the value SetFormat gave it.
        if (option.control.isEmpty())
            continue;
        const bool present = ExportOptions::isPresent(options, option.key);
        // The option table names widgets by their object names, so the two must match.
        auto *control = centralWidget()->findChild<QWidget *>(option.control);
        control->setVisible(present);
        if (!option.companion.isEmpty())
            centralWidget()->findChild<QWidget *>(option.companion)->setVisible(present);
        if (!present)
            continue;
        setOptionControl(option.key, control);
        // This check box brings a second key, shown in the offset field. The default goes in
        // first, then SetOffset replaces it if the session has an offset.
        if (option.control == QStringLiteral("ApplyOffsetOption")) {
            if (ExportOptions::isPresent(options, QStringLiteral("applyoffsetvalue")))
                setOptionControl(QStringLiteral("applyoffsetvalue"), applyOffsetField_);
            SetOffset();
        }
    }
    // Repeated after SetFormat: ClearPreview ran while the session still held the former format,
    // whose line-end note could differ.
    showWarnings({});
}

void ExportWindow::SetOffset()
{
    // isHidden rather than isVisible: a field in a window not yet shown is not visible, but still
    // counts as part of the format's options.
    if (applyOffsetField_->isHidden())
        return;
    if (const std::optional<QString> offset = session_->SetOffset())
        applyOffsetField_->setText(*offset);
}
