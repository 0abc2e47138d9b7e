#pragma once

#include "platform/FileRef.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the program was asked to do: `corantine [FILE...]` opens each file
// as the desktop's open requests would, `corantine --job FILE` runs a job
// file without a user. Qt's own options (with one dash or two, and their
// values) may stand anywhere before "--" and are left to Qt; after "--"
// every argument is a file, "--job" too.
struct CommandLine {
    QList<FileRef> files;  // documents to open, in order, as absolute paths
    FileRef job;           // the job file of --job
    QString error;         // why the arguments make no sense; empty when they do

    bool runsJob() const { return !job.isNull(); }

    // Reads the arguments after the program name, as the system gives them
    // (so before Qt takes its own out, and before a display is opened). An
    // argument that is not UTF-8 is refused: no file could be opened by it.
    static CommandLine parse(const QList<QByteArray> &arguments);
    // The same for arguments already decoded.
    static CommandLine parse(const QStringList &arguments);
};
