#include "platform/TextEncoding.h"

#include "platform/MacEncodingTables.h"
#include "platform/ShiftJisTable.h"

#include <QByteArrayView>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <iconv.h>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The iconv encodings whose every character stands for bytes of its own (no
// shift states, no letter held back for a mark that may follow) and whose
// ASCII is ASCII: a text's bytes are those of its characters one after the
// other. UTF-8, the single-byte code pages but the Arabic DOS one (its
// percent sign is not ASCII's) and the Vietnamese one (it composes), and
// the double-byte Chinese and Korean ones.
bool encodesCharacterByCharacter(const QByteArray &iconvName)
{
    static const QSet<QByteArray> names = {
        "UTF-8",       "ISO-8859-1",  "ISO-8859-2",  "ISO-8859-3",  "ISO-8859-4",       "ISO-8859-5",
        "ISO-8859-6",  "ISO-8859-7",  "ISO-8859-8",  "ISO-8859-9",  "ISO-8859-10",      "ISO-8859-13",
        "ISO-8859-14", "ISO-8859-15", "CP1250",      "CP1251",      "CP1252",           "CP1253",
        "CP1254",      "CP1255",      "CP1256",      "CP1257",      "CP874",            "IBM850",
        "IBM852",      "IBM857",      "IBM860",      "IBM862",      "IBM863",           "IBM865",
        "IBM866",      "MACINTOSH",   "MAC-CYRILLIC", "MAC-CENTRALEUROPE", "CP936",     "CP949",
        "CP950",       "EUC-CN",      "BIG5",
    };
    return names.contains(iconvName);
}

} // namespace

struct TextEncoding::Entry {
    Entry(const QString &name, const QByteArray &iconvName, const SingleByteTable *table, bool shiftJis = false)
        : name(name), iconvName(iconvName), table(table), shiftJis(shiftJis),
          byCharacter(encodesCharacterByCharacter(iconvName))
    {
    }
    QString name;
    QByteArray iconvName;
    // A single-byte encoding of its own: its table and the byte of each text.
    const SingleByteTable *table = nullptr;
    // Shift_JIS with code page 932's rows and ASCII (ShiftJisTable).
    bool shiftJis = false;
    // Encoded a character at a time (encodesCharacterByCharacter).
    bool byCharacter = false;
    // Made on the first encoding: most runs never encode into most tables.
    const QHash<QString, uchar> &bytesOfTable() const;

private:
    mutable std::once_flag bytesMade_;
    mutable QHash<QString, uchar> bytesOfTable_;
};

