// The document window's side of the monitor and the full-screen player.
#include "document/Main.h"

#include "document/MainMonitorDocument.h"
#include "monitor/FullScreenWindow.h"
#include "monitor/Monitor.h"
#include "monitor/MonitorSettings.h"

// The document must have been created before this is called, since the pointer is dereferenced
// unchecked.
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

// Makes this window's document the one that the monitor settings name as front, until another
// window registers or UnlinkMonitor clears it.
void Main::FrontForMonitor()
{
    MonitorSettings::app().actmain.set(this, monitorDocument_.get());
}

// Links are cleared only where they name this window's document, because another window may have
// become the front or opened the player meanwhile.
void Main::UnlinkMonitor()
{
    DocumentLink<MonitorDocument> &front = MonitorSettings::app().actmain;
    if (front.get() == monitorDocument_.get())
        front.clear();
    if (FullScreenWindow *player = FullScreenWindow::openOne()) {
        if (player->parent_.get() == monitorDocument_.get())
            player->parent_.clear();
    }
    // Comes whether or not a link was found, as the editor may still preview into the player's
    // canvas.
    monitorDocument_->restoreOwnPreview();
}

void Main::MonitorStandardChanged()
{
    if (Monitor *monitor = Monitor::openOne()) {
        // Sizing runs again with the size the monitor already has, before its content is redrawn.
        monitor->sizeMonitor(monitor->PSize);
        monitor->updateMonitor();
    }
}
