/*
 * Lists the spotting keys and the menu shortcuts in a read-only field of a small tool window. The
 * designed lines go in first, with language keys between "#" marks; setlanguage puts the texts in
 * their place, and listMenuShortcuts then appends the commands that have keys. That order is
 * needed, because setlanguage splits the whole field at "#" and would also take apart a menu line
 * containing one. One window is shared through instance until a close deletes it, which clears the
 * pointer.
 */
#include "dialogs/ShortCutsWindow.h"

#include "controls/ControlPlacement.h"
#include "controls/DesignedLayout.h"
#include "platform/Screens.h"
#include "platform/Text.h"
#include "shell/LanguageTable.h"
#include "shell/Menu.h"
#include "shell/MenuBarView.h"
#include "support/DictionaryExtensions.h"

#include <QAction>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 457;

// One line a key: its name, then its description's language key between "#".
const char *const kDesignedLines[] = {
    "ESC: #shortcutsESC#",     "SPACE: #shortcutsSPACE#", "J: #shortcutsJ#",
    "K + J : #shortcutsKJ#",   "K: #shortcutsK#",         "K + L : #shortcutsKL#",
    "L: #shortcutsL#",         "LEFT: #shortcutsLEFT#",   "RIGHT: #shortcutsRIGHT#",
    "HOME: #shortcutsHOME#",   "END: #shortcutsEND# ",    "I, E: #shortcutsI#",
    "O, R: #shortcutsO#",      "D: #shortcutsD#",         "F: #shortcutsF#",
    "G: #shortcutsG#",         "Q: #shortcutsQ#",         "W: #shortcutsW#",
    "A: #shortcutsA#",         "S: #shortcutsS#",         "N: #shortcutsN# ",
    "Y: #shortcutsY#",         "U: #shortcutsU#",         "T: #shortcutsT#",
    "M: #shortcutsM#",         "1: #shortcuts1#",         "2: #shortcuts2#",
    "5: #shortcuts5#",         "6: #shortcuts6#",         "8: #shortcuts8# ",
    "9: #shortcuts9#",
};

QString designedText()
{
    QStringList lines;
    for (const char *line : kDesignedLines)
        lines.append(QString::fromLatin1(line));
    return lines.join(QLatin1Char('\r'));
}

QPointer<ShortCutsWindow> &current()
{
    static QPointer<ShortCutsWindow> window;
    return window;
}

// "keys: text" for each command under item that takes keys, in menu order.
void collectShortcuts(const MenuItem *item, QStringList &lines)
{
    // Depth first: a command's own line comes before those of its submenu, and a child without
    // keys is still searched for children that have them.
    for (const auto &child : item->children()) {
        const QKeySequence keys = child->action()->shortcut();
        if (!keys.isEmpty())
            lines.append(keys.toString(QKeySequence::NativeText) + QStringLiteral(": ") + child->text());
        collectShortcuts(child.get(), lines);
    }
}

} // namespace

ShortCutsWindow *ShortCutsWindow::instance()
{
    QPointer<ShortCutsWindow> &window = current();
    if (!window)
        window = new ShortCutsWindow;
    return window;
}

ShortCutsWindow::ShortCutsWindow()
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      menuBar_(MenuBarView::build(this)), editField1_(ControlPlacement::named(new QPlainTextEdit(this), "EditField1"))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Spotting Shortcuts"));
    const int bar = menuBar_->sizeHint().height();
    // The menu bar's height is added on top, so the field keeps its designed height whatever the
    // platform's bar measures.
    setFixedSize(kWidth, kHeight + bar);
    DesignedLayout layout(this, size());
    layout.place(menuBar_, QRect(0, 0, kWidth, bar));
    // One pixel beyond the other edges, so that the border lies outside the window.
    layout.place(editField1_, QRect(-1, bar, kWidth + 2, kHeight + 1));
    editField1_->setReadOnly(true);
    editField1_->setTabChangesFocus(true);
    editField1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The menu keys below the spotting keys need more room than the window has.
    editField1_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Both colours are set together, so that the text stays readable when the system palette is a
    // dark one.
    QPalette colours = editField1_->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    editField1_->setPalette(colours);
    editField1_->setPlainText(Text::toLF(designedText()));
    AddMenuHandler(QStringLiteral("FileCLose"), [this] {
        close();
        return true;
    });
    Event_Open();
}

void ShortCutsWindow::Event_Open()
{
    // Near the top right corner of the main screen, with a gap of 16: on a screen 1920 wide the
    // left edge is 1920 - 400 - 16 = 1504.
    move(Screens::current().mainSize().width() - width() - 16, 50);
    setlanguage();
    listMenuShortcuts();
}

void ShortCutsWindow::setlanguage()
{
    const LanguageTable *language = LanguageTable::installed();
    if (!language->languagedict)
        return;
    const Dictionary &table = *language->languagedict;
    // Splitting at "#" puts plain text at even places and language keys at odd ones: "ESC:
    // #shortcutsESC#" gives "ESC: ", "shortcutsESC" and the text up to the next mark. Hence the
    // loop starts at 1 and steps by 2, and each designed line needs its marks in pairs.
    QStringList pieces = Text::toCR(editField1_->toPlainText()).split(QLatin1Char('#'));
    for (qsizetype at = 1; at < pieces.size(); at += 2) {
        // The key is copied first because the same list entry receives the text.
        const QString key = pieces.at(at);
        DictionaryExtensions::GetString(table, key, pieces[at]);
    }
    editField1_->setPlainText(Text::toLF(pieces.join(QString())));
    QString title;
    if (DictionaryExtensions::GetString(table, QStringLiteral("helpshortcuts"), title))
        setWindowTitle(title);
}

void ShortCutsWindow::listMenuShortcuts()
{
    QStringList lines;
    for (const MenuItem *title : Menu::instance().titles()) {
        QStringList commands;
        collectShortcuts(title, commands);
        if (commands.isEmpty())
            continue;
        // The empty string gives a blank line above each menu's title, also between the spotting
        // keys and the first menu. Menus without any shortcut were skipped above, title included.
        lines << QString() << title->text() << commands;
    }
    editField1_->appendPlainText(lines.join(QLatin1Char('\n')));
}
