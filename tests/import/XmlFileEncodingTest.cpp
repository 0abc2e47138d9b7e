// An XML file names its own encoding: a byte order mark, the two-byte form
// of its first characters or its declaration, whatever encoding is chosen;
// a file that names none is UTF-8 where its bytes are, and the chosen one
// serves it where they are not. Every XML reader follows it, read whole or
// a piece at a time.
#include "ConverterHarness.h"

#include "DescriptorLimit.h"
#include "OutsideTools.h"
#include "TestBytes.h"
#include "export/XmlLintOracle.h"
#include "import/ImportFormats.h"
#include "import/ImportReading.h"
#include "import/PiecewiseInput.h"
#include "platform/Files.h"
#include "platform/InputLimits.h"
#include "platform/TextEncoding.h"
#include "platform/XmlEncoding.h"

#include <gtest/gtest.h>

namespace {

TextEncoding named(const char *name)
{
    return TextEncoding::named(QString::fromLatin1(name));
}

QByteArray utf16(const QString &text, bool little)
{
    return TextEncoding::named(little ? QStringLiteral("UTF-16LE") : QStringLiteral("UTF-16BE")).encode(text);
}

QByteArray utf32(const QString &text, bool little)
{
    QByteArray bytes;
    for (const char32_t c : text.toUcs4())
        for (int i = 0; i < 4; ++i)
            bytes.append(char((c >> (8 * (little ? i : 3 - i))) & 0xFF));
    return bytes;
}

} // namespace

TEST(XmlFileEncoding, TheFileStartNamesTheEncodingWhateverIsChosen)
{
    using Passed = ImportReading::Start::Passed;
    struct Case {
        const char *why;
        QByteArray head;
        const char *chosen;
        const char *encoding; // the encoding the start names or leaves chosen; null: none
        bool declared;
        qsizetype skip;
        bool swapped;
        Passed passed = Passed::No; // why the declared name, passedName, is not read
        const char *passedName = "";
    };
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>";
    const QByteArray declaration = "<?xml version='1.0' encoding = 'windows-1252' standalone='yes'?>";
    const auto declaring = [](const char *name) {
        return QByteArray("<?xml version=\"1.0\" encoding=\"") + name + "\"?><a>caf\xC3\xA9</a>";
    };
    const Case cases[] = {
        {"a declared encoding", latin1, "UTF-8", "ISO Latin1", true, 0, false},
        {"over any chosen one", latin1, "Mac Roman", "ISO Latin1", true, 0, false},
        {"in single quotes, blanks round the sign", declaration, "UTF-8", "Windows Latin1", true, 0, false},
        {"in capitals", "<?XML VERSION=\"1.0\" encoding=\"utf-8\"?>", "Mac Roman", "UTF-8", true, 0, false},
        {"after blanks", "  \n<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Mac Roman", "UTF-8", true, 0, false},
        {"none declared", "<?xml version=\"1.0\"?><a/>", "Mac Roman", "Mac Roman", false, 0, false},
        {"no declaration", "<a encoding=\"UTF-8\"/>", "Windows Latin1", "Windows Latin1", false, 0, false},
        {"a name after the declaration",
         "<?xml version=\"1.0\"?><!-- encoding=\"ISO-8859-1\" -->", "UTF-8", "UTF-8", false, 0, false},
        {"a declaration beyond 80 characters", QByteArray(80, ' ') + latin1, "UTF-8", "UTF-8", false, 0, false},
        // Common spellings of the names the program knows.
        {"Latin-1", declaring("Latin-1"), "Mac Roman", "ISO Latin1", true, 0, false},
        {"x-mac-roman", declaring("x-mac-roman"), "UTF-8", "Mac Roman", true, 0, false},
        {"cp-1252", declaring("cp-1252"), "UTF-8", "Windows Latin1", true, 0, false},
        {"UTF_8", declaring("UTF_8"), "Mac Roman", "UTF-8", true, 0, false},
        // A mark names the encoding; a declaration of another is told.
        {"a mark before the declaration", TestBytes::bytes({0xEF, 0xBB, 0xBF}) + latin1, "Mac Roman", "UTF-8", false,
         3, false, Passed::Marked, "ISO-8859-1"},
        {"a mark before its own encoding's declaration", TestBytes::bytes({0xEF, 0xBB, 0xBF}) + declaring("utf-8"),
         "Mac Roman", "UTF-8", false, 3, false},
        {"a mark of UTF-16", TestBytes::bytes({0xFF, 0xFE}) + utf16(QString::fromLatin1(latin1), true), "UTF-8",
         "UTF-16", false, 2, true, Passed::Marked, "ISO-8859-1"},
        {"a mark of UTF-16 and its declaration",
         TestBytes::bytes({0xFE, 0xFF}) + utf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"), false),
         "UTF-8", "UTF-16", false, 2, false},
        {"a mark of UTF-32, little-endian",
         TestBytes::bytes({0xFF, 0xFE, 0, 0}) + utf32(QStringLiteral("<?xml version=\"1.0\"?>"), true),
         "UTF-8", "UTF-32LE", true, 4, false},
        {"a mark of UTF-32, big-endian",
         TestBytes::bytes({0, 0, 0xFE, 0xFF}) + utf32(QStringLiteral("<?xml version=\"1.0\"?>"), false),
         "UTF-8", "UTF-32BE", true, 4, false},
        {"UTF-16 without a mark, big-endian", utf16(QString::fromLatin1(latin1), false), "Mac Roman", "UTF-16", true,
         0, false},
        {"UTF-16 without a mark, little-endian", utf16(QString::fromLatin1(latin1), true), "Mac Roman", "UTF-16", true,
         0, true},
        // A one-byte file cannot be in an encoding that writes its
        // declaration otherwise, whatever it says: told, the chosen one reads it.
        {"UTF-16 declared in one-byte form", declaring("UTF-16"), "Windows Latin1", "Windows Latin1", false, 0, false,
         Passed::NotItsBytes, "UTF-16"},
        {"UTF-32 declared in one-byte form", declaring("UTF-32"), "UTF-8", "UTF-8", false, 0, false,
         Passed::NotItsBytes, "UTF-32"},
        {"EBCDIC declared in one-byte form", declaring("EBCDIC-US"), "UTF-8", "UTF-8", false, 0, false,
         Passed::NotItsBytes, "EBCDIC-US"},
        {"an encoding only the system knows", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>", "UTF-8", "US-ASCII", true,
         0, false},
        {"an encoding nobody knows", "<?xml version=\"1.0\" encoding=\"x-no-such-code\"?>", "UTF-8", "UTF-8", false, 0,
         false, Passed::Unreadable, "x-no-such-code"},
        // An XML file is never read as RTF.
        {"RTF's start", "{\\rtf1 <?xml version=\"1.0\"?>}", "UTF-8", "UTF-8", false, 0, false},
    };
    for (const Case &c : cases) {
        const ImportReading::Start start = ImportReading::xmlStartOf(c.head, named(c.chosen));
        EXPECT_EQ(start.encoding, named(c.encoding)) << c.why << ": " << start.encoding.name().toStdString();
        EXPECT_EQ(start.declared, c.declared) << c.why;
        EXPECT_EQ(start.skip, c.skip) << c.why;
        EXPECT_EQ(start.swapped, c.swapped) << c.why;
        EXPECT_EQ(start.passed, c.passed) << c.why;
        EXPECT_EQ(start.passedName, QString::fromLatin1(c.passedName)) << c.why;
        EXPECT_FALSE(start.rtf) << c.why;
        // A file that names no encoding, and no other, is read as its bytes say.
        EXPECT_EQ(start.undeclared, !c.declared && c.skip == 0 && c.passed == Passed::No) << c.why;
    }
    // A declaration whose encoding is no name names one, which its readers refuse.
    EXPECT_FALSE(ImportReading::xmlStartOf("<?xml version=\"1.0\" encoding=\"ISO 8859-1\"?>", named("UTF-8")).undeclared);
}

