#pragma once

#include "platform/TextEncoding.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// What the first bytes of an XML file say of its encoding, a byte order mark
// aside: the form its first characters stand in, and the name its
// declaration gives.
namespace XmlEncoding {

// The bytes of the first characters: one each (ASCII's "<?xml"), or two
// each in either order, as a file without a byte order mark shows them.
enum class Form { Bytes, Utf16BE, Utf16LE };
Form formOf(QByteArrayView head);

// The name that the declaration's encoding gives, for a file in one-byte
// form whose "<?xml" begins within its first 80 characters (as the readers
// find it, letter case ignored); empty when head holds no declaration or it
// names no encoding, or gives a value that is no name (isEncodingName). Only
// the bytes up to the declaration's end are read.
QString declaredName(QByteArrayView head);
// What the declaration's encoding gives, read as declaredName reads it,
// whether or not it is a name; none when there is no declaration or it
// has no encoding.
std::optional<QString> declaredValue(QByteArrayView head);
// Whether a text is an encoding name as XML spells one: a letter, then
// letters, digits, ".", "_" and "-" ("ISO_8859-1:1987" and names with
// blanks are none, and XML parsers refuse the file).
bool isEncodingName(QStringView name);

// The encoding of that name: a registered one, by that name or another
// spelling of it (TextEncoding::spelledLoosely), or else, for a name the
// registry reads as the nearest encoding it has (TextEncoding::namesNearest)
// or lacks, the system's converter of that name (TextEncoding::ofSystem),
// as libxml2 reads it. Null when neither knows the name or it cannot be
// converted here.
TextEncoding declared(const QString &name);

// Whether the encoding writes a declaration's characters as ASCII does: one
// that does not cannot have been read from a file in one-byte form.
bool writesDeclarationAsAscii(const TextEncoding &encoding);

} // namespace XmlEncoding
