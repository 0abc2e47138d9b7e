#pragma once

#include "platform/Value.h"

#include <QByteArray>
#include <QString>

// Typed reads of stored settings. Each getter writes the caller's variable
// only when the key exists and holds a value of the kind it accepts, and
// returns whether it did; so callers set their defaults first and a missing
// or mistyped entry keeps them.
namespace DictionaryExtensions {

// Any stored value, nil included.
bool GetValue(const Dictionary &dictionary, const QString &key, Value &value);
// A 32-bit integer only.
bool GetInteger(const Dictionary &dictionary, const QString &key, qint32 &value);
// A double, or a 32-bit integer converted.
bool GetDouble(const Dictionary &dictionary, const QString &key, double &value);
bool GetBoolean(const Dictionary &dictionary, const QString &key, bool &value);
// A string, with every line end (CR LF, LF, CR) made CR.
bool GetString(const Dictionary &dictionary, const QString &key, QString &value);
// The same dictionary, not a copy.
bool GetDictionary(const Dictionary &dictionary, const QString &key, Dictionary &value);
bool GetColor(const Dictionary &dictionary, const QString &key, Color &value);
// Nil gives the empty byte string; a byte buffer its bytes.
bool GetBinary(const Dictionary &dictionary, const QString &key, QByteArray &value);
// The same collection, not a copy.
bool GetCollection(const Dictionary &dictionary, const QString &key, Collection &value);

// dictionary.BinaryValue(key) = bytes: nil for no bytes, else a copy of them.
void BinaryValue(Dictionary &dictionary, const QString &key, const QByteArray &bytes);

} // namespace DictionaryExtensions
