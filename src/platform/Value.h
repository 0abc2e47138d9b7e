#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <variant>

class Collection;
class Date;
class Dictionary;
class FileRef;
class Value;
struct Color;

// Handles to shared containers: copying a handle shares the container, as
// object references do. A default-constructed handle refers to a new, empty
// container.
class Dictionary {
public:
    Dictionary();

    int count() const;
    bool hasKey(const QString &key) const;          // ignores case
    Value value(const QString &key) const;           // nil when absent
    Value value(const QString &key, const Value &fallback) const;
    void setValue(const QString &key, const Value &value); // keeps the stored key's case
    void remove(const QString &key);
    void clear();
    // Gives this container the entries of from, which is left empty.
    void takeContents(Dictionary &from);
    // Entries by index (from 0), in insertion order.
    QString key(int index) const;
    Value valueAt(int index) const;
    QStringList keys() const;

    // The same container, not an equal one.
    bool sameAs(const Dictionary &other) const { return d_ == other.d_; }
    const void *identity() const { return d_.get(); }

private:
    struct Data;
    std::shared_ptr<Data> d_;
};

class Collection {
public:
    Collection();

    int count() const;
    // Items are numbered from 1; out of range gives nil.
    Value item(int index) const;
    void setItem(int index, const Value &value);
    void append(const Value &value);
    void remove(int index);
    void clear();

    bool sameAs(const Collection &other) const { return d_ == other.d_; }
    const void *identity() const { return d_.get(); }

private:
    struct Data;
    std::shared_ptr<Data> d_;
};

// A value of an object kind the stored forms do not know (written as nil).
struct OtherObject {
    std::shared_ptr<void> object;
    bool operator==(const OtherObject &o) const { return object == o.object; }
};

class Value {
public:
    enum class Kind { Nil, Int32, Int64, Single, Double, Bool, String, Color, Date, Dictionary,
                      Collection, Bytes, File, Other };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(qint32 v) : v_(v) {}
    Value(qint64 v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(bool v) : v_(v) {}
    Value(const QString &v) : v_(v) {}
    Value(const char *v) : v_(QString::fromUtf8(v)) {}
    Value(const ::Color &v);
    Value(const ::Date &v);
    Value(const ::Dictionary &v) : v_(v) {}
    Value(const ::Collection &v) : v_(v) {}
    Value(const QByteArray &v) : v_(v) {}
    Value(const FileRef &v);
    Value(const OtherObject &v) : v_(v) {}

    Kind kind() const { return Kind(v_.index()); }
    bool isNil() const { return kind() == Kind::Nil; }
    bool is(Kind k) const { return kind() == k; }

    // Each accessor returns the held value when the kind matches, else the
    // type's empty value (0, false, "", black, the epoch, a new container).
    qint32 toInt32() const;
    qint64 toInt64() const;
    double toDouble() const;
    bool toBool() const;
    QString toString() const;
    ::Color toColor() const;
    ::Date toDate() const;
    ::Dictionary toDictionary() const;
    ::Collection toCollection() const;
    QByteArray toBytes() const;
    FileRef toFile() const;

private:
    // Colours, dates and file references are held in their plain forms, so
    // that this header need not include their classes.
    struct HeldColor {
        quint32 value;
    };
    struct HeldDate {
        double seconds;
    };
    struct HeldFile {
        QString path;
    };

    std::variant<std::monostate, qint32, qint64, float, double, bool, QString, HeldColor, HeldDate,
                 ::Dictionary, ::Collection, QByteArray, HeldFile, OtherObject>
        v_;
};