namespace {

// The encodings every part of the program may ask for by name. Later
// subsystems register their own lists with TextEncoding::registerEncoding.
// A row without an iconv name uses its table; one with neither is known but
// unavailable. A nearest row's names stand for an encoding that the row
// reads as the nearest one here (TextEncoding::namesNearest).
struct BuiltIn {
    const char *name;
    const char *iconvName;
    std::initializer_list<const char *> aliases;
    const SingleByteTable *table = nullptr;
    bool nearest = false;
};

const BuiltIn builtIns[] = {
    {"UTF-8", "UTF-8", {"UTF8", "Unicode RTF"}},
    // Without a byte order mark, plain UTF-16 is big-endian.
    {"UTF-16", "UTF-16BE", {"UTF16"}},
    {"UTF-16BE", "UTF-16BE", {}},
    {"UTF-16LE", "UTF-16LE", {}},
    {"MacRoman", "MACINTOSH", {"Mac Roman", "Mac OS Roman", "macintosh"}},
    {"Windows Latin1", "CP1252", {"Windows-1252", "cp1252", "WindowsLatin1"}},
    {"ISO Latin1", "ISO-8859-1", {"ISO-8859-1", "Latin1", "ISOLatin1"}},
    {"DOS Latin1", "IBM850", {"cp850", "IBM850", "DOSLatin1"}},
    // The code pages RTF documents name.
    {"Windows-1250", "CP1250", {"cp1250"}},
    {"Windows-1251", "CP1251", {"cp1251"}},
    {"Windows-1253", "CP1253", {"cp1253"}},
    {"Windows-1254", "CP1254", {"cp1254"}},
    {"Windows-1255", "CP1255", {"cp1255"}},
    {"Windows-1256", "CP1256", {"cp1256"}},
    {"Windows-1257", "CP1257", {"cp1257"}},
    {"Windows-1258", "CP1258", {"cp1258"}},
    {"IBM860", "IBM860", {"cp860"}},
    {"IBM862", "IBM862", {"cp862"}},
    {"IBM863", "IBM863", {"cp863"}},
    {"IBM864", "IBM864", {"cp864"}},
    {"IBM865", "IBM865", {"cp865"}},
    {"IBM866", "IBM866", {"cp866"}},
    {"CP874", "CP874", {"Windows-874"}},
    {"CP932", "CP932", {"Windows-932"}},
    // Shift_JIS itself lacks the Windows additions and reads 0x8160 as a
    // wave dash, not a full-width tilde: the code page stands in for it.
    {"CP932", "CP932", {"Shift-JIS"}, nullptr, true},
    {"CP936", "CP936", {"GBK", "Windows-936", "DOS Chinese Simplified"}},
    {"CP949", "CP949", {"Windows-949"}},
    {"CP950", "CP950", {"Big5", "Windows-950", "DOS Chinese Traditional"}},
    {"CP1361", "CP1361", {"Johab"}},
    // The export names of the Mac Chinese encodings, at their nearest code
    // pages: GB 2312 in EUC-CN form and Big5 without the Windows additions.
    {"Mac Chinese Simplified", "EUC-CN", {}, nullptr, true},
    {"Mac Chinese Simplified", "EUC-CN", {"GB2312", "EUC-CN"}},
    {"Mac Chinese Traditional", "BIG5", {}, nullptr, true},

    // The import menu's names: aliases of the rows above, then encodings of
    // their own. The Mac CJK encodings read as their nearest code pages.
    {"CP932", "CP932", {"DOS Japanese"}},
    {"CP932", "CP932", {"Mac Japanese"}, nullptr, true},
    {"CP949", "CP949", {"DOS Korean"}},
    {"CP949", "CP949", {"Mac Korean"}, nullptr, true},
    {"CP874", "CP874", {"DOS Thai"}},
    {"Windows-1250", "CP1250", {"Windows Latin2"}},
    {"Windows-1251", "CP1251", {"Windows Cyrillic"}},
    {"Windows-1253", "CP1253", {"Windows Greek"}},
    {"Windows-1254", "CP1254", {"Windows Latin5"}},
    {"Windows-1255", "CP1255", {"Windows Hebrew"}},
    {"Windows-1256", "CP1256", {"Windows Arabic"}},
    {"Windows-1258", "CP1258", {"Windows Vietnamese"}},
    {"CP1361", "CP1361", {"Windows KoreanJohab"}},
    {"DOS Latin2", "IBM852", {"cp852", "IBM852"}},
    {"DOS Turkish", "IBM857", {"cp857", "IBM857"}},
    {"ISO Latin2", "ISO-8859-2", {"ISO-8859-2"}},
    {"ISO Latin3", "ISO-8859-3", {"ISO-8859-3"}},
    {"ISO Latin4", "ISO-8859-4", {"ISO-8859-4"}},
    {"ISO Latin5", "ISO-8859-9", {"ISO-8859-9"}},
    {"ISO Latin6", "ISO-8859-10", {"ISO-8859-10"}},
    {"ISO Latin7", "ISO-8859-13", {"ISO-8859-13"}},
    {"ISO Latin8", "ISO-8859-14", {"ISO-8859-14"}},
    {"ISO Latin9", "ISO-8859-15", {"ISO-8859-15"}},
    {"ISO LatinArabic", "ISO-8859-6", {"ISO-8859-6"}},
    {"ISO LatinCyrillic", "ISO-8859-5", {"ISO-8859-5"}},
    {"ISO LatinGreek", "ISO-8859-7", {"ISO-8859-7"}},
    {"ISO LatinHebrew", "ISO-8859-8", {"ISO-8859-8"}},
    {"Mac Central European Roman", "MAC-CENTRALEUROPE", {"MacCentralEurRoman"}},
    {"Mac Cyrillic", "MAC-CYRILLIC", {"MacCyrillic"}},
    {"Mac Arabic", "", {"MacArabic"}, &MacEncodingTables::macArabic},
    {"Mac Greek", "", {"MacGreek"}, &MacEncodingTables::macGreek},
    {"Mac Hebrew", "", {"MacHebrew"}, &MacEncodingTables::macHebrew},
    {"Mac Romanian", "", {"MacRomanian"}, &MacEncodingTables::macRomanian},
    {"Mac Thai", "", {"MacThai"}, &MacEncodingTables::macThai},
    {"Mac Turkish", "", {"MacTurkish"}, &MacEncodingTables::macTurkish},
    {"Mac Tamil", "", {}},
    {"Mac Telugu", "", {}},
    {"Mac Tibetan", "", {}},
    {"Mac Vietnamese", "", {}},
};

// A name as namedLoosely compares it: its letters and digits, case folded,
// without an "x-" in front.
QString looseName(const QString &name)
{
    QString loose;
    const QStringView spelled = name.startsWith(QLatin1String("x-"), Qt::CaseInsensitive) ? QStringView(name).sliced(2)
                                                                                          : QStringView(name);
    for (const QChar c : spelled)
        if (c.isLetterOrNumber())
            loose += c;
    return loose.toCaseFolded();
}

class Registry {
public:
    Registry()
    {
        for (const BuiltIn &b : builtIns) {
            QStringList aliases;
            for (const char *a : b.aliases)
                aliases << QString::fromLatin1(a);
            add(QString::fromLatin1(b.name), b.iconvName, aliases, b.table, b.nearest);
        }
        // The system's Shift_JIS, by each of glibc's names for it, is read
        // with code page 932's rows where Shift_JIS has none, ASCII as ASCII.
        systemEntries_.emplace_back(QStringLiteral("Shift_JIS"), QByteArray(), nullptr, true);
        for (const char *name : {"SJIS", "Shift_JIS", "Shift-JIS", "MS_Kanji", "csShiftJIS"})
            bySystemName_.insert(QString::fromLatin1(name).toCaseFolded(), &systemEntries_.back());
    }

