/*
 * Settles from the first bytes of a file how it is to be read, and then prepares the bytes
 * accordingly. A Start carries the decision: startOf makes it from a byte order mark, the RTF
 * signature or the chosen encoding, and xmlStartOf also weighs the XML declaration. Where XML
 * names no encoding, undeclaredStart completes the Start with the result of a UTF-8 test.
 * ReadUnicode then applies it, cutting off the mark and swapping little-endian UTF-16.
 */
#include "import/ImportReading.h"

#include "platform/XmlEncoding.h"

#include <algorithm>

namespace ImportReading {

namespace {

// UTF-32 in one order, registered once it is met.
TextEncoding utf32(const char *order)
{
    const QString name = QString::fromLatin1(order);
    const TextEncoding known = TextEncoding::named(name);
    return known.isNull() ? TextEncoding::registerEncoding(name, order) : known;
}

// Whether two encodings read a declaration alike: one is the other, or
// both are UTF-16 or both UTF-32 in whatever order.
bool sameForm(const TextEncoding &a, const TextEncoding &b)
{
    const auto utf32Form = [](const TextEncoding &e) { return e.iconvName().startsWith("UTF-32"); };
    return a == b || (a.isUtf16() && b.isUtf16()) || (utf32Form(a) && utf32Form(b));
}

} // namespace

Start startOf(QByteArrayView head, const TextEncoding &chosen, bool rawBytes)
{
    if (rawBytes)
        return {};
    // Before UTF-16's: a UTF-32 mark in little-endian order begins as one.
    if (head.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return {.skip = 4, .encoding = utf32("UTF-32BE"), .declared = true};
    // The length 4 is spelled out because a view made from a bare literal ends at its first zero
    // byte: this mark would shrink to FF FE, and the one above to nothing, which every file begins
    // with.
    if (head.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)))
        return {.skip = 4, .encoding = utf32("UTF-32LE"), .declared = true};
    if (head.startsWith("\xFE\xFF"))
        return {.skip = 2, .encoding = TextEncoding::named(QStringLiteral("UTF-16")), .markFound = true};
    if (head.startsWith("\xFF\xFE"))
        return {.skip = 2, .swapped = true, .encoding = TextEncoding::named(QStringLiteral("UTF-16")), .markFound = true};
    if (head.startsWith("\xEF\xBB\xBF"))
        return {.skip = 3, .encoding = TextEncoding::utf8(), .markFound = true};
    // RTF is looked for only after the marks and only under a Unicode choice; its Start carries no
    // encoding. Under another choice the same bytes are read as plain text.
    if ((chosen == TextEncoding::utf8() || chosen.isUtf16()) && isRtf(head.first(std::min(head.size(), startBytes)).toByteArray()))
        return {.rtf = true};
    return {.encoding = chosen};
}

Start xmlStartOf(QByteArrayView head, const TextEncoding &chosen)
{
    // No encoding chosen for the marks: an XML file is never RTF. A mark
    // names the encoding whatever the declaration after it says.
    if (Start marked = startOf(head, TextEncoding(), false); marked.skip > 0) {
        // The head is cut, swapped and decoded just as the file will be, then narrowed to one byte
        // per character, the form in which declaredName searches.
        const QString text = marked.encoding.decode(ReadUnicode(head.toByteArray(), marked).bytes);
        const QString name = XmlEncoding::declaredName(text.toLatin1());
        // The mark wins either way; only a real contradiction is noted. After FF FE a declared
        // "UTF-16" passes silently, while "UTF-8" is kept in passedName.
        if (!name.isEmpty() && !sameForm(XmlEncoding::declared(name), marked.encoding)) {
            marked.passed = Start::Passed::Marked;
            marked.passedName = name;
        }
        return marked;
    }
    const XmlEncoding::Form form = XmlEncoding::formOf(head);
    // UTF-16 recognised without a mark: skip stays 0, as there is nothing to cut off.
    if (form != XmlEncoding::Form::Bytes) {
        return {.swapped = form == XmlEncoding::Form::Utf16LE, .encoding = TextEncoding::named(QStringLiteral("UTF-16")),
                .declared = true};
    }
    Start start{.encoding = chosen};
    const QString name = XmlEncoding::declaredName(head);
    if (name.isEmpty()) {
        // A declaration whose encoding is no name makes no XML, which its
        // readers refuse: that file declares one.
        start.undeclared = !XmlEncoding::declaredValue(head).has_value();
        // The head alone cannot settle an undeclared file, so the chosen encoding stands until
        // undeclaredStart replaces or confirms it.
        return start;
    }
    // The declaration was just read as single bytes, so a declared encoding is believed only if it
    // writes it that way. Otherwise the chosen encoding stays, and the name is kept with the
    // reason it was passed over.
    const TextEncoding declared = XmlEncoding::declared(name);
    if (declared.isNull())
        start.passed = Start::Passed::Unreadable;
    else if (XmlEncoding::writesDeclarationAsAscii(declared))
        return {.encoding = declared, .declared = true};
    else
        start.passed = Start::Passed::NotItsBytes;
    start.passedName = name;
    return start;
}

