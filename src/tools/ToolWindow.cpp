#include "tools/ToolWindow.h"

#include "app/App.h"
#include "app/MenuBarView.h"
#include "support/DictionaryExtensions.h"
#include "support/WindowExtensions.h"

#include <QCloseEvent>
#include <QMenuBar>

ToolWindow::ToolWindow(std::optional<Dictionary> App::*settings, QSize designedSize)
    : settings_(settings)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setCentralWidget(new QWidget(this));
    MenuBarView::build(this);
    const QSize size(designedSize.width(), designedSize.height() + menuBar()->sizeHint().height());
    setFixedSize(size);
}

void ToolWindow::Event_Open()
{
    App *app = App::instance();
    if (app && app->*settings_) {
        const Dictionary &stored = *(app->*settings_);
        qint32 top = geometry().top();
        qint32 left = geometry().left();
        DictionaryExtensions::GetInteger(stored, QStringLiteral("top"), top);
        DictionaryExtensions::GetInteger(stored, QStringLiteral("left"), left);
        WindowExtensions::SetBounds(this, left, top, width(), height());
        restoreSettings(stored);
    }
    SetLanguage();
}

bool ToolWindow::_FileCLose_Action()
{
    close();
    return true;
}

void ToolWindow::Event_Close()
{
    Dictionary d;
    d.setValue(QStringLiteral("top"), qint32(geometry().top()));
    d.setValue(QStringLiteral("left"), qint32(geometry().left()));
    const Dictionary controls = storedSettings();
    for (int i = 0; i < controls.count(); ++i)
        d.setValue(controls.key(i), controls.valueAt(i));
    if (App *app = App::instance())
        app->*settings_ = d;
}

void ToolWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void ToolWindow::closeEvent(QCloseEvent *event)
{
    Event_Close();
    event->accept();
}
