/*
 * Builds the errors that end an export; only a flag set after construction marks a cancelled run.
 */
#include "export/ExportError.h"

#include "platform/Labels.h"

// The base class keeps a UTF-8 copy for what().
ExportError::ExportError(const QString &message, qint32 title)
    : std::runtime_error(message.toStdString()), message_(message), title_(title)
{
}

ExportError ExportError::cancelled()
{
    ExportError error(Labels::text("exportcancelled", "The export was cancelled."));
    error.cancel_ = true;
    return error;
}
