#pragma once

#include <QString>

#include <optional>

// The outcome of reading a document file into a DocumentState.
struct DocumentReadResult {
    enum class Form { None, Xml, Legacy };

    bool ok = false;          // the state was read (and may have changed)
    Form form = Form::None;   // which reader took the file
    QString message;          // what the window shows; "" for nothing
    // A legacy file's export format, which also becomes the application's
    // export format for new documents.
    std::optional<QString> applicationExportFormat;

    // Cuts the lines of a title list read from a file that are longer than
    // InputLimits::maxLineLength into lines of that length, and says so in
    // message when it did.
    void splitLongLines(QString &titlelist);
};
