/*
 * Asks for one value and reports back through a callback instead of a return value. Edits in the
 * field update value or timecodevalue at once, and both buttons go through press, which records
 * the name, hides the dialog and runs done_. The instance stays reachable through current() until
 * Close, so the callback can still read the result.
 */
#include "dialogs/NumInput.h"

#include "controls/ControlPlacement.h"
#include "dialogs/NumberInput.h"
#include "shell/LanguageTable.h"
#include "support/DictionaryExtensions.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <utility>

using ControlPlacement::named;

namespace {

constexpr QSize kDesignedSize(300, 106);

QPointer<NumInput> &current()
{
    static QPointer<NumInput> dialog;
    return dialog;
}

} // namespace

NumInput *NumInput::instance()
{
    QPointer<NumInput> &dialog = current();
    if (!dialog)
        dialog = new NumInput;
    return dialog;
}

NumInput::NumInput()
    : message_(named(new QLabel(this), "Message"))
    , edit_(named(new QLineEdit(this), "Edit"))
    , cancelbutton_(named(new QPushButton(QStringLiteral("Cancel"), this), "Cancelbutton"))
    , okButton_(named(new QPushButton(QStringLiteral("OK"), this), "OKButton"))
    , layout_(this, kDesignedSize)
{
    setFixedSize(kDesignedSize);
    message_->setTextFormat(Qt::PlainText);
    layout_.place(message_, QRect(20, 10, 260, 16));
    layout_.place(edit_, QRect(20, 34, 260, 22));
    layout_.place(cancelbutton_, QRect(74, 72, 100, 24));
    layout_.place(okButton_, QRect(180, 72, 100, 24));
    cancelbutton_->setAutoDefault(false);
    okButton_->setDefault(true);
    okButton_->setEnabled(false);
    setTabOrder(edit_, cancelbutton_);
    setTabOrder(cancelbutton_, okButton_);
    edit_->setFocus(Qt::OtherFocusReason);

    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textChanged, this, &NumInput::Edit_TextChange);
    connect(okButton_, &QPushButton::clicked, this, &NumInput::OKButton_Action);
    connect(cancelbutton_, &QPushButton::clicked, this, &NumInput::Cancelbutton_Action);
    SetLanguage();
}

void NumInput::Ask(const QString &prompt, const QString &title)
{
    message_->setText(prompt);
    setWindowTitle(title);
    layout_.fit();
}

void NumInput::SetTimeCode(const TimeCode &timecode)
{
    // The mode and the copy are set before setText, because textChanged fires inside that call and
    // Edit_TextChange dereferences timecodevalue as soon as istimecode is true.
    istimecode = true;
    timecodevalue = timecode.Clone();
    edit_->setText(timecode.GetText());
    edit_->selectAll();
}

TimeCode NumInput::GetTimeCode() const
{
    return timecodevalue ? timecodevalue->Clone() : TimeCode();
}

void NumInput::SetLanguage()
{
    const LanguageTable *language = LanguageTable::installed();
    if (!language || !language->languagedict)
        return;
    QString caption;
    if (DictionaryExtensions::GetString(*language->languagedict, QStringLiteral("cancel"), caption))
        cancelbutton_->setText(caption);
    if (DictionaryExtensions::GetString(*language->languagedict, QStringLiteral("ok"), caption))
        okButton_->setText(caption);
    layout_.fit();
}

void NumInput::ShowModalWithin(QWidget *window, std::function<void()> done)
{
    done_ = std::move(done);
    // setParent with one argument would drop the window flags and embed the dialog in its parent;
    // passing windowFlags() keeps it a window. Reparenting also hides a widget, so it comes before
    // open().
    if (window)
        setParent(window, windowFlags());
    open();
    edit_->setFocus(Qt::OtherFocusReason);
}

void NumInput::Close()
{
    // The instance is given up before its deferred deletion, so an instance() call in between
    // builds a new dialog.
    if (current() == this)
        current() = nullptr;
    done_ = nullptr;
    hide();
    // It may be closed from inside its own button's or key's handling.
    deleteLater();
}

void NumInput::Edit_TextChange()
{
    const QString text = edit_->text();
    if (istimecode) {
        timecodevalue->SetText(text);
        okButton_->setEnabled(true);
        return;
    }
    // A text of "12 frames" gives 12 and enables OK; "abc" gives 0 and disables it.
    value = NumberInput::value(text);
    okButton_->setEnabled(NumberInput::acceptable(text));
}

bool NumInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edit_ && event->type() == QEvent::KeyPress)
        Edit_KeyDown(static_cast<QKeyEvent *>(event)->key());
    return QDialog::eventFilter(watched, event);
}

// Runs before the key reaches the field, and never takes the key.
void NumInput::Edit_KeyDown(int key)
{
    // The field still holds the text from before this key: typing 5 into an empty field returns
    // here, and textChanged enables OK afterwards. Return on a field holding 5 gets through and
    // clicks OK.
    if (!NumberInput::acceptable(edit_->text()))
        return;
    okButton_->setEnabled(true);
    if (key == Qt::Key_Enter || key == Qt::Key_Return)
        okButton_->click();
}

void NumInput::OKButton_Action()
{
    press(QStringLiteral("OKButton"));
}

void NumInput::Cancelbutton_Action()
{
    press(QStringLiteral("Cancelbutton"));
}

void NumInput::reject()
{
    // Ignored while hidden, so a reject that arrives after a button press cannot overwrite the
    // name in ButtonPressed.
    if (isVisible())
        Cancelbutton_Action();
}

void NumInput::press(const QString &name)
{
    ButtonPressed = name;
    hide();
    // done_ is emptied before the call, so a second press, as when the same Return also reaches
    // the default button, finds nothing to run. The local holds the function while it runs, even
    // if it calls Close.
    if (std::function<void()> done = std::exchange(done_, nullptr))
        done();
}