// Whether a file that names no encoding is UTF-8, which decides how it is
// read (EveryXmlReaderFollowsTheDeclaration): UTF-8 is every byte's, a
// sequence cut between pieces included; one fault, or a sequence
// unfinished at the end, is enough to make it none.
TEST(XmlFileEncoding, AFileIsUtf8ByEveryByte)
{
    const auto pieces = [](const QList<QByteArray> &all) {
        return ImportReading::isUtf8([&all, at = qsizetype(0)]() mutable {
            return at < all.size() ? QByteArrayView(all[at++]) : QByteArrayView();
        });
    };
    EXPECT_TRUE(pieces({"<a>D\xC3", "\xA9" "but \xE6\x97", "\xA5\xE6\x9C\xAC</a>"}));
    EXPECT_TRUE(pieces({}));
    EXPECT_FALSE(pieces({"<a>D\xE9", "but</a>"}));
    EXPECT_FALSE(pieces({"<a>D\xC3\xA9" "but</a>", "\xE6\x97"}));
    EXPECT_FALSE(pieces({"\xC3", "A"}));
    EXPECT_TRUE(ImportReading::isUtf8(QByteArray(200000, 'a') + "\xC3\xA9"));
    EXPECT_FALSE(ImportReading::isUtf8(QByteArray(200000, 'a') + "\xE9"));
}

namespace {

// A one-byte XML file that declares `name`, its element's text the bytes.
QByteArray declaring(const QString &name, const QByteArray &text)
{
    return "<?xml version=\"1.0\" encoding=\"" + name.toLatin1() + "\"?><a>" + text + "</a>";
}

// The element's text of such a file as the import reads it: the encoding
// its start names decoding it; none when the declaration is not followed.
std::optional<QString> readText(const QByteArray &file, const TextEncoding &chosen)
{
    const ImportReading::Start start = ImportReading::xmlStartOf(file, chosen);
    if (start.passed != ImportReading::Start::Passed::No)
        return std::nullopt;
    const QString text = start.encoding.decode(ImportReading::ReadUnicode(file, start).bytes);
    const qsizetype from = text.indexOf(QStringLiteral("<a>")) + 3;
    return text.mid(from, text.lastIndexOf(QStringLiteral("</a>")) - from);
}

// What libxml2 reads as the element's text; none when it refuses the file.
std::optional<QString> libxml2Text(const QByteArray &file)
{
    const XmlLintOracle::Answer answer =
        XmlLintOracle::run({QStringLiteral("--nonet"), QStringLiteral("--xpath"), QStringLiteral("string(/a)")}, file);
    if (!answer.errors.isEmpty())
        return std::nullopt;
    return answer.output.endsWith(u'\n') ? answer.output.chopped(1) : answer.output;
}

} // namespace