    const TextEncoding::Entry *add(const QString &name, const QByteArray &iconvName,
                                   const QStringList &aliases,
                                   const SingleByteTable *table = nullptr, bool nearest = false)
    {
        std::unique_lock lock(mutex_);
        const TextEncoding::Entry *entry = byName_.value(name.toCaseFolded());
        if (!entry) {
            entries_.emplace_back(name, iconvName, table);
            entry = &entries_.back();
        }
        const QStringList spellings = QStringList(name) << aliases;
        for (const QString &spelled : spellings) {
            const QString key = spelled.toCaseFolded();
            if (byName_.contains(key))
                continue;
            byName_.insert(key, entry);
            spellings_ << spelled;
            if (nearest)
                nearest_.insert(key);
            if (const QString loose = looseName(spelled); !loose.isEmpty() && !byLooseName_.contains(loose))
                byLooseName_.insert(loose, spelled);
        }
        return entry;
    }

    // An encoding of the system's converter of a name: registered under it
    // where no registered name has that spelling, else kept apart, one per
    // name ignoring case.
    const TextEncoding::Entry *system(const QString &name)
    {
        const QString key = name.toCaseFolded();
        const QByteArray iconvName = name.toLatin1().toUpper();
        {
            std::unique_lock lock(mutex_);
            if (const TextEncoding::Entry *known = bySystemName_.value(key))
                return known;
            if (const TextEncoding::Entry *registered = byName_.value(key); registered && registered->iconvName != iconvName) {
                systemEntries_.emplace_back(name, iconvName, nullptr);
                bySystemName_.insert(key, &systemEntries_.back());
                return &systemEntries_.back();
            }
        }
        return add(name, iconvName, {});
    }

    QString spelledLoosely(const QString &name) const
    {
        std::shared_lock lock(mutex_);
        if (byName_.contains(name.toCaseFolded()))
            return name;
        const QString key = looseName(name);
        return key.isEmpty() ? QString() : byLooseName_.value(key);
    }

    bool namesNearest(const QString &name) const
    {
        std::shared_lock lock(mutex_);
        return nearest_.contains(name.toCaseFolded());
    }

