/*
 * Gives the tool windows their frame, their stored place and their closing steps. A subclass
 * constructor ends with Event_Open, which restores the place and the controls and then sets the
 * texts. Any way of closing arrives at closeEvent, which saves both through Event_Close before the
 * window is deleted.
 */
#include "tools/ToolWindow.h"

#include "shell/MenuBarView.h"
#include "support/DictionaryExtensions.h"
#include "support/WindowExtensions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>

ToolWindow::ToolWindow(std::optional<Dictionary> ToolSettings::*settings, QSize designedSize)
    : settings_(settings)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setCentralWidget(new QWidget(this));
    MenuBarView::build(this);
    // The menu bar is built first, so that its size hint counts the menus. A designed height of
    // 229 and a bar of 25 give a window 254 high.
    setFixedSize(designedSize.width(), designedSize.height() + menuBar()->sizeHint().height());
    AddMenuHandler(QStringLiteral("FileCLose"), [this] { return _FileCLose_Action(); });
}

void ToolWindow::Event_Open()
{
    ToolSettings *tools = ToolSettings::installed();
    if (tools && (tools->*settings_)) {
        const Dictionary stored = *(tools->*settings_);
        const QRect bounds = geometry();
        // The current place serves as the default, so a missing key leaves that coordinate as it
        // is.
        qint32 top = bounds.top();
        qint32 left = bounds.left();
        DictionaryExtensions::GetInteger(stored, QStringLiteral("top"), top);
        DictionaryExtensions::GetInteger(stored, QStringLiteral("left"), left);
        WindowExtensions::SetBounds(this, left, top, bounds.width(), bounds.height());
        restoreSettings(stored);
    }
    // Runs also when nothing was stored, since the texts do not depend on the settings.
    SetLanguage();
}

void ToolWindow::Event_Close()
{
    // Starting from an empty dictionary drops keys that the window no longer stores.
    Dictionary settings;
    settings.setValue(QStringLiteral("top"), qint32(geometry().top()));
    settings.setValue(QStringLiteral("left"), qint32(geometry().left()));
    const Dictionary controls = storedSettings();
    for (int i = 0; i < controls.count(); ++i)
        settings.setValue(controls.key(i), controls.valueAt(i));
    if (ToolSettings *tools = ToolSettings::installed())
        tools->*settings_ = settings;
}

void ToolWindow::restoreCheck(QCheckBox *box, const Dictionary &stored, const char *key)
{
    bool checked = box->isChecked();
    if (DictionaryExtensions::GetBoolean(stored, QString::fromLatin1(key), checked))
        box->setChecked(checked);
}

void ToolWindow::restoreText(QLineEdit *field, const Dictionary &stored, const char *key)
{
    QString text;
    if (DictionaryExtensions::GetString(stored, QString::fromLatin1(key), text))
        field->setText(text);
}

bool ToolWindow::_FileCLose_Action()
{
    // close() sends the close event, so the settings are saved on this path too.
    close();
    return true;
}

void ToolWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The event comes both when the window gains and when it loses activation; isActiveWindow lets
    // only the first through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void ToolWindow::closeEvent(QCloseEvent *event)
{
    // The controls are read here while they still exist; WA_DeleteOnClose deletes the window after
    // the event is accepted.
    Event_Close();
    event->accept();
}