// A declared name is read as the encoding it names, as libxml2 reads it:
// Shift_JIS is not code page 932 (its wave dash, double bar, minus, cent,
// pound and not sign are not the full-width forms), whichever spelling.
// But since Japanese tools write code page 932 under that name, Shift_JIS
// reads the rows it leaves undefined that code page 932 fills as code page
// 932 reads them, which libxml2 refuses, and ASCII as ASCII, where libxml2
// reads a yen sign and an overline.
// A spelling of a name of the program's own that libxml2 lacks reads as
// that encoding; one that names an encoding read here as the nearest one is
// not followed.
TEST(XmlFileEncoding, ADeclaredNameReadsAsLibxml2ReadsIt)
{
    const QByteArray jis = TestBytes::bytes({0x81, 0x60, 0x81, 0x61, 0x81, 0x7C, 0x81, 0x91, 0x81, 0x92, 0x81, 0xCA});
    const char *const shiftJis = "\u301C\u2016\u2212\u00A2\u00A3\u00AC";
    const char *const cp932 = "\uFF5E\u2225\uFF0D\uFFE0\uFFE1\uFFE2";
    // Code page 932's rows 0x87, 0xED-0xEE and 0xFA-0xFC, among JIS X 0208's
    // characters: "第①話 テスト Ⅱ ㈱㍾ 纊＂ⅰ黑".
    const QByteArray windowsRows = TestBytes::bytes({0x91, 0xE6, 0x87, 0x40, 0x98, 0x62, 0x20, 0x83, 0x65, 0x83,
                                                     0x58, 0x83, 0x67, 0x20, 0x87, 0x55, 0x20, 0x87, 0x8A, 0x87,
                                                     0x8D, 0x20, 0xED, 0x40, 0xEE, 0xFC, 0xFA, 0x40, 0xFC, 0x4B});
    const char *const windowsRowsRead = "\u7B2C\u2460\u8A71 \u30C6\u30B9\u30C8 \u2161 \u3231\u337E "
                                        "\u7E8A\uFF02\u2170\u9ED1";
    const QByteArray latin = TestBytes::bytes({0x80, 0xA4, 0xC0, 0xDB, 0xE0});
    enum Libxml2 { Same, Refuses, Otherwise };
    const struct {
        const char *name;
        QByteArray text;
        const char *read;   // UTF-8; null: the declaration is not followed
        Libxml2 libxml2;
    } cases[] = {
        {"Shift_JIS", jis, shiftJis, Same},
        {"Shift-JIS", jis, shiftJis, Same},
        {"shift_jis", jis, shiftJis, Same},
        {"SJIS", jis, shiftJis, Same},
        {"MS_Kanji", jis, shiftJis, Same},
        {"csShiftJIS", jis, shiftJis, Same},
        {"Shift_JIS", windowsRows, windowsRowsRead, Refuses},
        {"Shift-JIS", windowsRows, windowsRowsRead, Refuses},
        {"SJIS", windowsRows, windowsRowsRead, Refuses},
        {"windows-31j", windowsRows, windowsRowsRead, Same},
        {"Shift_JIS", "C:\\~", "C:\\~", Otherwise},
        {"windows-31j", jis, cp932, Same},
        {"cp932", jis, cp932, Same},
        {"MS932", jis, cp932, Same},
        {"Windows-932", jis, cp932, Same},
        {"EUC-JP", TestBytes::bytes({0xA4, 0xA2, 0xB0, 0xA1, 0xA1, 0xC1}), "\u3042\u4E9C\u301C", Same},
        {"ISO-2022-JP", "\x1B$B$\"\x1B(B", "\u3042", Same},
        {"ISO-8859-1", latin, "\u0080\u00A4\u00C0\u00DB\u00E0", Same},
        {"latin1", latin, "\u0080\u00A4\u00C0\u00DB\u00E0", Same},
        {"Latin-1", latin, "\u0080\u00A4\u00C0\u00DB\u00E0", Same},
        {"ISO-8859-2", latin, "\u0080\u00A4\u0154\u0170\u0155", Same},
        {"ISO_8859-5", latin, "\u0080\u0404\u0420\u043B\u0440", Same},
        {"ISO-8859-7", latin, "\u0080\u20AC\u0390\u03AB\u03B0", Same},
        {"ISO-8859-15", latin, "\u0080\u20AC\u00C0\u00DB\u00E0", Same},
        {"iso8859-15", latin, "\u0080\u20AC\u00C0\u00DB\u00E0", Same},
        {"windows-1250", latin, "\u20AC\u00A4\u0154\u0170\u0155", Same},
        {"windows-1251", latin, "\u0402\u00A4\u0410\u042B\u0430", Same},
        {"windows-1252", latin, "\u20AC\u00A4\u00C0\u00DB\u00E0", Same},
        {"cp-1252", latin, "\u20AC\u00A4\u00C0\u00DB\u00E0", Same},
        {"windows-1253", latin, "\u20AC\u00A4\u0390\u03AB\u03B0", Same},
        {"windows-1255", TestBytes::bytes({0x80, 0xE0, 0xF9}), "\u20AC\u05D0\u05E9", Same},
        {"macintosh", latin, "\u00C4\u00A7\u00BF\u20AC\u2021", Same},
        {"mac", latin, "\u00C4\u00A7\u00BF\u20AC\u2021", Same},
        {"x-mac-roman", latin, "\u00C4\u00A7\u00BF\u20AC\u2021", Same},
        {"MacRoman", latin, "\u00C4\u00A7\u00BF\u20AC\u2021", Same},
        {"x-mac-cyrillic", latin, "\u0410\u00A7\u0458\u045F\u0430", Same},
        {"Big5", TestBytes::bytes({0xA4, 0x40}), "\u4E00", Same},
        {"GBK", TestBytes::bytes({0xB0, 0xA1}), "\u554A", Same},
        {"GB2312", TestBytes::bytes({0xB0, 0xA1}), "\u554A", Same},
        {"UTF-8", "caf\xC3\xA9", "caf\u00E9", Same},
        {"utf8", "caf\xC3\xA9", "caf\u00E9", Same},
        {"UTF_8", "caf\xC3\xA9", "caf\u00E9", Same},
        // The program's own names of one word, which libxml2 lacks.
        {"WindowsLatin1", latin, "\u20AC\u00A4\u00C0\u00DB\u00E0", Refuses},
        {"MacCentralEurRoman", latin, "\u00C4\u00A7\u0146\u0158\u0157", Refuses},
        // Encodings this system reads as the nearest one it has.
        {"MacJapanese", jis, nullptr, Refuses},
        {"x-mac-korean", TestBytes::bytes({0xB0, 0xA1}), nullptr, Refuses},
        {"MacChineseTraditional", TestBytes::bytes({0xA4, 0x40}), nullptr, Refuses},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = declaring(QString::fromLatin1(c.name), c.text);
        const std::optional<QString> read = readText(file, TextEncoding::macRoman());
        EXPECT_EQ(read, c.read ? std::optional<QString>(QString::fromUtf8(c.read)) : std::nullopt);
        if (!OutsideTools::installed(QStringLiteral("xmllint")))
            continue;
        const std::optional<QString> libxml2 = libxml2Text(file);
        EXPECT_EQ(libxml2.has_value(), c.libxml2 != Refuses);
        if (c.read && libxml2) {
            EXPECT_EQ(*libxml2 == QString::fromUtf8(c.read), c.libxml2 == Same) << libxml2->toStdString();
        }
    }
}

