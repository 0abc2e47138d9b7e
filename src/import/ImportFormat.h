#pragma once

#include <memory>

struct ExportFormat;
class cTitlelistConverter;
class ImportReader;

// An import format's row: the facts the menu and the session need without
// code, and the factory of what reads the format. A converter defines its
// row in its own file (the formats an exporter reads have theirs in
// ReadingExporters.cpp); ImportFormats.cpp declares the rows and lists them.
struct ImportFormat {
    // The menu label, exactly; a converter's `label` is taken from it.
    const char *label;
    // Makes the format's converter: makeConverter<Class>. Exactly one of the
    // two factories is set.
    std::unique_ptr<cTitlelistConverter> (*converter)() = nullptr;
    // Makes a reader around an exporter that reads the format:
    // ExporterImportReader::makeReader<Exporter>.
    std::unique_ptr<ImportReader> (*reader)() = nullptr;
    // The converter takes the file's bytes unchanged rather than its text.
    bool binary = false;
    // The encoding the format's files are always in ("UTF-8", an import
    // encoding's name): read in when no encoding is chosen (a job without
    // one). Null: the chosen encoding, Mac Roman by default.
    const char *encoding = nullptr;
    // The format's files are XML: a byte order mark or the declaration
    // names their encoding, whatever is chosen (ImportReading::xmlStartOf),
    // and a file that names none is UTF-8 where its bytes are; a binary
    // format's converter then gets their text as UTF-8.
    bool xml = false;
    // The export row of the same format, for a format that is also written:
    // the two labels are each menu's own and may differ ("Subrip (.srt)",
    // "Subrip"), this link says they are one format. Null: read only.
    const ExportFormat *exportRow = nullptr;
};

template <class Converter>
std::unique_ptr<cTitlelistConverter> makeConverter()
{
    return std::make_unique<Converter>();
}
