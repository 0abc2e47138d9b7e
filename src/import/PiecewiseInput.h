#pragma once

#include "import/ImportReading.h"
#include "platform/Files.h"
#include "platform/TextEncoding.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// A file that an import converts once, read and decoded a piece at a time as
// its reader asks for text, so that neither its bytes nor its text ever
// stand whole: its start read as ImportReading::ReadUnicode reads it (a byte
// order mark left out and choosing its encoding, little-endian UTF-16's
// pairs swapped, RTF found), the rest decoded as the whole would be.
class PiecewiseInput {
public:
    // Opens the file, refusing it as Files::read does (its size first), and
    // reads as far as its start can be told: an XML file's as
    // ImportReading::xmlStartOf tells it, and one that names no encoding
    // to its end, to tell whether its bytes are UTF-8, then from its first
    // bytes on again: the one file opened, whatever takes its path meanwhile.
    PiecewiseInput(const FileRef &file, qint64 maxBytes, const TextEncoding &chosen, bool xml = false);
    // The same, of a file already opened.
    PiecewiseInput(std::unique_ptr<Files::PieceReader> opened, const TextEncoding &chosen, bool xml = false);

    // ok until the file is refused or fails to be read, the read to its end
    // that an XML file naming no encoding takes included.
    const Files::ReadResult &result() const { return reader_->result(); }
    const ImportReading::Start &start() const { return start_; }
    // No bytes follow what the start leaves out.
    bool isEmpty() const { return head_.isEmpty(); }

    // Decodes the content in this encoding from here on.
    void decodeIn(const TextEncoding &label);
    // The next piece of text; an empty one at the end or once reading fails.
    QString next();
    // Reads the rest, only to count the bytes it replaces.
    void drain();
    // The bytes that were not valid in the encoding so far and were replaced.
    qsizetype replacedBytes() const { return decoder_ ? decoder_->replacedBytes() : 0; }

private:
    QByteArrayView swappedPairs(QByteArrayView bytes);

    std::unique_ptr<Files::PieceReader> reader_;
    QByteArray head_; // the first bytes, until decoded
    ImportReading::Start start_;
    std::optional<TextEncoding::Decoder> decoder_;
    QByteArray swapped_;
    QByteArray oddByte_; // a byte of a pair whose other byte is still to come
    bool ended_ = false;
};
