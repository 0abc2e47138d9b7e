#include "platform/WidgetInteraction.h"

#include "platform/Color.h"
#include "platform/Screens.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSpacerItem>
#include <QTimer>

#include <memory>

namespace {

QWidget *parentWindow()
{
    return QApplication::activeWindow();
}

// A question about a window stands over it, whichever window the keyboard had.
QWidget *ownerOf(const Question &question)
{
    if (auto *window = qobject_cast<QWidget *>(question.window))
        return window->window();
    return parentWindow();
}

QString folderOf(const FileChoice &choice)
{
    return choice.folder.isNull() ? QString() : choice.folder.path();
}

// Runs a configured file dialog; the chosen path or a null reference.
FileRef run(QFileDialog &dialog, const FileChoice &choice)
{
    dialog.setWindowTitle(choice.prompt);
    if (!choice.filters.isEmpty())
        dialog.setNameFilters(choice.filters);
    if (!choice.acceptCaption.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, choice.acceptCaption);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return FileRef(dialog.selectedFiles().first());
}

// The printing dialogs belong to no one window: they open in the middle of
// the main screen, as a parent window would otherwise place them over itself.
void centreOnMainScreen(QDialog &dialog)
{
    dialog.adjustSize();
    const QSize screen = Screens::current().mainSize();
    dialog.move((screen.width() - dialog.width()) / 2, (screen.height() - dialog.height()) / 2);
}

// What a title bar takes beside its title: the window's icon and buttons.
constexpr int titleBarButtons = 140;

// A short message makes a box narrower than its title, which the window
// manager then cuts ("C…"): the box keeps room for its whole title. Added
// once its texts are set, which lay the box out afresh.
void keepTitleWhole(QMessageBox &box)
{
    if (box.windowTitle().isEmpty())
        box.setWindowTitle(QGuiApplication::applicationDisplayName());
    QFont bold = box.font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + titleBarButtons;
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

} // namespace

void WidgetInteraction::message(const QString &text)
{
    QMessageBox box(parentWindow());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    // Its one button has the keyboard from the start (Return, Space).
    box.setDefaultButton(QMessageBox::Ok);
    keepTitleWhole(box);
    box.exec();
}

QString WidgetInteraction::ask(const Question &question)
{
    QMessageBox box(ownerOf(question));
    box.setWindowTitle(question.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(question.text);
    box.setInformativeText(question.detail);
    if (question.caution)
        box.setIcon(QMessageBox::Warning);
    QHash<QAbstractButton *, QString> names;
    for (const QuestionButton &button : question.buttons) {
        QPushButton *pushButton = box.addButton(button.caption, QMessageBox::ActionRole);
        names.insert(pushButton, button.name);
        if (button.name == question.defaultButton)
            box.setDefaultButton(pushButton);
        if (button.name == question.cancelButton)
            box.setEscapeButton(pushButton);
    }
    // Command-period presses the cancel button, as Escape does.
    const QShortcut commandPeriod(QKeySequence(Qt::CTRL | Qt::Key_Period), &box, [&box] {
        if (QAbstractButton *cancel = box.escapeButton())
            cancel->click();
    });
    keepTitleWhole(box);
    box.exec();
    return names.value(box.clickedButton(), question.cancelButton);
}

FileRef WidgetInteraction::chooseOpenFile(const FileChoice &choice)
{
    QFileDialog dialog(parentWindow(), QString(), folderOf(choice));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog, choice);
}

FileRef WidgetInteraction::chooseSaveFile(const FileChoice &choice)
{
    QFileDialog dialog(parentWindow(), QString(), folderOf(choice));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!choice.name.isEmpty())
        dialog.selectFile(choice.name);
    return run(dialog, choice);
}

FileRef WidgetInteraction::chooseFolder(const FileChoice &choice)
{
    QFileDialog dialog(parentWindow(), QString(), folderOf(choice));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return run(dialog, choice);
}

bool WidgetInteraction::chooseColor(const QString &prompt, Color &colour)
{
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(colour.value), parentWindow(), prompt);
    if (!chosen.isValid())
        return false;
    colour = Color::rgb(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

bool WidgetInteraction::choosePageLayout(QPageLayout &layout)
{
    QPrinter printer;
    if (layout.isValid())
        printer.setPageLayout(layout);
    QPageSetupDialog dialog(&printer, parentWindow());
    centreOnMainScreen(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    layout = printer.pageLayout();
    return true;
}

PrintTarget WidgetInteraction::choosePrinter(const QPageLayout &layout)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (layout.isValid())
        printer->setPageLayout(layout);
    QPrintDialog dialog(printer.get(), parentWindow());
    // Qt fills the printer menu as the dialog shows: sized before, the
    // dialog would cut the printer's name ("Print to Fil").
    QTimer::singleShot(0, &dialog, [&dialog] { centreOnMainScreen(dialog); });
    PrintTarget target;
    if (dialog.exec() != QDialog::Accepted)
        return target;
    // The printer leaves the page range to the program that draws the pages.
    if (printer->printRange() == QPrinter::PageRange) {
        target.fromPage = printer->fromPage();
        target.toPage = printer->toPage();
    }
    // Qt's own file output would write the file in place and drop its errors.
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
        target.file = FileRef(printer->outputFileName());
    target.device = std::move(printer);
    return target;
}

void WidgetInteraction::beep()
{
    QApplication::beep();
}

void WidgetInteraction::setWaitCursor(bool on)
{
    if (on == waitCursor_)
        return;
    waitCursor_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