namespace {

// The spellings of a name that a file may declare: as it stands, with the
// other separator, without separators, in capitals.
QStringList spellingsOf(const QString &name)
{
    QStringList spellings{name, QString(name).replace(u'-', u'_'), QString(name).replace(u'_', u'-'),
                          QString(name).remove(u'-').remove(u'_')};
    spellings.removeDuplicates();
    return spellings;
}

// The bytes of every character of one or two bytes the encoding reads,
// each on a line of its own, that libxml2 can hold in a document.
QByteArray everyCharacter(const TextEncoding &encoding)
{
    const auto character = [&encoding](const QByteArray &bytes) {
        const QString text = encoding.decode(bytes);
        return !text.isEmpty() && encoding.encode(text) == bytes
            && std::all_of(text.begin(), text.end(), [](QChar c) {
                   return c >= u' ' && c != QChar::ReplacementCharacter && !c.isNonCharacter() && !c.isSurrogate();
               });
    };
    QByteArray all;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        if (character(TestBytes::bytes({lead}))) {
            all += char(lead) + QByteArray("\n");
            continue;
        }
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (const QByteArray bytes = TestBytes::bytes({lead, trail}); character(bytes))
                all += bytes + '\n';
        }
    }
    all.chop(1);
    return all;
}

// The lines of two readings of those bytes that differ, a few of them.
QString differences(const QString &ours, const QString &theirs)
{
    const QStringList a = ours.split(u'\n');
    const QStringList b = theirs.split(u'\n');
    QStringList told;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) && told.size() < 5; ++i) {
        if (a.value(i) != b.value(i))
            told << a.value(i) + QStringLiteral(" / ") + b.value(i);
    }
    return told.join(QStringLiteral(", "));
}

} // namespace

// Every name the program knows, and its other spellings, reads a file as
// libxml2 reads it, character for character. libxml2 reads a name through
// the system's converter of that name where there is one; one that the
// system lacks it reads through other tables, if at all, whose forms of the
// same encoding differ in places (Mac Roman's increment sign, the wave dash
// of ICU's EUC-JP): such a name must read as the encoding it spells, as
// libxml2 reads that encoding's own name.
TEST(XmlFileEncoding, EveryNameTheProgramKnowsReadsAsLibxml2ReadsIt)
{
    SKIP_WITHOUT("xmllint");
    QStringList checked;
    for (const QString &known : TextEncoding::spellings()) {
        if (known.contains(u' '))
            continue; // no name a declaration can give
        for (const QString &name : spellingsOf(known)) {
            const TextEncoding encoding = XmlEncoding::declared(name);
            if (encoding.isNull() || !XmlEncoding::writesDeclarationAsAscii(encoding))
                continue; // not followed: told, and the chosen encoding reads
            const bool systemKnows = TestBytes::iconvBytes("UTF-8", name.toLatin1().constData(), "a").has_value();
            const QString asLibxml2Has = systemKnows ? name : QString::fromLatin1(encoding.iconvName());
            if (asLibxml2Has.isEmpty())
                continue; // a table of the program's own, which the name spells
            QByteArray text = everyCharacter(encoding);
            if (encoding == TextEncoding::ofSystem(QStringLiteral("Shift_JIS"))) {
                // Code page 932's rows, which libxml2 refuses in
                // Shift_JIS, read as libxml2 reads code page 932.
                QByteArray windowsRows;
                QByteArray rest;
                for (const QByteArray &code : text.split('\n')) {
                    const auto lead = uchar(code[0]);
                    (lead == 0x87 || lead == 0xED || lead == 0xEE || lead >= 0xFA ? windowsRows : rest) += code + '\n';
                }
                EXPECT_EQ(encoding.decode(windowsRows), libxml2Text(declaring(QStringLiteral("windows-31j"), windowsRows)));
                EXPECT_FALSE(libxml2Text(declaring(name, windowsRows)).has_value()) << name.toStdString();
                text = rest;
            }
            const std::optional<QString> libxml2 = libxml2Text(declaring(asLibxml2Has, text));
            if (!libxml2) {
                // libxml2 refuses bytes of the encoding read, so it reads another.
                EXPECT_FALSE(systemKnows) << name.toStdString() << " read as " << encoding.name().toStdString();
                continue;
            }
            const QString ours = encoding.decode(text);
            EXPECT_EQ(ours, *libxml2) << name.toStdString() << " read as " << encoding.name().toStdString()
                                      << ", libxml2 reading " << asLibxml2Has.toStdString() << ": "
                                      << differences(ours, *libxml2).toStdString();
            checked << name;
        }
    }
    // The names of the Windows, DOS and ISO code pages at least.
    EXPECT_GT(checked.size(), 100) << checked.join(u' ').toStdString();
}

