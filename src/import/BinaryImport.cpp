/*
 * Small helpers for readers of binary subtitle files: bounds-checked reads, visible markers for
 * undecoded bytes, accent lookup and the messages for damaged files.
 */
#include "import/BinaryImport.h"

#include "support/ByteReader.h"
#include "platform/Labels.h"

namespace BinaryImport {

quint8 byteAt(const QByteArray &bytes, qsizetype position, bool &missing)
{
    ByteReader reader(bytes, position);
    const quint8 value = reader.u8();
    // The flag is only ever set here, not cleared, so a reader can pass one flag through many
    // reads and test it once at the end. It must start out false.
    missing = missing || reader.failed();
    return value;
}

QByteArray bytesAt(const QByteArray &bytes, qsizetype position, qsizetype count, bool &missing)
{
    ByteReader reader(bytes, position);
    QByteArray run = reader.bytes(count);
    missing = missing || reader.failed();
    return run;
}

QString marker(quint8 byte)
{
    return QStringLiteral("<!") + QString::number(byte, 16).toUpper() + QStringLiteral(">");
}

QString marker(quint8 first, quint8 second)
{
    // Neither byte is padded, so the marker cannot be turned back into its bytes: 0x0E 0x25 also
    // gives "<!E25>".
    return QStringLiteral("<!") + QString::number(first, 16).toUpper()
        + QString::number(second, 16).toUpper() + QStringLiteral(">");
}

int letterKeyIndex(quint8 byte)
{
    static const QByteArray key = QByteArrayLiteral("aceinouyACEINOUY");
    return byte == 0 ? -1 : int(key.indexOf(char(byte)));
}

QString accented(const char16_t *row, quint8 letter)
{
    const int index = letterKeyIndex(letter);
    // The row needs an entry for each of the 16 key letters, in key order: "n" takes entry 4 and
    // "N" entry 12.
    return index < 0 ? QString() : QString(QChar(row[index]));
}

QString damagedMessage(const QString &documentname)
{
    return Labels::text("importdamaged",
                        "The file \"^1\" is damaged: its data ends inside a record, and no title could be read.",
                        {documentname});
}

QString cutShortMessage(const QString &documentname)
{
    return QStringLiteral("The file \"") + documentname
        + QStringLiteral("\" is damaged: its data ends inside a record. The titles before it were "
                         "read; the last one may be incomplete.");
}

} // namespace BinaryImport