    const TextEncoding::Entry *find(const QString &name) const
    {
        std::shared_lock lock(mutex_);
        return byName_.value(name.toCaseFolded());
    }

    QStringList names() const
    {
        std::shared_lock lock(mutex_);
        QStringList result;
        for (const TextEncoding::Entry &e : entries_)
            result << e.name;
        return result;
    }

    QStringList spellings() const
    {
        std::shared_lock lock(mutex_);
        return spellings_;
    }

private:
    mutable std::shared_mutex mutex_;
    std::deque<TextEncoding::Entry> entries_; // stable addresses
    std::deque<TextEncoding::Entry> systemEntries_;
    QHash<QString, const TextEncoding::Entry *> byName_;
    QHash<QString, const TextEncoding::Entry *> bySystemName_;
    QHash<QString, QString> byLooseName_; // the first registered spelling of each loose name
    QSet<QString> nearest_;
    QStringList spellings_; // in registration order
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

// The table inverted; the first byte of a text wins.
const QHash<QString, uchar> &TextEncoding::Entry::bytesOfTable() const
{
    std::call_once(bytesMade_, [this] {
        for (int i = 0; table && i < 128; ++i) {
            const QString text = table->high[i] ? QString::fromUtf16(table->high[i]) : QString();
            if (!text.isEmpty() && !bytesOfTable_.contains(text))
                bytesOfTable_.insert(text, uchar(0x80 + i));
        }
    });
    return bytesOfTable_;
}

namespace {

const QByteArray &ucs4Name()
{
    static const QByteArray name = QSysInfo::ByteOrder == QSysInfo::LittleEndian
        ? QByteArrayLiteral("UTF-32LE") : QByteArrayLiteral("UTF-32BE");
    return name;
}

// Whether the process may open no file now. iconv loads a converter of a
// module from files, and says it lacks the pair when it cannot open them.
bool noDescriptorLeft()
{
    const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (probe >= 0) {
        ::close(probe);
        return false;
    }
    return errno == EMFILE || errno == ENFILE;
}

// iconv descriptors kept per thread, so that no two threads share one.
class Converters {
public:
    ~Converters()
    {
        for (auto &[key, cd] : open_)
            iconv_close(cd);
    }

