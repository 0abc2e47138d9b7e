#pragma once

#include <QString>

#include <memory>

class Subtitle;

// One title of a picture export, gathered on the GUI thread: its number in
// the title list, its text (at most two lines, joined by the renderer's line
// end), its file name, and a clone of its effective style that nobody else
// changes while the run goes on.
struct PictureExportTitle {
    qint32 number = 0;
    QString text;
    QString name;
    std::shared_ptr<const Subtitle> style;
};