// UTF-8 bytes override the chosen encoding. Otherwise that choice stays, with a note unless it was
// UTF-8 itself.
Start undeclaredStart(Start start, bool utf8)
{
    if (utf8)
        return {.encoding = TextEncoding::utf8(), .declared = true, .undeclared = true};
    if (start.encoding != TextEncoding::utf8())
        start.passed = Start::Passed::NotUtf8;
    return start;
}

// One decoder runs through all pieces, so a character may be split between two. An empty piece
// means the end, and the first replaced byte stops the reading. The closing finish brings out a
// sequence cut off at the end; empty content counts as UTF-8.
bool isUtf8(const std::function<QByteArrayView()> &pieces)
{
    TextEncoding::Decoder utf8 = TextEncoding::utf8().decoder();
    for (QByteArrayView piece; utf8.replacedBytes() == 0 && !(piece = pieces()).isEmpty();)
        utf8.decode(piece);
    if (utf8.replacedBytes() == 0)
        utf8.finish();
    return utf8.replacedBytes() == 0;
}

bool isUtf8(QByteArrayView bytes)
{
    // A piece at a time, so that no text of the whole is made.
    qsizetype at = 0;
    // 100000 bytes come as 65536, 34464 and then 0, the empty piece that ends the loop.
    return isUtf8([&bytes, &at] {
        const QByteArrayView next = bytes.sliced(at, std::min(qsizetype(64 * 1024), bytes.size() - at));
        at += next.size();
        return next;
    });
}

Read ReadUnicode(const QByteArray &file, const TextEncoding &chosen, bool rawBytes)
{
    return ReadUnicode(file, startOf(file, chosen, rawBytes));
}

Read ReadUnicode(const QByteArray &file, const Start &start)
{
    const QByteArray rest = file.mid(start.skip);
    return {start.swapped ? SwapShort(rest) : rest, start.encoding, start.rtf, start.markFound};
}

// Bytes are exchanged in pairs; an odd last byte has no partner, and its place stays zero.
QByteArray SwapShort(const QByteArray &bytes)
{
    QByteArray swapped(bytes.size(), '\0');
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        swapped[i] = bytes[i + 1];
        swapped[i + 1] = bytes[i];
    }
    return swapped;
}

// Each line holds 64 bytes and ends in a carriage return, the last one too: 130 bytes give 133
// characters, just what is reserved.
QString binaryfilter(const QByteArray &bytes)
{
    QString view;
    view.reserve(bytes.size() + bytes.size() / 64 + 1);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = uchar(bytes[i]);
        view += (b < 32 || b > 126) ? QLatin1Char('.') : QLatin1Char(char(b));
        if (i % 64 == 63 || i + 1 == bytes.size())
            view += QLatin1Char('\r');
    }
    return view;
}

// The value latest is the last offset at which the signature may begin, so only latest + 5 bytes
// are lowered and searched, however long the file is.
qsizetype rtfStart(const QByteArray &bytes, qsizetype latest)
{
    static const QByteArray start = QByteArrayLiteral("{\\rtf");
    const qsizetype at = bytes.first(std::min(bytes.size(), latest + start.size())).toLower().indexOf(start);
    return at >= 0 && at <= latest ? at : -1;
}

bool isRtf(const QByteArray &bytes)
{
    return rtfStart(bytes) == 0;
}

} // namespace ImportReading
