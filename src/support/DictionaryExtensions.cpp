/*
 * Reads typed values out of a dictionary, reporting by the result whether the key held a usable
 * kind. The getters fetch into a local Value first and assign the caller's variable only on
 * success, so a default set beforehand survives a missing key or a wrong kind. GetDouble and
 * GetBinary accept more than one kind; the others demand an exact match.
 */
#include "support/DictionaryExtensions.h"

#include "platform/Color.h"
#include "platform/Text.h"

namespace DictionaryExtensions {

namespace {

// The stored value when the key exists and holds that kind.
bool getKind(const Dictionary &dictionary, const QString &key, Value::Kind kind, Value &out)
{
    // The kind is tested after the fetch, so out may be changed even when the result is false.
    return GetValue(dictionary, key, out) && out.is(kind);
}

} // namespace

bool GetValue(const Dictionary &dictionary, const QString &key, Value &value)
{
    // Tells a missing key apart from one that is present with a nil value.
    if (!dictionary.hasKey(key))
        return false;
    value = dictionary.value(key);
    return true;
}

bool GetInteger(const Dictionary &dictionary, const QString &key, qint32 &value)
{
    Value v;
    if (!getKind(dictionary, key, Value::Kind::Int32, v))
        return false;
    value = v.toInt32();
    return true;
}

bool GetDouble(const Dictionary &dictionary, const QString &key, double &value)
{
    Value v;
    if (!GetValue(dictionary, key, v))
        return false;
    // A whole number is accepted as well: a stored Int32 3 gives 3.0. GetInteger does not do the
    // reverse and refuses a Double.
    if (v.is(Value::Kind::Double))
        value = v.toDouble();
    else if (v.is(Value::Kind::Int32))
        value = double(v.toInt32());
    else
        return false;
    return true;
}

bool GetBoolean(const Dictionary &dictionary, const QString &key, bool &value)
{
    Value v;
    if (!getKind(dictionary, key, Value::Kind::Bool, v))
        return false;
    value = v.toBool();
    return true;
}

bool GetString(const Dictionary &dictionary, const QString &key, QString &value)
{
    Value v;
    if (!getKind(dictionary, key, Value::Kind::String, v))
        return false;
    // The caller gets the text as Text::toCR returns it, which may differ from the stored one.
    value = Text::toCR(v.toString());
    return true;
}

bool GetDictionary(const Dictionary &dictionary, const QString &key, Dictionary &value)
{
    Value v;
    if (!getKind(dictionary, key, Value::Kind::Dictionary, v))
        return false;
    value = v.toDictionary();
    return true;
}

bool GetColor(const Dictionary &dictionary, const QString &key, Color &value)
{
    Value v;
    if (!getKind(dictionary, key, Value::Kind::Color, v))
        return false;
    value = v.toColor();
    return true;
}

bool GetBinary(const Dictionary &dictionary, const QString &key, QByteArray &value)
{
    Value v;
    if (!GetValue(dictionary, key, v))
        return false;
    // Nil counts as present but empty: value is cleared and the result is true.
    if (v.isNil())
        value.clear();
    else if (v.is(Value::Kind::Bytes))
        value = v.toBytes();
    else
        return false;
    return true;
}

bool GetCollection(const Dictionary &dictionary, const QString &key, Collection &value)
{
    Value v;
    if (!getKind(dictionary, key, Value::Kind::Collection, v))
        return false;
    value = v.toCollection();
    return true;
}

void BinaryValue(Dictionary &dictionary, const QString &key, const QByteArray &bytes)
{
    // Empty bytes are stored as a default-built Value, not as an empty Bytes value.
    dictionary.setValue(key, bytes.isEmpty() ? Value() : Value(bytes));
}

} // namespace DictionaryExtensions
