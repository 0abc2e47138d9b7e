/*
 * Runs one modal search dialog whose state outlasts it in FindMemory. The constructor builds the
 * controls and the _Open methods load the remembered values; closeEvent writes them back through
 * the _Close methods before the window is deleted. shownBy keeps a single instance through
 * current(). A button press finds the document behind the window with targetLink, turns the menu
 * row into two positions with range, and passes them on with the field texts. Callers choose the
 * mode with showreplace or showreplacebutton once they hold the instance.
 */
#include "dialogs/FindWindow.h"

#include "controls/ControlPlacement.h"
#include "controls/FindEditField.h"
#include "controls/PopUpMenu2.h"
#include "dialogs/FindMemory.h"
#include "platform/Interaction.h"
#include "platform/Text.h"
#include "shell/LanguageTable.h"
#include "shell/ScreenFit.h"
#include "shell/TitleListDocument.h"
#include "shell/TitleListWindow.h"
#include "shell/WindowOrder.h"
#include "support/DictionaryExtensions.h"
#include "platform/Labels.h"
#include "titles/TitleTextControl.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

#include <utility>

using ControlPlacement::named;

namespace {

// The QPointer turns null by itself when the window is destroyed, so shownBy does not hand out a
// deleted one. closeEvent clears it earlier still.
QPointer<FindWindow> &current()
{
    static QPointer<FindWindow> window;
    return window;
}

// The window's controls stay as low as designed: only widths grow.
constexpr unsigned kChoices = DesignedLayout::OnlyWidths;

QPushButton *button(DesignedLayout &layout, QWidget *parent, const QString &caption, int left, int top, int width)
{
    auto *control = layout.place(new QPushButton(caption, parent), QRect(left, top, width, 20));
    // A QPushButton inside a QDialog is auto-default unless told otherwise, and Return would then
    // press whichever button holds the focus instead of the find button.
    control->setAutoDefault(false);
    return control;
}

QLabel *fieldLabel(DesignedLayout &layout, QWidget *parent, const QString &text, int top)
{
    auto *control = layout.place(new QLabel(text, parent), QRect(13, top, 78, 13));
    control->setTextFormat(Qt::PlainText);
    return control;
}

QString label(const char *key)
{
    return Labels::GetLabel(QString::fromLatin1(key));
}

} // namespace

FindWindow *FindWindow::instance()
{
    return shownBy(&WindowOrder::bringToFront);
}

FindWindow *FindWindow::instanceTakingKeys()
{
    return shownBy(&WindowOrder::openTakingKeys);
}

// The two entry points share this path and differ just in the WindowOrder member they pass. A
// window that is already open is returned as it is, without calling show again.
FindWindow *FindWindow::shownBy(void (WindowOrder::*show)(QWidget *))
{
    QPointer<FindWindow> &window = current();
    if (!window) {
        // The document it searches is the front window, where the user looks,
        // which it may open over (Event_Open).
        QWidget *front = WindowOrder::instance().front();
        window = new FindWindow(dynamic_cast<TitleListWindow *>(front) ? front : nullptr);
        (WindowOrder::instance().*show)(window);
    }
    return window;
}