    // A descriptor in its initial shift state; (iconv_t)-1 with errno set
    // when iconv lacks the pair (EINVAL, kept) or could not open it now (no
    // descriptor or memory left, asked again next time).
    iconv_t get(const QByteArray &to, const QByteArray &from)
    {
        auto key = std::make_pair(to, from);
        auto it = open_.find(key);
        if (it == open_.end()) {
            const iconv_t opened = iconv_open(to.constData(), from.constData());
            const int error = opened == iconv_t(-1) && errno == EINVAL && noDescriptorLeft() ? EMFILE : errno;
            if (opened == iconv_t(-1) && error != EINVAL) {
                errno = error;
                return opened;
            }
            it = open_.emplace(key, opened).first;
        }
        if (it->second == iconv_t(-1)) {
            errno = EINVAL;
            return it->second;
        }
        iconv(it->second, nullptr, nullptr, nullptr, nullptr);
        return it->second;
    }

private:
    std::map<std::pair<QByteArray, QByteArray>, iconv_t> open_;
};

iconv_t converter(const QByteArray &to, const QByteArray &from)
{
    thread_local Converters converters;
    return converters.get(to, from);
}

// What a fault becomes: the bytes written in its place and how many input
// bytes they stand for.
struct Substitute {
    QByteArrayView bytes;
    size_t skip;
    bool hold = false; // the rest is not converted now: the next piece finishes it
};

// Runs iconv over the input. On a fault, `onFault` gets the error, the
// input at the fault and what is left of it, and says what to write instead.
// The output is made room for once and grows only by doubling, so that a
// fault costs what its substitute takes, however much input is left. Input
// that is not the last keeps the descriptor's state for the next; the last
// flushes it. Gives how many bytes a held substitute left unconverted.
template <typename OnFault>
size_t convert(iconv_t cd, const char *data, size_t size, std::vector<char> &out, OnFault onFault, bool last = true)
{
    char *in = const_cast<char *>(data);
    size_t inLeft = size;
    size_t used = out.size();
    out.resize(used + 64 + inLeft * 4);
    const auto makeRoom = [&out, &used](size_t needed) {
        if (out.size() - used < needed)
            out.resize(std::max(out.size() * 2, used + needed) + 64);
    };
    while (inLeft > 0) {
        char *o = out.data() + used;
        size_t oLeft = out.size() - used;
        const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        used = size_t(o - out.data());
        if (r != size_t(-1))
            break;
        const int error = errno;
        if (error == E2BIG) {
            makeRoom(out.size() - used + 1);
            continue;
        }
        const Substitute substitute = onFault(error, static_cast<const char *>(in), inLeft);
        if (substitute.hold)
            break;
        // A fault may be dropped: an empty substitute has no bytes to copy.
        if (!substitute.bytes.isEmpty()) {
            makeRoom(size_t(substitute.bytes.size()));
            std::memcpy(out.data() + used, substitute.bytes.data(), size_t(substitute.bytes.size()));
            used += size_t(substitute.bytes.size());
        }
        const size_t skip = std::min(inLeft, substitute.skip);
        in += skip;
        inLeft -= skip;
    }
    // Flush what a stateful decoder still holds (CP1258 keeps a base letter
    // back in case a combining mark follows).
    for (; last;) {
        makeRoom(64);
        char *o = out.data() + used;
        size_t oLeft = out.size() - used;
        const size_t r = iconv(cd, nullptr, nullptr, &o, &oLeft);
        used = size_t(o - out.data());
        if (r != size_t(-1) || errno != E2BIG)
            break;
        makeRoom(out.size() - used + 1);
    }
    out.resize(used);
    return inLeft;
}

QString fromUcs4(const std::vector<char> &bytes)
{
    // Qt makes room for a surrogate pair per character; a long text gives
    // back what it does not use.
    QString text = QString::fromUcs4(reinterpret_cast<const char32_t *>(bytes.data()), qsizetype(bytes.size() / 4));
    text.squeeze();
    return text;
}

// U+FFFD as the decoder's output holds it.
QByteArrayView ucs4Replacement()
{
    static const char32_t replacement = QChar::ReplacementCharacter;
    return QByteArrayView(reinterpret_cast<const char *>(&replacement), sizeof replacement);
}

// The code points through iconv, each it cannot encode as question.
QByteArray iconvEncode(iconv_t cd, const QByteArray &question, const char32_t *ucs4, qsizetype count,
                       QList<char32_t> *unencodable)
{
    std::vector<char> out;
    convert(cd, reinterpret_cast<const char *>(ucs4), size_t(count) * 4, out,
            [&question, unencodable](int, const char *at, size_t) {
                if (unencodable) {
                    char32_t c;
                    std::memcpy(&c, at, sizeof c);
                    unencodable->append(c);
                }
                return Substitute{question, 4};
            });
    return QByteArray(out.data(), qsizetype(out.size()));
}

// Text in an encoding of encodesCharacterByCharacter: ASCII as it is, every
// other character's bytes asked of iconv once per text. A half of a
// surrogate pair without its other half is U+FFFD, as QString::toUcs4 has it.
QByteArray encodeByCharacter(const QByteArray &iconvName, const QByteArray &question, const QString &text,
                             QList<char32_t> *unencodable)
{
    struct Coded {
        QByteArray bytes;
        bool uncoded;
    };
    QHash<char32_t, Coded> known;
    // No character takes more than three bytes a unit of the text (four for
    // a surrogate pair in UTF-8).
    QByteArray out(text.size() * 3, Qt::Uninitialized);
    char *to = out.data();
    const QChar *chars = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = chars[i].unicode();
        if (u < 0x80) {
            *to++ = char(u);
            continue;
        }
        char32_t c = u;
        if (QChar::isHighSurrogate(u) && i + 1 < n && chars[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(u, chars[++i].unicode());
        else if (QChar::isSurrogate(u))
            c = QChar::ReplacementCharacter;
        auto it = known.constFind(c);
        if (it == known.constEnd()) {
            QList<char32_t> lacking;
            QByteArray bytes = iconvEncode(converter(iconvName, ucs4Name()), question, &c, 1, &lacking);
            it = known.insert(c, {std::move(bytes), !lacking.isEmpty()});
        }
        std::memcpy(to, it->bytes.constData(), size_t(it->bytes.size()));
        to += it->bytes.size();
        if (it->uncoded && unencodable)
            unencodable->append(c);
    }
    out.truncate(to - out.constData());
    return out;
}

QString decodeTable(const SingleByteTable &table, QByteArrayView bytes, qsizetype &replaced)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = uchar(c);
        if (b < 0x80) {
            text.append(QChar(b));
        } else if (table.high[b - 0x80]) {
            text.append(QStringView(table.high[b - 0x80]));
        } else {
            text.append(QChar(QChar::ReplacementCharacter));
            ++replaced;
        }
    }
    return text;
}

// A letter with its mark is one entry of some tables: the longer text is
// tried first.
QByteArray encodeTable(const QHash<QString, uchar> &bytesOf, const QString &text,
                       QList<char32_t> *unencodable)
{
    QByteArray bytes;
    const QList<uint> cps = text.toUcs4();
    for (qsizetype i = 0; i < cps.size(); ++i) {
        if (cps[i] < 0x80) {
            bytes.append(char(cps[i]));
            continue;
        }
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t *>(&cps[i]), 1);
        if (i + 1 < cps.size()) {
            const auto two = bytesOf.constFind(
                QString::fromUcs4(reinterpret_cast<const char32_t *>(&cps[i]), 2));
            if (two != bytesOf.constEnd()) {
                bytes.append(char(*two));
                ++i;
                continue;
            }
        }
        const auto found = bytesOf.constFind(one);
        if (found != bytesOf.constEnd()) {
            bytes.append(char(*found));
        } else {
            bytes.append('?');
            if (unencodable)
                unencodable->append(char32_t(cps[i]));
        }
    }
    return bytes;
}

// Where UTF-8 bytes can be cut so that what comes later cannot change the
// text of what stands before: before the start of a sequence that has not
// all its bytes yet, else at the end. Only the last few bytes are looked at.
qsizetype wholeSequencesEnd(QByteArrayView bytes)
{
    constexpr qsizetype longest = 4;
    const qsizetype size = bytes.size();
    for (qsizetype at = size - 1; at >= 0 && at >= size - longest; --at) {
        const auto b = uchar(bytes[at]);
        if ((b & 0xC0) == 0x80)
            continue;
        const qsizetype length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return size - at < length ? at : size;
    }
    // Only continuation bytes at the end, which no sequence can take.
    return size;
}

} // namespace

