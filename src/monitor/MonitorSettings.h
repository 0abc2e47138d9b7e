#pragma once

#include "monitor/DocumentLink.h"
#include "monitor/MonitorDocument.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class Subtitle;

// The application settings and state that the monitor reads and writes:
// the shell fills them from its preferences and keeps the front document.
struct MonitorSettings {
    DocumentLink<MonitorDocument> actmain;  // the front document window
    std::shared_ptr<Subtitle> style;        // the default style for new documents
    QString showbackgroundpicture;          // "black", "pict", "movie" or ""
    QImage backgroundpict;                  // may be null
    bool showsavetitle = false;             // draw the safe-area frames
    int MonitorTop = 0;
    int MonitorLeft = 0;
    int monitorwidth = 0;
    int monitorheight = 0;                  // 0: no bounds stored yet
    int monitorsize = 0;                    // size mode 0 to 3
    // Closes every document window (each asking to save its changes) and
    // quits when all closed; the monitor calls it when it cannot make its
    // pictures. None set: the monitor only reports.
    std::function<void()> closeAllAndQuit;

    static MonitorSettings &app();
};