namespace {

// A file of each XML format with one title whose text (or, in BDN, picture
// name) is "Début", its declaration's encoding given.
struct XmlFormat {
    const char *label;
    const char *before; // up to the accented word
    const char *after;
};

const XmlFormat xmlFormats[] = {
    {"DLP Cinema",
     "<DCSubtitle Version=\"1.0\"><Subtitle SpotNumber=\"1\" TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\"><Text>",
     "</Text></Subtitle></DCSubtitle>"},
    {"Digital Cinema Distribution Master Subtitle",
     "<SubtitleReel><SubtitleList><Subtitle SpotNumber=\"1\" TimeIn=\"00:00:01:00\" TimeOut=\"00:00:02:00\"><Text>",
     "</Text></Subtitle></SubtitleList></SubtitleReel>"},
    {"Blue Ray BDN", "<BDN><Events><Event InTC=\"00:00:01:00\" OutTC=\"00:00:02:00\"><Graphic>",
     ".png</Graphic></Event></Events></BDN>"},
    {"FinalCutPro Text Effect XML",
     "<xmeml><sequence><timecode><string>00:00:00:00</string></timecode><media><video><track>"
     "<generatoritem><start>25</start><end>50</end><effect><effectid>Text</effectid>"
     "<parameter><parameterid>str</parameterid><value>",
     "</value></parameter></effect></generatoritem></track></video></media></sequence></xmeml>"},
};

QByteArray xmlFile(const XmlFormat &format, const QByteArray &declaration, const TextEncoding &encoding,
                   const QString &word = QStringLiteral("D\u00E9but"))
{
    return declaration + encoding.encode(QString::fromLatin1(format.before) + word + QString::fromLatin1(format.after));
}

} // namespace

// A declaration or byte order mark names the encoding whatever is chosen;
// a file that names none is UTF-8 where its bytes are, as XML reads it, and
// else read in the chosen encoding, which is told.
TEST(XmlFileEncoding, EveryXmlReaderFollowsTheDeclaration)
{
    const QString latin = QStringLiteral("D\u00E9but");
    const QString japanese = QStringLiteral("D\u00E9but \u65E5\u672C");
    const QString notUtf8 = QStringLiteral("The file \"film.xml\" declares no text encoding and is not UTF-8: it is read "
                                           "in the chosen encoding \"%1\".");
    const QByteArray longStart = "<?xml version=\"1.0\"?>\n<!-- " + QByteArray(200 * 1024, 'x') + " -->\n";
    struct Case {
        const char *why;
        QByteArray start; // before the body
        const char *written; // the encoding of the bytes
        const char *chosen;
        const QString &word;
        QString told;
    };
    const Case cases[] = {
        {"Latin-1 declared, UTF-8 chosen", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "ISO Latin1", "UTF-8",
         latin, {}},
        {"UTF-8 declared, Mac Roman chosen", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "UTF-8", "Mac Roman",
         japanese, {}},
        {"a mark, none declared, Mac Roman chosen", "\xEF\xBB\xBF<?xml version=\"1.0\"?>", "UTF-8", "Mac Roman",
         japanese, {}},
        {"none declared, UTF-8, Mac Roman chosen", "<?xml version=\"1.0\"?>", "UTF-8", "Mac Roman", japanese, {}},
        {"none declared, UTF-8 and CR LF, Windows Latin1 chosen", "<?xml version=\"1.0\"?>\r\n", "UTF-8",
         "Windows Latin1", japanese, {}},
        {"none declared, UTF-8, UTF-16 chosen", "<?xml version=\"1.0\" standalone=\"yes\"?>\n", "UTF-8", "UTF-16",
         japanese, {}},
        {"none declared, UTF-8, UTF-8 chosen", "<?xml version=\"1.0\"?>", "UTF-8", "UTF-8", japanese, {}},
        {"none declared, Windows Latin1, chosen", "<?xml version=\"1.0\"?>", "Windows Latin1", "Windows Latin1",
         latin, notUtf8.arg(QLatin1String("Windows Latin1"))},
        {"none declared, Mac Roman and LF, chosen", "<?xml version=\"1.0\"?>\n", "Mac Roman", "Mac Roman", latin,
         notUtf8.arg(QLatin1String("Mac Roman"))},
        // UTF-8 or not by all the bytes, not the first ones, read whole or a piece at a time.
        {"none declared, UTF-8 after 200 KiB, Mac Roman chosen", longStart, "UTF-8", "Mac Roman", japanese, {}},
        {"none declared, Mac Roman after 200 KiB, chosen", longStart, "Mac Roman", "Mac Roman", latin,
         notUtf8.arg(QLatin1String("Mac Roman"))},
    };
    for (const XmlFormat &format : xmlFormats) {
        for (const Case &c : cases) {
            for (const bool once : {false, true}) {
                SCOPED_TRACE(std::string(format.label) + ", " + c.why + (once ? ", converted once" : ""));
                ImportSession session;
                session.setConvertOnce(once);
                const ImportStatus status = ConverterHarness::importBytes(
                    session, QString::fromLatin1(format.label), QString::fromLatin1(c.chosen), QStringLiteral("film.xml"),
                    xmlFile(format, c.start, named(c.written), c.word));
                EXPECT_EQ(status.outcome, ImportOutcome::Converted);
                EXPECT_EQ(status.messages, c.told.isEmpty() ? QStringList() : QStringList{c.told});
                EXPECT_TRUE(session.titlelist().contains(c.word)) << session.titlelist().toStdString();
                // The choice stays for the files that name none; a mark chooses its row.
                EXPECT_EQ(session.encoding(), c.start.startsWith("\xEF\xBB\xBF") ? QStringLiteral("UTF-8")
                                                                                 : QString::fromLatin1(c.chosen));
            }
        }
    }
    // UTF-8 chosen for bytes that are not: the bytes replaced are told, and
    // choosing another encoding reads them.
    for (const XmlFormat &format : xmlFormats) {
        SCOPED_TRACE(format.label);
        ImportSession session;
        const QByteArray file = xmlFile(format, "<?xml version=\"1.0\"?>", TextEncoding::isoLatin1());
        ImportStatus status = ConverterHarness::importBytes(session, QString::fromLatin1(format.label),
                                                            QStringLiteral("UTF-8"), QStringLiteral("film.xml"), file);
        EXPECT_EQ(status.messages, QStringList{QStringLiteral("film.xml: 1 byte of this file is not valid in the text "
                                                              "encoding \u201cUTF-8\u201d and was replaced; choose "
                                                              "another encoding to read it.")});
        EXPECT_TRUE(session.titlelist().contains(QStringLiteral("D\uFFFDbut"))) << session.titlelist().toStdString();
        status = ConverterHarness::importBytes(session, QString::fromLatin1(format.label), QStringLiteral("ISO Latin1"),
                                               QStringLiteral("film.xml"), file);
        EXPECT_EQ(status.messages, QStringList{notUtf8.arg(QLatin1String("ISO Latin1"))});
        EXPECT_TRUE(session.titlelist().contains(latin)) << session.titlelist().toStdString();
    }
}

