/*
 * Implements the shared containers and the typed reads of Value. Dictionary pairs a list, which
 * keeps insertion order, with a hash from case-folded key to list position: lookups by key go
 * through the hash, access by index straight to the list. Collection is a plain list numbered from
 * 1. Changes are made in place behind the shared pointer, so every handle to a container sees
 * them.
 */
#include "platform/Value.h"

#include "platform/Color.h"
#include "platform/Date.h"
#include "platform/FileRef.h"

// Each index value must be the position of its entry, so whatever shifts the entries has to
// rebuild the index.
struct Dictionary::Data {
    QList<QPair<QString, Value>> entries;
    QHash<QString, int> index; // folded key -> position in entries

    static QString fold(const QString &key) { return key.toCaseFolded(); }

    void reindex()
    {
        index.clear();
        for (int i = 0; i < entries.size(); ++i)
            index.insert(fold(entries[i].first), i);
    }
};

Dictionary::Dictionary() : d_(std::make_shared<Data>()) {}

int Dictionary::count() const
{
    return int(d_->entries.size());
}

bool Dictionary::hasKey(const QString &key) const
{
    return d_->index.contains(Data::fold(key));
}

Value Dictionary::value(const QString &key) const
{
    return value(key, Value());
}

Value Dictionary::value(const QString &key, const Value &fallback) const
{
    const auto it = d_->index.constFind(Data::fold(key));
    return it == d_->index.cend() ? fallback : d_->entries[*it].second;
}

void Dictionary::setValue(const QString &key, const Value &value)
{
    const QString folded = Data::fold(key);
    const auto it = d_->index.constFind(folded);
    if (it != d_->index.cend()) {
        // Only the value is replaced: setting "NAME" after "Name" leaves the entry in its place
        // under "Name".
        d_->entries[*it].second = value;
        return;
    }
    // The size before the append is the new entry's position: 2 when two entries are held.
    d_->index.insert(folded, int(d_->entries.size()));
    d_->entries.append({key, value});
}

void Dictionary::remove(const QString &key)
{
    const auto it = d_->index.constFind(Data::fold(key));
    if (it == d_->index.cend())
        return;
    d_->entries.removeAt(*it);
    // The entries behind the removed one have moved down by one, so their indexed positions are
    // stale.
    d_->reindex();
}

void Dictionary::clear()
{
    d_->entries.clear();
    d_->index.clear();
}

// Moves the contents and not the pointer, so other handles to either container stay attached and
// see the change.
void Dictionary::takeContents(Dictionary &from)
{
    // Two handles may share one container; the reset of from below would then empty it.
    if (from.d_ == d_)
        return;
    *d_ = std::move(*from.d_);
    *from.d_ = Data();
}

QString Dictionary::key(int index) const
{
    return index >= 0 && index < d_->entries.size() ? d_->entries[index].first : QString();
}

Value Dictionary::valueAt(int index) const
{
    return index >= 0 && index < d_->entries.size() ? d_->entries[index].second : Value();
}

QStringList Dictionary::keys() const
{
    QStringList out;
    out.reserve(d_->entries.size());
    for (const auto &e : d_->entries)
        out.append(e.first);
    return out;
}

struct Collection::Data {
    QList<Value> items;
};

Collection::Collection() : d_(std::make_shared<Data>()) {}

int Collection::count() const
{
    return int(d_->items.size());
}

Value Collection::item(int index) const
{
    return index >= 1 && index <= d_->items.size() ? d_->items[index - 1] : Value();
}

void Collection::setItem(int index, const Value &value)
{
    if (index >= 1 && index <= d_->items.size())
        d_->items[index - 1] = value;
}

void Collection::append(const Value &value)
{
    d_->items.append(value);
}

void Collection::remove(int index)
{
    if (index >= 1 && index <= d_->items.size())
        d_->items.removeAt(index - 1);
}

void Collection::clear()
{
    d_->items.clear();
}

namespace {
template <typename T> T held(const auto &v, T fallback = T())
{
    if (const T *p = std::get_if<T>(&v))
        return *p;
    return fallback;
}
} // namespace

qint32 Value::toInt32() const { return held<qint32>(v_); }
qint64 Value::toInt64() const { return held<qint64>(v_); }
double Value::toDouble() const { return held<double>(v_); }
bool Value::toBool() const { return held<bool>(v_); }
QString Value::toString() const { return held<QString>(v_); }
::Color Value::toColor() const { return ::Color(held<HeldColor>(v_, {0}).value); }
::Date Value::toDate() const { return ::Date(held<HeldDate>(v_, {0}).seconds); }
::Dictionary Value::toDictionary() const { return held<::Dictionary>(v_); }
::Collection Value::toCollection() const { return held<::Collection>(v_); }
QByteArray Value::toBytes() const { return held<QByteArray>(v_); }
FileRef Value::toFile() const { return FileRef(held<HeldFile>(v_, {}).path); }

Value::Value(const ::Color &v) : v_(HeldColor{v.value}) {}
Value::Value(const ::Date &v) : v_(HeldDate{v.totalSeconds()}) {}
Value::Value(const FileRef &v) : v_(HeldFile{v.path()}) {}
