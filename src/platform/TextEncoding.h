#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// A named text encoding and its conversions, backed by glibc iconv.
//
// Encodings are looked up by name, ignoring case, in one registry that maps
// the program's names (and aliases) onto iconv names, or onto tables of their
// own for the single-byte encodings iconv lacks. A few names are known but
// not available on this system (isAvailable() is false): they convert
// nothing, and readers refuse them with a message. Conversions never stop
// at the first fault: a byte that cannot be decoded becomes U+FFFD (an
// unfinished character at the end becomes one U+FFFD), and a character that
// the encoding cannot hold becomes "?"; everything after a fault is still
// converted. A fault in UTF-16 is its unit of two bytes.
//
// A default-constructed TextEncoding is the null encoding ("no encoding").
// Values are cheap to copy; the registry entries they refer to live for the
// whole program. All operations are thread-safe (iconv descriptors are kept
// per thread).
class TextEncoding {
public:
    enum class Bom { None, Write };

    TextEncoding() = default;

    // The registered encoding with this name or alias; null when unknown.
    static TextEncoding named(const QString &name);
    // The registered name or alias that this name is, or spells with other
    // capitals or separators, or with "x-" in front ("Latin-1", "UTF_8",
    // "cp-1252", "x-mac-roman"); "" when none does.
    static QString spelledLoosely(const QString &name);
    // Whether a registered name stands for an encoding that is read as the
    // nearest one here, not as itself ("Shift-JIS" and "Mac Japanese" as
    // code page 932): a file that declares it is not in the encoding read.
    static bool namesNearest(const QString &name);
    // The system's converter of this name, as the system reads the name,
    // whatever a registered name of that spelling means ("Shift-JIS" is
    // Shift_JIS); null when the system has none. Registered under the name
    // where no registered name has that spelling, else kept apart from the
    // registered names, one per name ignoring case. The system's Shift_JIS,
    // by any of its names, is one encoding, "Shift_JIS": JIS X 0208 at
    // Shift_JIS's codes, code page 932's rows where Shift_JIS has none, and
    // ASCII as ASCII (platform/ShiftJisTable).
    static TextEncoding ofSystem(const QString &name);
    // Adds an encoding (name and aliases) for an iconv name and returns it.
    // A name or alias that is already registered keeps its first meaning.
    static TextEncoding registerEncoding(const QString &name, const QByteArray &iconvName,
                                         const QStringList &aliases = {});
    // Every registered primary name, in registration order.
    static QStringList names();
    // Every registered name and alias, in registration order.
    static QStringList spellings();

    static TextEncoding utf8();
    static TextEncoding utf16BE();
    static TextEncoding utf16LE();
    static TextEncoding macRoman();
    static TextEncoding windowsLatin1();
    static TextEncoding isoLatin1();
    static TextEncoding dosLatin1();

    bool isNull() const { return entry_ == nullptr; }
    // False for the null encoding and for a known name this system cannot
    // convert (decode gives U+FFFD for every byte, encode "?" for every character).
    bool isAvailable() const;
    QString name() const;
    // Empty for a table-backed or unavailable encoding.
    QByteArray iconvName() const;
    bool isUtf16() const;

    // Bytes to text. A leading byte order mark of this encoding is dropped;
    // for UTF-16 a leading mark of either order decides the order. When
    // asked, replacedBytes gets how many bytes were not valid in this
    // encoding and became U+FFFD. Time and memory grow with the bytes only,
    // however many of them are faulty.
    QString decode(const QByteArray &bytes, qsizetype *replacedBytes = nullptr) const;
    // The same text as UTF-8, without its byte order mark: well-formed UTF-8
    // goes straight through, never widened to UTF-16 and narrowed back.
    QByteArray toUtf8(QByteArray bytes, qsizetype *replacedBytes = nullptr) const;
    // Text to bytes, with a byte order mark in front when asked (UTF-8 and
    // UTF-16 only; other encodings have none). Each character written as "?"
    // because the encoding cannot hold it is appended to unencodable. When
    // asked, failure gets the system's error number (EMFILE) where iconv
    // could not open the converter now, and nothing is converted: the bytes
    // are empty. Unasked, every character is then "?", as for an encoding
    // this system cannot convert.
    QByteArray encode(const QString &text, Bom bom = Bom::None,
                      QList<char32_t> *unencodable = nullptr, int *failure = nullptr) const;

    class Decoder;
    // A decoder of this encoding, for bytes that come a piece at a time.
    Decoder decoder() const;

    // True when `bytes` are the start of a character of this encoding that
    // needs more bytes (a lead byte of a double-byte code page, an unfinished
    // UTF-8 sequence).
    bool isIncomplete(const QByteArray &bytes) const;

    bool operator==(const TextEncoding &other) const { return entry_ == other.entry_; }
    bool operator!=(const TextEncoding &other) const { return entry_ != other.entry_; }

    struct Entry;

private:
    explicit TextEncoding(const Entry *entry) : entry_(entry) {}
    const Entry *entry_ = nullptr;
};

// Bytes to text a piece at a time, as decode gives the whole: the texts of
// the pieces, one after the other, are the text of all the bytes, and the
// replaced bytes counted are the same, wherever the pieces are cut. The
// bytes of a character that a piece leaves unfinished (and those a byte
// order mark may take at the start) are held until the next, so a piece's
// text never ends inside a character or a surrogate pair.
class TextEncoding::Decoder {
public:
    explicit Decoder(const TextEncoding &encoding);
    ~Decoder();
    Decoder(Decoder &&other) noexcept;
    Decoder &operator=(Decoder &&) = delete;
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;

    // The text of the next bytes, as far as it can be told yet.
    QString decode(QByteArrayView bytes);
    // The text of the last bytes and of those still held: the input's end.
    QString finish(QByteArrayView bytes = {});
    // The bytes that were not valid so far and became U+FFFD.
    qsizetype replacedBytes() const { return replaced_; }

private:
    QString take(QByteArrayView bytes, bool last);
    bool begin(QByteArrayView &bytes, bool last);

    const Entry *entry_;
    bool begun_ = false;
    bool utf8_ = false;
    size_t unit_ = 1;
    void *iconv_ = nullptr; // this decoder's own descriptor: its shift state lasts from piece to piece
    bool noIconv_ = false;  // iconv lacks the encoding: every byte is replaced
    QByteArray held_;
    qsizetype replaced_ = 0;
};