namespace {

// The text of an input read to its end in the encoding its start tells.
QString readWhole(PiecewiseInput &input)
{
    input.decodeIn(input.start().encoding);
    QString text;
    for (QString piece = input.next(); !piece.isEmpty(); piece = input.next())
        text += piece;
    return text;
}

} // namespace

// A file that names no encoding, read a piece at a time, is read to its
// end to tell whether it is UTF-8 and then read on through the one
// descriptor it was opened with; one that cannot be opened fails the import
// with the reason. Only the reading runs short of descriptors: the
// sanitizers' runtime checks objects through descriptors of its own.
TEST(XmlFileEncoding, AFileThatNamesNoEncodingIsOpenedOnce)
{
    // Longer than the first piece read, so that the reading holds the file open.
    const QByteArray start = "<?xml version=\"1.0\"?>\n<!-- " + QByteArray(200 * 1024, 'x') + " -->\n";
    {
        const ConverterHarness::TempFile file(QStringLiteral("film.xml"), start + "<a>D\xC3\xA9" "but</a>");
        // The converters' modules loaded first, which takes descriptors.
        EXPECT_TRUE(ImportReading::isUtf8(QByteArrayView("D\xC3\xA9" "but")));
        const DescriptorLimit one(1);
        ASSERT_TRUE(one.set());
        const PiecewiseInput input(file.ref(), 1 << 20, TextEncoding::macRoman(), true);
        EXPECT_TRUE(input.result().ok());
        EXPECT_EQ(input.start().encoding, TextEncoding::utf8());
    }
    for (const XmlFormat &format : xmlFormats) {
        // A converter's file is read whole.
        if (!ImportFormats::find(QString::fromLatin1(format.label))->reader)
            continue;
        SCOPED_TRACE(format.label);
        ImportSession session;
        session.setConvertOnce(true);
        ASSERT_TRUE(session.setFormat(QString::fromLatin1(format.label)));
        ASSERT_TRUE(session.setEncoding(QStringLiteral("Mac Roman")));
        const ConverterHarness::TempFile file(QStringLiteral("film.xml"), xmlFile(format, start, TextEncoding::utf8()));
        ImportStatus status;
        {
            const DescriptorLimit none(0);
            ASSERT_TRUE(none.set());
            status = session.importFile(file.ref());
        }
        EXPECT_EQ(status.outcome, ImportOutcome::Failed);
        EXPECT_EQ(status.messages, QStringList{QStringLiteral("The file \"film.xml\" could not be read as \"%1\": %2.")
                                                   .arg(QLatin1String(format.label), Files::systemReason(EMFILE))});
        // With descriptors to spare the same file reads.
        status = session.importFile(file.ref());
        EXPECT_EQ(status.outcome, ImportOutcome::Converted);
        EXPECT_EQ(status.messages, QStringList());
        EXPECT_TRUE(session.titlelist().contains(QStringLiteral("D\u00E9but"))) << session.titlelist().toStdString();
    }
}


