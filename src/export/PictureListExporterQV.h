#pragma once

#include "export/TitleExporterQV.h"

#include <QString>
#include <QStringList>

// What the picture scripts of DVD authoring (Sonic Scenarist, FAB, Adobe
// Encore Image, STL Graphic) share: one line per timed title, numbered from
// 1 in the order written, with its times at the document's rate after the
// export offset and the name of the picture file that the picture export
// writes for it. An untimed title gets no line and takes no number.
class PictureListExporterQV : public TitleExporterQV {
public:
    // The scripts' options: no offset by default, and with the folder the
    // pictures' folder "C:\".
    static constexpr ExportOption options[] = {{"applyoffset", false}, {"applyoffsetvalue", "00:00:00:00"}};
    static constexpr ExportOption optionsWithFolder[] = {
        {"applyoffset", false}, {"applyoffsetvalue", "00:00:00:00"}, {"folderpath", "C:\\"}};

protected:
    bool WritesTitlesOnlyEvent() const override { return true; }
    explicit PictureListExporterQV(const ExportFormat &format) : TitleExporterQV(format) {}

    struct Entry {
        qint32 number; // of the written titles, from 1
        QString in;
        QString out;
        QString name; // the picture's file name, without a folder
    };

    // Runs body(entry) for every timed title, in order.
    template <class Body>
    void ForEachPicture(Body body);

    // The "folderpath" option: the pictures' folder as the authoring system
    // sees it; "" when it is missing.
    QString FolderPath() const;
    // The script's file: lines joined by CR LF, no line end after the last,
    // in the program's UTF-8 (the scripts ignore "lineending" and
    // "textencoding").
    TextOutput ScriptFile() const;

private:
    Entry entryOf(const OneTitle &title, qint32 number) const;
};

template <class Body>
void PictureListExporterQV::ForEachPicture(Body body)
{
    qint32 written = 0;
    ForEachTitle([&](const OneTitle &title) {
        if (IsTimed(title))
            body(entryOf(title, ++written));
    });
}
