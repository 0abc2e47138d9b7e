#pragma once

#include "platform/FileRef.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the program was asked to do: `corantine [FILE...]` opens each file
// as the desktop's open requests would, `corantine --job FILE` runs a job
// file without a user.
struct CommandLine {
    QList<FileRef> files;  // documents to open, in order, as absolute paths
    FileRef job;           // the job file of --job
    QString error;         // why the arguments make no sense; empty when they do

    // Reads the arguments after the program name (Qt's own already taken out).
    static CommandLine parse(const QStringList &arguments);
    // Why the raw arguments after the program name make no sense, before Qt
    // takes its own out (so before a display is opened); empty when they may.
    // Qt's own options pass, with one dash or two.
    static QString checkBeforeDisplay(const QStringList &arguments);
};