// The file told UTF-8 or not is the file read: one whose path names
// another file once it is opened, or once that is told, is read as opened.
TEST(XmlFileEncoding, AFileReplacedWhileItIsReadIsReadAsOpened)
{
    // Longer than a piece, so that the reading goes on in the file.
    const QByteArray start = "<?xml version=\"1.0\"?>\n<!-- " + QByteArray(200 * 1024, 'x') + " -->\n<a>";
    const QString word = QStringLiteral("D\u00E9but");
    const QByteArray utf8 = start + TextEncoding::utf8().encode(word) + "</a>";
    const QByteArray latin1 = start + TextEncoding::isoLatin1().encode(word) + "</a>";
    const struct {
        const char *why;
        const QByteArray &opened;
        const QByteArray &after;
        const char *read; // the encoding told
    } cases[] = {
        {"UTF-8 replaced by Latin-1", utf8, latin1, "UTF-8"},
        {"Latin-1 replaced by UTF-8", latin1, utf8, "ISO Latin1"},
    };
    for (const auto &c : cases) {
        for (const bool beforeTold : {true, false}) {
            SCOPED_TRACE(std::string(c.why) + (beforeTold ? ", before it is told" : ", once it is told"));
            const ConverterHarness::TempFile file(QStringLiteral("film.xml"), c.opened);
            auto opened = std::make_unique<Files::PieceReader>(file.ref(), InputLimits::maxImportBytes);
            if (beforeTold) {
                ASSERT_TRUE(Files::save(file.ref(), c.after));
            }
            PiecewiseInput input(std::move(opened), TextEncoding::isoLatin1(), true);
            if (!beforeTold) {
                ASSERT_TRUE(Files::save(file.ref(), c.after));
            }
            ASSERT_TRUE(input.result().ok());
            EXPECT_EQ(input.start().encoding, named(c.read));
            EXPECT_TRUE(readWhole(input) == QString::fromLatin1(start) + word + QStringLiteral("</a>"));
            EXPECT_TRUE(input.result().ok());
        }
    }
}

// Where the read to the end that tells UTF-8 fails, the encoding cannot be
// told, and the input fails, never reads it in the chosen encoding.
TEST(XmlFileEncoding, AFileThatNamesNoEncodingAndCannotBeReadToItsEndFails)
{
    const QByteArray bytes = "<?xml version=\"1.0\"?>\n<!-- " + QByteArray(200 * 1024, 'x') + " -->\n<a/>";
    const ConverterHarness::TempFile file(QStringLiteral("film.xml"), bytes);
    auto opened = std::make_unique<Files::PieceReader>(file.ref(), bytes.size());
    // It grows past the limit while it is read.
    QFile grown(file.ref().path());
    ASSERT_TRUE(grown.open(QIODevice::Append));
    ASSERT_EQ(grown.write("<!-- more -->"), 13);
    grown.close();
    const PiecewiseInput input(std::move(opened), TextEncoding::macRoman(), true);
    EXPECT_EQ(input.result().problem, Files::ReadResult::Problem::TooLarge);
}

// Shift_JIS is read as Shift_JIS by every XML reader, as libxml2 reads it,
// with code page 932's rows where Shift_JIS has none, and code page 932 as
// itself, read whole or a piece at a time.
TEST(XmlFileEncoding, EveryXmlReaderReadsShiftJisAsItself)
{
    const QString shiftJis = QStringLiteral("\u301C\u2016\u2212\u00A2\u00A3\u00AC");
    const QString cp932 = QStringLiteral("\uFF5E\u2225\uFF0D\uFFE0\uFFE1\uFFE2");
    const QString windowsRows = QStringLiteral("\u7B2C\u2460\u8A71 \u30C6\u30B9\u30C8 \u2161 \u3231 C:\\~");
    const struct {
        const char *declared;
        const QString &word;
        bool once;
    } cases[] = {{"Shift_JIS", shiftJis, false}, {"Shift-JIS", shiftJis, true},   {"windows-31j", cp932, false},
                 {"Shift_JIS", windowsRows, false}, {"Shift_JIS", windowsRows, true}, {"SJIS", windowsRows, true}};
    for (const XmlFormat &format : xmlFormats) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(format.label) + ", " + c.declared + (c.once ? ", converted once" : ""));
            ImportSession session;
            session.setConvertOnce(c.once);
            const TextEncoding declared = TextEncoding::ofSystem(QString::fromLatin1(c.declared));
            const ImportStatus status = ConverterHarness::importBytes(
                session, QString::fromLatin1(format.label), QStringLiteral("UTF-8"), QStringLiteral("film.xml"),
                xmlFile(format, QByteArray("<?xml version=\"1.0\" encoding=\"") + c.declared + "\"?>", declared, c.word));
            EXPECT_EQ(status.outcome, ImportOutcome::Converted);
            EXPECT_EQ(status.messages, QStringList());
            EXPECT_TRUE(session.titlelist().contains(c.word)) << session.titlelist().toStdString();
        }
    }
}

// The bytes the file's own encoding cannot read are told in its name, with
// no advice to choose another encoding, which the file's start overrides.
TEST(XmlFileEncoding, BytesTheDeclaredEncodingCannotReadAreToldInItsName)
{
    const struct {
        const char *why;
        QByteArray start;
        QByteArray body; // the accented word's place
        QString told;
    } cases[] = {
        {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "D\xE9" "but",
         QStringLiteral("film.xml: 1 byte of this file is not valid in the text encoding \u201cUTF-8\u201d that the file "
                        "names and was replaced.")},
        {"a mark of UTF-8", "\xEF\xBB\xBF<?xml version=\"1.0\"?>", "D\xE9\xE9" "but",
         QStringLiteral("film.xml: 2 bytes of this file are not valid in the text encoding \u201cUTF-8\u201d that the "
                        "file names and were replaced.")},
        // The user's own characters of code page 932, which Shift_JIS lacks.
        {"Shift_JIS declared", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>", "\x87\x40\xF0\x40",
         QStringLiteral("film.xml: 1 byte of this file is not valid in the text encoding \u201cShift_JIS\u201d that the "
                        "file names and was replaced.")},
    };
    for (const XmlFormat &format : xmlFormats) {
        for (const auto &c : cases) {
            for (const bool once : {false, true}) {
                SCOPED_TRACE(std::string(format.label) + ", " + c.why + (once ? ", converted once" : ""));
                ImportSession session;
                session.setConvertOnce(once);
                const ImportStatus status = ConverterHarness::importBytes(
                    session, QString::fromLatin1(format.label), QStringLiteral("Windows Latin1"),
                    QStringLiteral("film.xml"), c.start + format.before + c.body + format.after);
                EXPECT_EQ(status.outcome, ImportOutcome::Converted);
                EXPECT_EQ(status.messages, QStringList{c.told});
            }
        }
    }
}

