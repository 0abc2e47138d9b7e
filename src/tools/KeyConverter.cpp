/*
 * Looks a key name up in a small table that is built on the first call and then kept, and gives
 * the entry found as an integer.
 */
#include "tools/KeyConverter.h"

#include "platform/Value.h"

namespace KeyConverter {

namespace {

const Dictionary &keydict()
{
    static const Dictionary keys = [] {
        Dictionary d;
        d.setValue(QStringLiteral("esc"), qint32(53));
        d.setValue(QStringLiteral("s"), qint32(1));
        d.setValue(QStringLiteral("t"), qint32(17));
        d.setValue(QStringLiteral("b"), qint32(11));
        return d;
    }();
    return keys;
}

} // namespace

qint32 NameToKey(const QString &name)
{
    return keydict().value(name).toInt32();
}

} // namespace KeyConverter
