#pragma once

#include "platform/FileRef.h"
#include "support/XMLDictionary.h"

#include <QMap>
#include <QString>
#include <QStringList>

// A job file: an XML dictionary file, written outside the program, that
// names an input file with its import format, encoding and frame rate and an
// output file with its export format, encoding and line ending. The keys,
// each with its field and how it is read, are the rows of JobFileKeys.
// Keys are matched ignoring case, as a dictionary's are; the last of a key
// given twice is the one read. A text a run uses may be given as a number
// (<integer>25</integer>, <real>29.97</real>), read as its shortest text.
// Missing keys and values of another kind leave the empty text or false,
// and the latter are kept as the file wrote them for the run to refuse. The paths are taken as written; the other
// texts get the system's line ends, as every text read from a dictionary does.
struct JobFile {
    QString importpath;
    QString exportpath;
    QString importformat;
    QString exportlistformat; // the list format, stored as "exportformat"
    QString exporttextencoding;
    QString exportlineending;
    bool applyoffset = false; // kept; a run does not use it
    QString offset;           // kept; a run does not use it
    bool tapeoffset = false;  // kept; a run does not use it
    QString importtextencoding;
    QString importframerate;

    FileRef file;  // the job file read
    bool loaded = false;
    XMLDictionary::LoadFailure failure; // why it was not loaded
    // The file named the path (a text that is not empty) before it was resolved.
    bool namesImportpath = false;
    bool namesExportpath = false;
    // A path as the file wrote it, before it was resolved: what the resolved
    // path no longer shows (a trailing "/", a character the file's reader
    // drops) would make it name another file.
    struct WrittenPath {
        QString text;         // a character XML cannot carry stands as U+FFFD
        bool unfit = false;   // it held such a character (a control character)
    };
    WrittenPath importpathWritten;
    WrittenPath exportpathWritten;
    // The keys whose value is not of the kind they take, each with that
    // value as the file wrote it (XMLDictionary::ValueMarkup), or with the
    // element the reader knows no kind of.
    QMap<QString, QString> ofAnotherKind;
    // The keys a run uses that the file gives more than once with values
    // that differ, each with its last value, the one read, and the first
    // few others, in the file's order, as the file wrote them, with the
    // number of all the others.
    struct Repeated {
        static constexpr qsizetype mostShown = 5;
        QString used;
        QStringList dropped;
        qsizetype droppedCount = 0;
    };
    QMap<QString, Repeated> repeated;
    // The keys a run uses that the file gives as a number, each with that
    // number's text as the file wrote it, which a message quotes: the run
    // takes the number's shortest text, which may be another ("0x19" and
    // "NaN" are read as 0, "1e309" as the largest number).
    QMap<QString, QString> numbersWritten;
    // A key's value as a message shows it: a number as the file wrote it.
    QString asWritten(const QString &key, const QString &value) const { return numbersWritten.value(key, value); }
    // The keys of the file that are no job key.
    QStringList unknownKeys;
    // What the file's top level holds that its form does not take: values
    // without a key and keys without a value, which a run tells, and values
    // that hold elements, which it refuses for a key it uses.
    XMLDictionary::LooseEntries loose;

    // Reads the job file, of at most InputLimits::maxJobFileBytes; `loaded`
    // tells whether it was an XML dictionary file, `failure` why not. The
    // two paths are then absolute (see resolvedPath); as written they are
    // kept beside them.
    static JobFile open(const FileRef &file);

    // A path that does not begin with "/" is taken from the folder: "in/a.srt"
    // in /data/jobs is /data/jobs/in/a.srt, "~/a.srt" is /data/jobs/~/a.srt.
    // Doubled separators are then cleaned away, and "." and ".." segments
    // walked as the system walks the folders that are there (a ".." after a
    // link goes up from where the link leads; after a file that is no
    // folder, or a name that is not there, the rest stays as written, for
    // the system to refuse). The job file's folder and those above it are
    // there.
    static QString resolvedPath(const QString &folder, const QString &path);
};