TextEncoding TextEncoding::named(const QString &name)
{
    return TextEncoding(registry().find(name));
}

QString TextEncoding::spelledLoosely(const QString &name)
{
    return registry().spelledLoosely(name);
}

bool TextEncoding::namesNearest(const QString &name)
{
    return registry().namesNearest(name);
}

TextEncoding TextEncoding::ofSystem(const QString &name)
{
    const iconv_t probe = iconv_open(ucs4Name().constData(), name.toLatin1().constData());
    if (probe == iconv_t(-1))
        return {};
    iconv_close(probe);
    return TextEncoding(registry().system(name));
}

TextEncoding TextEncoding::registerEncoding(const QString &name, const QByteArray &iconvName,
                                            const QStringList &aliases)
{
    return TextEncoding(registry().add(name, iconvName, aliases));
}

QStringList TextEncoding::names()
{
    return registry().names();
}

QStringList TextEncoding::spellings()
{
    return registry().spellings();
}

TextEncoding TextEncoding::utf8() { return named(QStringLiteral("UTF-8")); }
TextEncoding TextEncoding::utf16BE() { return named(QStringLiteral("UTF-16BE")); }
TextEncoding TextEncoding::utf16LE() { return named(QStringLiteral("UTF-16LE")); }
TextEncoding TextEncoding::macRoman() { return named(QStringLiteral("MacRoman")); }
TextEncoding TextEncoding::windowsLatin1() { return named(QStringLiteral("Windows Latin1")); }
TextEncoding TextEncoding::isoLatin1() { return named(QStringLiteral("ISO Latin1")); }
TextEncoding TextEncoding::dosLatin1() { return named(QStringLiteral("DOS Latin1")); }

