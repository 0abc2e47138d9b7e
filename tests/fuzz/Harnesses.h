#pragma once

#include <QByteArrayView>
#include <QString>

// The harness of each reader of outside input: the reader's entry point on
// the bytes, then the invariants of FuzzInvariants. Each gives "" or the
// invariant that broke.
namespace FuzzHarness {

// The bytes as an XML document file.
QString documentXml(QByteArrayView input);
// The bytes as a legacy binary document file.
QString legacyDocument(QByteArrayView input);
// The bytes as an RTF document, read into text and written as RTF again.
QString rtf(QByteArrayView input);
// The bytes as a style block.
QString styleBlock(QByteArrayView input);
// The bytes as title-list text in UTF-8.
QString titleList(QByteArrayView input);
// The bytes as timecode text at every frame rate.
QString timecode(QByteArrayView input);
// The bytes as a file of the import format with that label, read by its
// converter at 25 frames a second (text formats as UTF-8 text).
QString importFormat(const char *label, QByteArrayView input);
// The first line names one of the text import formats by its label, so a
// stored input keeps its format whatever formats are added; the rest is the
// file, imported through the import session as UTF-8 at 25 frames a second.
// An input that names no text format is no case.
QString importText(QByteArrayView input);
// The labels importText chooses from: every import format that reads text.
const QStringList &textImportFormats();
// The input as importText's, the byte after the label's line choosing one of
// the import encodings other than UTF-8 (by its position in
// otherImportEncodings, modulo their number); the rest is the file,
// imported through the import session in that encoding.
QString importEncodedText(QByteArrayView input);
// A file as importText's input for the format of that label.
QByteArray labelledInput(const QString &label, const QByteArray &file);
// The names of the import encoding menu but UTF-8.
const QStringList &otherImportEncodings();
// The bytes as the preferences file: read as the program reads it at the
// start (a regular file within the input limit, an XML dictionary, the
// stored style), and written again as the same dictionary.
QString preferences(QByteArrayView input);
// The bytes as a job file: its paths come out absolute and clean.
QString jobFile(QByteArrayView input);

} // namespace FuzzHarness
