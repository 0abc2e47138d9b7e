// The Monitor command and the settings the monitor window shares with the
// application.
#include "app/App.h"

#include "monitor/Monitor.h"
#include "monitor/MonitorSettings.h"
#include "shell/WindowOrder.h"

bool App::WindowsMonitor_Action()
{
    lendMonitorSettings();
    Monitor *monitor = Monitor::instance();
    WindowOrder::instance().bringToFront(monitor);
    monitor->updateMonitor();
    return true;
}

void App::shareMonitorSettings()
{
    MonitorSettings &monitor = MonitorSettings::app();
    monitor.style = style;
    monitor.showbackgroundpicture = showbackgroundpicture;
    monitor.backgroundpict = backgroundpict.image();
    monitor.showsavetitle = showsavetitle;
    // Before the first lending the mode goes over with the bounds.
    if (monitorLent_)
        monitor.monitorsize = monitorsize;
}

void App::lendMonitorSettings()
{
    shareMonitorSettings();
    MonitorSettings &monitor = MonitorSettings::app();
    // Quitting asks each changed document whether to save it, and stops
    // when one stays open.
    monitor.closeAllAndQuit = [app = QPointer<App>(this)] {
        if (app)
            app->Quit();
    };
    // Once lent, the bounds are the monitor's: it stores them at each close.
    if (monitorLent_)
        return;
    monitorLent_ = true;
    monitor.MonitorTop = MonitorTop;
    monitor.MonitorLeft = MonitorLeft;
    monitor.monitorwidth = monitorwidth;
    monitor.monitorheight = monitorheight;
    monitor.monitorsize = monitorsize;
}

void App::takeMonitorSettings()
{
    if (!monitorLent_)
        return;
    const MonitorSettings &monitor = MonitorSettings::app();
    MonitorTop = monitor.MonitorTop;
    MonitorLeft = monitor.MonitorLeft;
    monitorwidth = monitor.monitorwidth;
    monitorheight = monitor.monitorheight;
    monitorsize = monitor.monitorsize;
}
