#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class Subtitle;

// What a document file holds: the stored state of one document window. The
// window fills it before a save and applies it after a read; the readers only
// override what the file holds, so a window fills it with its current
// settings before reading too.
struct DocumentState {
    DocumentState(); // a new default style

    // The window's bounds in screen pixels.
    qint32 mainleft = 0;
    qint32 maintop = 0;
    qint32 mainwidth = 702;
    qint32 mainheight = 523;

    // The four section triangles (true: open).
    bool styledt = true;
    bool exportdt = true;
    bool previewdt = true;
    bool moviedt = true;

    QString exportformat; // picture export format name
    // The document style. Shared with the window: the readers restore into
    // this object in place.
    std::shared_ptr<Subtitle> style;
    QString folderpath;   // export folder, absolute path
    QString prefix;       // export file-name prefix
    QString moviepath;    // attached movie, absolute path; "" for none
    QString movieoffset = QStringLiteral("00:00:00:00"); // timecode of the movie's first frame
    bool moviesyncoption = false;
    QByteArray pagesetup; // the printer's page-setup settings, as bytes
    QString titlelist;    // the title-list text, CR line ends

    // Set by the XML reader when it restores a ticked sync option: the title
    // list then counts as having the keyboard focus.
    bool titlelisthasfocus = false;

    // Written into the legacy form only (the preferences and monitor
    // windows' positions); no reader uses them.
    qint32 settingsleft = 0;
    qint32 settingstop = 0;
    qint32 monitorleft = 0;
    qint32 monitortop = 0;
};
