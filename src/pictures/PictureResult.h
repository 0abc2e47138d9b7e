#pragma once

#include <QString>

// How a picture writer ended. A failure carries the message to show the
// user, and the name of the file it is about when one file could not be
// made or written; a cancel leaves no file and needs no message.
struct PictureResult {
    enum class Outcome { Written, Cancelled, Failed };

    Outcome outcome = Outcome::Written;
    QString message;
    QString file; // the file's name; "" for a failure of no one file (a render, memory)

    static PictureResult written() { return {}; }
    static PictureResult cancelled() { return {Outcome::Cancelled, {}, {}}; }
    static PictureResult failed(const QString &message) { return {Outcome::Failed, message, {}}; }
    static PictureResult failedFile(const QString &file, const QString &message)
    {
        return {Outcome::Failed, message, file};
    }

    bool isWritten() const { return outcome == Outcome::Written; }

    // Shows a failure's message through the current Interaction (GUI thread
    // only: writers on worker threads hand their result back first). A
    // failure without a message was reported where it happened.
    void report() const;
};