// Members are initialized in declaration order, and layout_ is declared before the control
// pointers, so it is ready when their initializers place controls through it.
FindWindow::FindWindow(QWidget *document)
    : document_(document)
    , layout_(this, QSize(499, 135), kChoices)
    , findText_(named(layout_.place(new FindEditField(this), QRect(103, 7, 380, 19)), "FindText"))
    , cancelButton_(named(button(layout_, this, QStringLiteral("Cancel"), 103, 102, 100), "CancelButton"))
    , findButton_(named(button(layout_, this, QStringLiteral("Find"), 372, 102, 107), "FindButton"))
    , findKindMenu_(named(layout_.place(new PopUpMenu2(this), QRect(103, 70, 127, 20)), "FindKindMenu"))
    , findLabel_(named(fieldLabel(layout_, this, QStringLiteral("Find"), 13), "FindLabel"))
    , replaceText_(named(layout_.place(new FindEditField(this), QRect(103, 39, 380, 19)), "ReplaceText"))
    , replaceLabel_(named(fieldLabel(layout_, this, QStringLiteral("Replace"), 45), "ReplaceLabel"))
    , capitalCheck_(named(layout_.place(new QCheckBox(QStringLiteral("Capitals"), this), QRect(250, 69, 233, 20)),
                          "CapitalCheck"))
    , replaceAllButton_(named(button(layout_, this, QStringLiteral("ReplaceAll"), 218, 102, 142), "ReplaceAllButton"))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Find"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(499, 135);
    findButton_->setDefault(true);
    findButton_->setEnabled(false);
    // The replacement is typed right after the find text: Tab goes from one
    // field to the other, then along the rows below.
    setTabOrder(findText_, replaceText_);
    setTabOrder(replaceText_, findKindMenu_);
    setTabOrder(findKindMenu_, capitalCheck_);
    setTabOrder(capitalCheck_, cancelButton_);
    setTabOrder(cancelButton_, replaceAllButton_);
    setTabOrder(replaceAllButton_, findButton_);
    findText_->setFocus(Qt::OtherFocusReason);

    // Connected before FindText_Open fills the field, so a change reported during the filling can
    // already enable the find button.
    connect(findText_, &FindEditField::TextChangeEvent, this, &FindWindow::FindText_TextChangeEvent);
    connect(cancelButton_, &QPushButton::clicked, this, &FindWindow::CancelButton_Action);
    connect(findButton_, &QPushButton::clicked, this, &FindWindow::FindButton_Action);
    connect(replaceAllButton_, &QPushButton::clicked, this, &FindWindow::ReplaceAllButton_Action);
    auto *commandPeriod = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Period), this);
    connect(commandPeriod, &QShortcut::activated, this, &FindWindow::CancelButton_Action);

    FindText_Open();
    ReplaceText_Open();
    FindKindMenu_Open();
    CapitalCheck_Open();
    Event_Open();
}

// --- Opening and closing -----------------------------------------------------

void FindWindow::FindText_Open()
{
    findText_->clear();
    findText_->insert(FindMemory::installed()->findtext);
}

void FindWindow::ReplaceText_Open()
{
    replaceText_->clear();
    replaceText_->insert(FindMemory::installed()->replacetext);
}

void FindWindow::FindKindMenu_Open()
{
    // The row order is a contract: range switches on these indexes and findwhere stores them, so a
    // new kind belongs at the end, with its own case in range.
    findKindMenu_->Init(QStringList{label("findfromhere"), label("findfromstart"), label("findselection")});
    const qint32 row = FindMemory::installed()->findwhere;
    // A stored row outside the menu, such as -1, leaves the choice as Init made it.
    if (row >= 0 && row < findKindMenu_->count())
        findKindMenu_->setListIndex(row);
}

void FindWindow::CapitalCheck_Open()
{
    capitalCheck_->setChecked(FindMemory::installed()->capitalcheck);
}

void FindWindow::Event_Open()
{
    SetLanguage();
    // The stored place is the content's, as Event_Close takes it: a place
    // of the frame would be read back through frame sizes that the window
    // system may not have told yet, and the window would creep at each opening.
    const FindMemory *memory = FindMemory::installed();
    // size() is read after SetLanguage, whose fit may have widened the window, so the screen test
    // sees the real width. Unwidened, findleft 200 and findtop 100 give 499 by 135 at (200, 100).
    const QRect stored(QPoint(memory->findleft, memory->findtop), size());
    // It opens where the user left it; over its document, centred on it as
    // it shows, the first time and when that place is off the screen.
    if (document_ && (!memory->findplacestored || !ScreenFit::isOnScreen(stored)))
        return;
    // Clearing document_ tells showEvent to leave the window at this place instead of moving it
    // over the document.
    document_ = nullptr;
    setGeometry(stored);
}

