#pragma once

#include <QString>

#include <stdexcept>

// Why an export stopped: a format that refuses its input says so with one
// of these, and the base turns any other failure inside a title into one
// that names the title. A cancelled run is an ExportError too (isCancel).
// ExportSession catches them all and reports the message with the format's
// label; nothing is written.
class ExportError : public std::runtime_error {
public:
    // title: the title's number in the exporter's titles, from 1; 0 for none.
    explicit ExportError(const QString &message, qint32 title = 0);

    // The error of a run stopped by its cancel token.
    static ExportError cancelled();

    QString message() const { return message_; }
    qint32 title() const { return title_; }
    bool isCancel() const { return cancel_; }

private:
    QString message_;
    qint32 title_ = 0;
    bool cancel_ = false;
};