QString TextEncoding::name() const
{
    return entry_ ? entry_->name : QString();
}

QByteArray TextEncoding::iconvName() const
{
    return entry_ ? entry_->iconvName : QByteArray();
}

bool TextEncoding::isAvailable() const
{
    return entry_ && (entry_->table || !entry_->iconvName.isEmpty() || (entry_->shiftJis && ShiftJisTable::isAvailable()));
}

bool TextEncoding::isUtf16() const
{
    return entry_ && entry_->iconvName.startsWith("UTF-16");
}

QString TextEncoding::decode(const QByteArray &bytes, qsizetype *replacedBytes) const
{
    Decoder whole(*this);
    QString text = whole.finish(bytes);
    if (replacedBytes)
        *replacedBytes = whole.replacedBytes();
    return text;
}

QByteArray TextEncoding::toUtf8(QByteArray bytes, qsizetype *replacedBytes) const
{
    if (entry_ && !entry_->table && entry_->iconvName == "UTF-8" && isAvailable()) {
        const qsizetype mark = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        if (QByteArrayView(bytes).sliced(mark).isValidUtf8()) {
            if (replacedBytes)
                *replacedBytes = 0;
            return std::move(bytes.remove(0, mark));
        }
    }
    return decode(bytes, replacedBytes).toUtf8();
}

TextEncoding::Decoder TextEncoding::decoder() const
{
    return Decoder(*this);
}

TextEncoding::Decoder::Decoder(const TextEncoding &encoding) : entry_(encoding.entry_) {}

TextEncoding::Decoder::~Decoder()
{
    if (iconv_)
        iconv_close(static_cast<iconv_t>(iconv_));
}

TextEncoding::Decoder::Decoder(Decoder &&other) noexcept
    : entry_(other.entry_), begun_(other.begun_), utf8_(other.utf8_), unit_(other.unit_),
      iconv_(std::exchange(other.iconv_, nullptr)), noIconv_(other.noIconv_), held_(std::move(other.held_)),
      replaced_(other.replaced_)
{
}

QString TextEncoding::Decoder::decode(QByteArrayView bytes)
{
    return take(bytes, false);
}

QString TextEncoding::Decoder::finish(QByteArrayView bytes)
{
    return take(bytes, true);
}

// Chooses how the bytes are read from their start, once enough of them are
// there to see a byte order mark; false while they are not.
bool TextEncoding::Decoder::begin(QByteArrayView &bytes, bool last)
{
    const TextEncoding encoding(entry_);
    QByteArray from = entry_->iconvName;
    if (encoding.isUtf16()) {
        if (bytes.size() < 2 && !last)
            return false;
        // A mark of either order decides the order.
        if (bytes.startsWith("\xFE\xFF")) {
            from = "UTF-16BE";
            bytes = bytes.sliced(2);
        } else if (bytes.startsWith("\xFF\xFE")) {
            from = "UTF-16LE";
            bytes = bytes.sliced(2);
        }
        unit_ = 2;
    } else if (from == "UTF-8") {
        if (bytes.size() < 3 && !last)
            return false;
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3);
        utf8_ = true;
    }
    begun_ = true;
    const iconv_t cd = iconv_open(ucs4Name().constData(), from.constData());
    noIconv_ = cd == iconv_t(-1);
    iconv_ = noIconv_ ? nullptr : cd;
    return true;
}