// Where GetString returns false the caption set so far stays, so an incomplete table leaves no
// control blank. The find button takes the "find" caption here, so showreplacebutton has to run
// after this.
void FindWindow::SetLanguage()
{
    const LanguageTable *language = LanguageTable::installed();
    if (!language->languagedict)
        return;
    const Dictionary &table = *language->languagedict;
    QString text;
    if (DictionaryExtensions::GetString(table, QStringLiteral("find"), text))
        setWindowTitle(text);
    if (DictionaryExtensions::GetString(table, QStringLiteral("find"), text))
        findLabel_->setText(text);
    if (DictionaryExtensions::GetString(table, QStringLiteral("replace"), text))
        replaceLabel_->setText(text);
    if (DictionaryExtensions::GetString(table, QStringLiteral("casesensitive"), text))
        capitalCheck_->setText(text);
    if (DictionaryExtensions::GetString(table, QStringLiteral("cancel"), text))
        cancelButton_->setText(text);
    if (DictionaryExtensions::GetString(table, QStringLiteral("replaceall"), text))
        replaceAllButton_->setText(text);
    if (DictionaryExtensions::GetString(table, QStringLiteral("find"), text))
        findButton_->setText(text);
    layout_.fit();
}

// The exchange marks the first show as done even when there is no document to stand over, so later
// shows return without moving the window.
void FindWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Placed once, in its mode's size: then it stays where the user puts it.
    if (std::exchange(placed_, true) || !document_)
        return;
    ScreenFit::standOver(this, document_);
}

// The controls are read while they still exist, since WA_DeleteOnClose deletes the window after an
// accepted close. That deletion is deferred, so current() is cleared by hand and an instance()
// call in between builds a new window.
void FindWindow::closeEvent(QCloseEvent *event)
{
    FindText_Close();
    ReplaceText_Close();
    FindKindMenu_Close();
    CapitalCheck_Close();
    Event_Close();
    // A closed window is never used again; the next use makes a new one.
    if (current() == this)
        current() = nullptr;
    event->accept();
}

void FindWindow::FindText_Close()
{
    FindMemory::installed()->findtext = findText_->text();
}

void FindWindow::ReplaceText_Close()
{
    FindMemory::installed()->replacetext = replaceText_->text();
}

void FindWindow::FindKindMenu_Close()
{
    FindMemory::installed()->findwhere = findKindMenu_->currentIndex();
}

void FindWindow::CapitalCheck_Close()
{
    FindMemory::installed()->capitalcheck = capitalCheck_->isChecked();
}

void FindWindow::Event_Close()
{
    FindMemory *memory = FindMemory::installed();
    memory->findtop = geometry().top();
    memory->findleft = geometry().left();
    memory->findplacestored = true;
}

// --- Modes --------------------------------------------------------------------

void FindWindow::showreplace(bool replacemode, const QString &text)
{
    // Readtext comes first so that the replacement field can take over the dictionary of the find
    // field instead of reading the whole text a second time.
    findText_->Readtext(text);
    replaceText_->setMydict(findText_->mydict());
    replace = replacemode;
    if (!replacemode) {
        // The replace row moves out of sight and out of the tab order, so
        // nothing is typed into a field nobody sees; its text is kept.
        layout_.place(replaceText_, QPoint(103, -50));
        layout_.place(replaceLabel_, QPoint(13, -50));
        replaceText_->hide();
        replaceLabel_->hide();
        replaceAllButton_->hide();
        // The menu and the check box take over the line of the replace row at 39, the buttons go
        // up from 102 to 70, and the height drops from 135 to 100.
        layout_.place(capitalCheck_, QPoint(250, 39));
        layout_.place(findKindMenu_, QPoint(103, 39));
        layout_.place(cancelButton_, QRect(190, 70, 100, 20));
        layout_.place(findButton_, QPoint(372, 70));
        layout_.fit();
        // Set after fit, which settles the width: width() then keeps any widening the captions
        // needed.
        setFixedSize(width(), 100);
        return;
    }
    setWindowTitle(label("Replace"));
}

void FindWindow::showreplacebutton(const QString &text)
{
    showreplace(true, text);
    // This caption is also a switch: FindButton_Action compares it with the same label to decide
    // whether to replace the last hit first.
    findButton_->setText(label("Replace"));
}

// --- Buttons ---------------------------------------------------------------------

void FindWindow::FindText_TextChangeEvent()
{
    findButton_->setEnabled(!findText_->text().isEmpty());
}

