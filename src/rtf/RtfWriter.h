#pragma once

#include "platform/FileRef.h"
#include "rtf/RtfColor.h"
#include "rtf/RtfFont.h"
#include "rtf/RtfState.h"
#include "rtf/RtfTarget.h"

#include <QFile>
#include <QString>

#include <memory>
#include <optional>

// Writes what it receives as an RTF document: text with RTF escapes, and
// for each state the control words of the properties that changed. The
// fonts and colours met are collected into the document's tables. The
// target's Preprocess and Postprocess are PreProcess and PostProcess here.
class RtfWriter : public RtfTarget {
public:
    RtfWriter();
    ~RtfWriter() override;

    FileRef exportfolderitem;
    // Writes the document into Dump() only: no file is opened or written.
    bool memoryonly = false;
    std::unique_ptr<QFile> outputstream;
    QString body;
    std::optional<RtfState> oldState;
    RtfFont fonts;
    RtfColor colors;

    // Opens (or creates) the file; false, after a message, without one or
    // when the path names no regular file.
    // With memoryonly it only starts a new document.
    bool PreProcess();
    // Closes the file and replaces it with Dump() as a whole; false when
    // writing failed, leaving the file as it was.
    bool PostProcess();
    void SetState(const RtfState &state) override;
    void Write(const QString &s) override;
    void SetExportFolderItem(const FileRef &f) { exportfolderitem = f; }
    void Export(RtfTarget &) override {}
    // The complete RTF text of the document so far.
    QString Dump() const;

    bool Preprocess() override { return PreProcess(); }
    bool Postprocess() override { return PostProcess(); }

private:
    bool started_ = false;
    bool afterCarriageReturn_ = false;
};