QString TextEncoding::Decoder::take(QByteArrayView bytes, bool last)
{
    if (!entry_)
        return {};
    if (entry_->table)
        return decodeTable(*entry_->table, bytes, replaced_);
    const auto replacedAll = [this](QByteArrayView all) {
        replaced_ += all.size();
        return QString(all.size(), QChar(0xFFFD));
    };
    if (!TextEncoding(entry_).isAvailable())
        return replacedAll(bytes);
    // The bytes held from before go first; the piece is copied only then.
    QByteArray joined;
    if (!held_.isEmpty()) {
        joined = std::exchange(held_, QByteArray()).append(bytes);
        bytes = joined;
    }
    if (entry_->shiftJis)
        return ShiftJisTable::decode(bytes, last, held_, replaced_);
    if (!begun_ && !begin(bytes, last)) {
        held_ = bytes.toByteArray();
        return {};
    }
    if (noIconv_)
        return replacedAll(bytes);
    // Well-formed UTF-8, as most files are, gives the same text without
    // iconv's detour through UCS-4; only faulty bytes need its substitutes.
    if (utf8_) {
        const qsizetype end = last ? bytes.size() : wholeSequencesEnd(bytes);
        const QByteArrayView whole = bytes.first(end);
        if (whole.isValidUtf8()) {
            held_ = bytes.sliced(end).toByteArray();
            QString text = QString::fromUtf8(whole);
            text.squeeze();
            return text;
        }
    }
    // A fault in UTF-16 is a unit of two bytes; elsewhere one byte, after
    // which the next may begin a character. An unfinished character at the
    // end waits for the next piece; at the input's end it is one fault.
    std::vector<char> out;
    const size_t unit = unit_;
    const size_t left = convert(
        static_cast<iconv_t>(iconv_), bytes.data(), size_t(bytes.size()), out,
        [unit, last, this](int error, const char *, size_t rest) {
            if (error == EINVAL && !last)
                return Substitute{{}, 0, true};
            const size_t skip = error == EINVAL ? rest : std::min(unit, rest);
            replaced_ += qsizetype(skip);
            return Substitute{ucs4Replacement(), skip};
        },
        last);
    held_ = bytes.last(qsizetype(left)).toByteArray();
    return fromUcs4(out);
}

QByteArray TextEncoding::encode(const QString &text, Bom bom, QList<char32_t> *unencodable, int *failure) const
{
    if (failure)
        *failure = 0;
    if (!entry_)
        return QByteArray();
    QByteArray result;
    if (bom == Bom::Write) {
        if (entry_->iconvName == "UTF-8")
            result = "\xEF\xBB\xBF";
        else if (entry_->iconvName == "UTF-16BE")
            result = "\xFE\xFF";
        else if (entry_->iconvName == "UTF-16LE")
            result = "\xFF\xFE";
    }
    if (text.isEmpty())
        return result;
    if (entry_->table)
        return encodeTable(entry_->bytesOfTable(), text, unencodable);
    if (entry_->shiftJis)
        return ShiftJisTable::encode(text, unencodable);
    iconv_t cd = isAvailable() ? converter(entry_->iconvName, ucs4Name()) : iconv_t(-1);
    if (cd == iconv_t(-1) && failure && isAvailable() && errno != EINVAL) {
        *failure = errno;
        return {};
    }
    if (cd == iconv_t(-1)) {
        const QList<uint> ucs4 = text.toUcs4();
        if (unencodable)
            for (const uint c : ucs4)
                unencodable->append(char32_t(c));
        return result + QByteArray(ucs4.size(), '?');
    }
    const QByteArray question = entry_->iconvName.startsWith("UTF-16")
        ? (entry_->iconvName == "UTF-16LE" ? QByteArray("?\0", 2) : QByteArray("\0?", 2))
        : QByteArray("?");
    if (entry_->byCharacter)
        return result + encodeByCharacter(entry_->iconvName, question, text, unencodable);
    const QList<uint> ucs4 = text.toUcs4();
    result.append(iconvEncode(cd, question, reinterpret_cast<const char32_t *>(ucs4.constData()), ucs4.size(),
                              unencodable));
    return result;
}

bool TextEncoding::isIncomplete(const QByteArray &bytes) const
{
    if (!isAvailable() || entry_->table || bytes.isEmpty())
        return false;
    if (entry_->shiftJis)
        return ShiftJisTable::isIncomplete(bytes);
    iconv_t cd = converter(ucs4Name(), entry_->iconvName);
    if (cd == iconv_t(-1))
        return false;
    std::vector<char> out;
    bool unfinished = false;
    convert(cd, bytes.constData(), size_t(bytes.size()), out, [&unfinished](int error, const char *, size_t) {
        unfinished = error == EINVAL;
        return Substitute{{}, size_t(-1)};
    });
    return unfinished;
}
