#pragma once

#include "export/RunOnTimes.h"
#include "export/UnreadableTime.h"
#include "platform/TextPieces.h"
#include "platform/Value.h"
#include "timecode/TimeCode.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Subtitle;

// What a reading exporter is given for one run.
struct ImportReaderSetup {
    Dictionary dict;                 // exactly "textencoding" and "framerate", the chosen texts
    std::shared_ptr<Subtitle> style; // a new default style, with the style source's copied in
    TimeCode tc;                     // its own timecode, set by the frame-rate text
    qint32 splitdistance = 3;        // the application's split distance in frames
};

// An exporter that can also read its format, as the import side runs it.
// The exporter core's exporters are wrapped into this (one adapter), so that
// the import registry and ImportSession need nothing else of them.
class ImportReader {
public:
    virtual ~ImportReader() = default;

    // Reads the content and returns title-list text. May throw; the session
    // reports the failure.
    virtual QString Import(const QString &content, const ImportReaderSetup &setup) = 0;
    // Import of content handed over in pieces, as a file converted once is:
    // the whole text to Import, unless the reader reads it as it comes.
    virtual QString ImportPieces(const TextPieces &content, const ImportReaderSetup &setup)
    {
        return Import(TextPiece::joined(content), setup);
    }
    // What the last Import has to tell the user (blocks it skipped), in order.
    virtual QStringList Messages() const { return {}; }
    // The titles the last Import skipped because a time of theirs cannot be
    // read, in file order; the session tells them as a converter's.
    virtual QList<UnreadableTime> UnreadableTimes() const { return {}; }
    // The first title of the last Import whose time ran on, of each field;
    // the session tells them as a converter's.
    virtual RunOnTimes RanOn() const { return {}; }
};
