#pragma once

#include <QString>

// What the exporters read of the application object (`App`), handed to them
// as values so that they run without it. The export window and the job
// runner fill it from App; the defaults are the values without one.
struct ExportApplicationFacts {
    // `App.ShortVersion`, written into file headers after the product name.
    QString shortVersion;
    // `App.splitdistance`: frames kept free between a title's out point and
    // the next title's in point.
    qint32 splitdistance = 3;
    // `App.Settingsleft`, `App.SettingsTop`, `App.MonitorLeft`, `App.MonitorTop`.
    qint32 settingsleft = 0;
    qint32 settingstop = 0;
    qint32 monitorleft = 0;
    qint32 monitortop = 0;
    // `App.findleft`, `App.findtop`: the find window's last position, which
    // the older binary document form stores beside the others.
    qint32 findleft = 0;
    qint32 findtop = 0;
};