DocumentLink<TitleListDocument> FindWindow::targetLink() const
{
    const QList<QWidget *> windows = WindowOrder::instance().windows();
    // Stopping at the last but one entry keeps at + 1 inside the list; if this window is last or
    // not listed, the link is empty. Only the direct neighbour counts: with some other window
    // between this one and a title list, the link holds no document.
    for (qsizetype at = 0; at + 1 < windows.size(); ++at) {
        if (windows.at(at) == this) {
            QWidget *behind = windows.at(at + 1);
            auto *window = dynamic_cast<TitleListWindow *>(behind);
            return {behind, window ? &window->titleListDocument() : nullptr};
        }
    }
    return {};
}

TitleListDocument *FindWindow::target() const
{
    return targetLink().get();
}

// In a text of length 40 with selStart 12 and selLength 5, row 0 gives 12 to 40, row 1 gives 0 to
// 40 and row 2 gives 12 to 17. An index outside these rows gives 0 and 0.
void FindWindow::range(const TitleTextControl &editor, int &start, int &last) const
{
    const int length = Text::length(editor.text());
    switch (findKindMenu_->currentIndex()) {
    case 0:
        start = editor.selStart();
        last = length;
        break;
    case 1:
        start = 0;
        last = length;
        break;
    case 2:
        start = editor.selStart();
        last = editor.selStart() + editor.selLength();
        break;
    default:
        start = 0;
        last = 0;
    }
}

void FindWindow::FindButton_Action()
{
    const DocumentLink<TitleListDocument> document = targetLink();
    if (!document)
        return;
    // True in the state showreplacebutton sets up. It has to run before range, because it changes
    // the text, and the length and selection used below must be those after the change.
    if (Text::equalsIgnoreCase(findButton_->text(), label("Replace")))
        document->ReplaceLastHit(replaceText_->EscapedText());
    int start = 0;
    int last = 0;
    range(document->titleTextControl(), start, last);
    const QString find = findText_->EscapedText();
    const bool casesensitive = capitalCheck_->isChecked();
    if (replace) {
        document->Replace(find, start, last, casesensitive, replaceText_->EscapedText(), false);
        return;
    }
    document->find(find, start, last, casesensitive);
    close();
}

bool FindWindow::deletingHitsConfirmed() const
{
    const QString keep = QStringLiteral("Cancel");
    const QString remove = QStringLiteral("Delete");
    Question question;
    question.text = Labels::text("replacealldeleteask", "Delete every \u201c^1\u201d?", {findText_->text()});
    question.detail = Labels::text("replacealldeletedetail",
                                   "The replacement is empty: Replace All takes each hit out of the titles.");
    question.buttons = {{keep, Labels::text("cancel", "Cancel")},
                        {remove, Labels::text("replacealldelete", "Delete All")}};
    // Return keeps the text: a deletion is chosen, never fallen into.
    question.defaultButton = keep;
    question.cancelButton = keep;
    question.caution = true;
    // The answer is compared with the button's key, not its translated caption; an answer other
    // than "Delete" keeps the text.
    return Interaction::current().ask(question) == remove;
}

void FindWindow::ReplaceAllButton_Action()
{
    if (const DocumentLink<TitleListDocument> document = targetLink()) {
        if (replaceText_->text().isEmpty() && !findText_->text().isEmpty()) {
            if (!deletingHitsConfirmed()) {
                // The window stays for the replacement to be typed.
                replaceText_->setFocus(Qt::OtherFocusReason);
                return;
            }
            // The document may have been closed while the question was open. The weak link then
            // tests false, and the document is not touched.
            if (!document)
                return;
        }
        int start = 0;
        int last = 0;
        range(document->titleTextControl(), start, last);
        document->Replace(findText_->EscapedText(), start, last, capitalCheck_->isChecked(),
                          replaceText_->EscapedText(), true);
    }
    // Also reached when no document is behind the window; the button then just closes it.
    close();
}

void FindWindow::CancelButton_Action()
{
    close();
}

// QDialog turns Escape into reject. Going through close() runs closeEvent, so the fields and the
// place are remembered as after a click on Cancel.
void FindWindow::reject()
{
    CancelButton_Action();
}