// A declaration that cannot be followed leaves the file to the chosen
// encoding, and the import says which it read and why; a file that names
// no encoding it can read still reads.
TEST(XmlFileEncoding, ADeclarationThatCannotBeFollowedIsToldAndTheChosenEncodingReads)
{
    const struct {
        const char *declared;
        const char *why;
    } cases[] = {
        {"x-no-such-code", "which cannot be read on this system"},
        {"MacJapanese", "which cannot be read on this system"},
        {"UTF-32", "in which its declaration cannot stand as it is written"},
        {"EBCDIC-US", "in which its declaration cannot stand as it is written"},
        {"UTF-16", "in which its declaration cannot stand as it is written"},
    };
    for (const XmlFormat &format : xmlFormats) {
        for (const auto &c : cases) {
            // The message names the encoding that read the file, whichever is chosen.
            for (const char *chosen : {"UTF-8", "Windows Latin1", "Mac Roman"}) {
                SCOPED_TRACE(std::string(format.label) + ", " + c.declared + ", " + chosen);
                ImportSession session;
                // As a job reads it: converted once, a piece at a time.
                session.setConvertOnce(std::string_view(chosen) == "Mac Roman");
                const ImportStatus status = ConverterHarness::importBytes(
                    session, QString::fromLatin1(format.label), QString::fromLatin1(chosen), QStringLiteral("film.xml"),
                    xmlFile(format, QByteArray("<?xml version=\"1.0\" encoding=\"") + c.declared + "\"?>",
                            named(chosen)));
                EXPECT_EQ(status.outcome, ImportOutcome::Converted);
                EXPECT_EQ(status.messages, QStringList{QStringLiteral("The file \"film.xml\" declares the text encoding "
                                                                      "\"%1\", %2: it is read in the chosen encoding "
                                                                      "\"%3\".")
                                                           .arg(QLatin1String(c.declared), QLatin1String(c.why),
                                                                QLatin1String(chosen))});
                EXPECT_TRUE(session.titlelist().contains(QStringLiteral("D\u00E9but"))) << session.titlelist().toStdString();
            }
        }
        // A byte order mark is followed, and a declaration of another encoding told.
        ImportSession session;
        const ImportStatus status = ConverterHarness::importBytes(
            session, QString::fromLatin1(format.label), QStringLiteral("Mac Roman"), QStringLiteral("film.xml"),
            "\xEF\xBB\xBF" + xmlFile(format, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", TextEncoding::utf8()));
        EXPECT_EQ(status.outcome, ImportOutcome::Converted) << format.label;
        EXPECT_EQ(status.messages, QStringList{QStringLiteral("The file \"film.xml\" begins with the byte order mark of "
                                                              "\"UTF-8\" and declares the text encoding \"ISO-8859-1\": "
                                                              "it is read in \"UTF-8\", as its mark says.")})
            << format.label;
        EXPECT_TRUE(session.titlelist().contains(QStringLiteral("D\u00E9but"))) << format.label;
    }
}

// A declaration whose encoding is no name ("ISO_8859-1:1987", one with
// blanks) makes no XML document: every XML reader refuses the file and says
// why, as libxml2 does.
TEST(XmlFileEncoding, EveryXmlReaderRefusesAnEncodingThatIsNoName)
{
    for (const XmlFormat &format : xmlFormats) {
        for (const char *declared : {"ISO_8859-1:1987", "ISO 8859-1", " UTF-8", "", "8859-1"}) {
            SCOPED_TRACE(std::string(format.label) + ", " + declared);
            ImportSession session;
            const ImportStatus status = ConverterHarness::importBytes(
                session, QString::fromLatin1(format.label), QStringLiteral("UTF-8"), QStringLiteral("film.xml"),
                xmlFile(format, QByteArray("<?xml version=\"1.0\" encoding=\"") + declared + "\"?>", TextEncoding::utf8()));
            // The cinema and BDN readers fail the run; the converter gives no title.
            EXPECT_TRUE(status.outcome == ImportOutcome::Failed || session.titlelist().isEmpty())
                << session.titlelist().toStdString();
            EXPECT_FALSE(session.titlelist().contains(QStringLiteral("D\u00E9but")));
            ASSERT_EQ(status.messages.size(), 1);
            EXPECT_TRUE(status.messages[0].contains(QStringLiteral("not well-formed XML")))
                << status.messages[0].toStdString();
            EXPECT_TRUE(status.messages[0].contains(QStringLiteral("%1 is an invalid encoding name.").arg(QLatin1String(declared))))
                << status.messages[0].toStdString();
            if (OutsideTools::installed(QStringLiteral("xmllint")))
                EXPECT_NE(XmlLintOracle::problems(declaring(QString::fromLatin1(declared), "a")), QString());
        }
    }
}
