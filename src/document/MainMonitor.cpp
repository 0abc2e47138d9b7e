// The document window's side of the monitor and the full-screen player, and
// what the windows that work on the document (the find window) see of it.
#include "document/Main.h"

#include "document/MainMonitorDocument.h"
#include "monitor/FullScreenWindow.h"
#include "monitor/Monitor.h"
#include "monitor/MonitorSettings.h"
#include "titles/EditTitle.h"

std::shared_ptr<Subtitle> Main::documentStyle() const
{
    return style;
}

TitleListEditor &Main::titleList()
{
    return *titlelist_;
}

TitleTextControl &Main::titleListText()
{
    return titlelist_->textControl();
}

MainMonitorDocument &Main::monitorDocument() const
{
    return *monitorDocument_;
}

bool Main::_ToolsFullScreen_Action()
{
    FullScreenWindow::instance()->open(this, monitorDocument_.get());
    return true;
}

void Main::AddMonitorMenuHandlers()
{
    AddMenuHandler(QStringLiteral("ToolsFullScreen"), [this] { return _ToolsFullScreen_Action(); });
}

void Main::FrontForMonitor()
{
    MonitorSettings::app().actmain.set(this, monitorDocument_.get());
}

void Main::UnlinkMonitor()
{
    DocumentLink<MonitorDocument> &front = MonitorSettings::app().actmain;
    if (front.get() == monitorDocument_.get())
        front.clear();
    if (FullScreenWindow *player = FullScreenWindow::openOne()) {
        if (player->parent_.get() == monitorDocument_.get())
            player->parent_.clear();
    }
    monitorDocument_->restoreOwnPreview();
}

void Main::MonitorStandardChanged()
{
    if (Monitor *monitor = Monitor::openOne()) {
        monitor->sizeMonitor(monitor->PSize);
        monitor->updateMonitor();
    }
}
