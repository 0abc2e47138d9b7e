// An XML file names its own encoding: a byte order mark, the two-byte form
// of its first characters or its declaration, whatever encoding is chosen;
// the chosen one serves a file that names none. Every XML reader follows
// it, read whole or a piece at a time.
#include "ConverterHarness.h"

#include "TestBytes.h"
#include "import/ImportReading.h"
#include "platform/TextEncoding.h"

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
    }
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

QByteArray xmlFile(const XmlFormat &format, const QByteArray &declaration, const TextEncoding &encoding)
{
    return declaration + encoding.encode(QString::fromLatin1(format.before) + QStringLiteral("D\u00E9but")
                                         + QString::fromLatin1(format.after));
}

} // namespace

TEST(XmlFileEncoding, EveryXmlReaderFollowsTheDeclaration)
{
    struct Case {
        const char *why;
        const char *declaration;
        const char *written; // the encoding of the bytes
        const char *chosen;
    };
    const Case cases[] = {
        {"Latin-1 declared, UTF-8 chosen", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "ISO Latin1", "UTF-8"},
        {"UTF-8 declared, Mac Roman chosen", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "UTF-8", "Mac Roman"},
        {"none declared, the chosen one", "<?xml version=\"1.0\"?>", "Windows Latin1", "Windows Latin1"},
    };
    for (const XmlFormat &format : xmlFormats) {
        for (const Case &c : cases) {
            for (const bool once : {false, true}) {
                SCOPED_TRACE(std::string(format.label) + ", " + c.why + (once ? ", converted once" : ""));
                ImportSession session;
                session.setConvertOnce(once);
                const ImportStatus status = ConverterHarness::importBytes(
                    session, QString::fromLatin1(format.label), QString::fromLatin1(c.chosen), QStringLiteral("film.xml"),
                    xmlFile(format, c.declaration, named(c.written)));
                EXPECT_EQ(status.outcome, ImportOutcome::Converted);
                EXPECT_EQ(status.messages, QStringList());
                EXPECT_TRUE(session.titlelist().contains(QStringLiteral("D\u00E9but"))) << session.titlelist().toStdString();
                // The choice stays for the files that name none.
                EXPECT_EQ(session.encoding(), QString::fromLatin1(c.chosen));
            }
        }
    }
}

TEST(XmlFileEncoding, BytesTheDeclaredEncodingCannotReadAreToldInItsName)
{
    for (const XmlFormat &format : xmlFormats) {
        ImportSession session;
        const ImportStatus status = ConverterHarness::importBytes(
            session, QString::fromLatin1(format.label), QStringLiteral("Windows Latin1"), QStringLiteral("film.xml"),
            xmlFile(format, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", TextEncoding::isoLatin1()));
        EXPECT_EQ(status.outcome, ImportOutcome::Converted) << format.label;
        EXPECT_EQ(status.messages, QStringList{QStringLiteral("film.xml: 1 byte of this file is not valid in the text "
                                                              "encoding \u201cUTF-8\u201d and was replaced; choose "
                                                              "another encoding to read it.")})
            << format.label;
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
        {"UTF-32", "in which its declaration cannot stand as it is written"},
        {"EBCDIC-US", "in which its declaration cannot stand as it is written"},
        {"UTF-16", "in which its declaration cannot stand as it is written"},
    };
    for (const XmlFormat &format : xmlFormats) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(format.label) + ", " + c.declared);
            ImportSession session;
            const ImportStatus status = ConverterHarness::importBytes(
                session, QString::fromLatin1(format.label), QStringLiteral("UTF-8"), QStringLiteral("film.xml"),
                xmlFile(format, QByteArray("<?xml version=\"1.0\" encoding=\"") + c.declared + "\"?>",
                        TextEncoding::utf8()));
            EXPECT_EQ(status.outcome, ImportOutcome::Converted);
            EXPECT_EQ(status.messages, QStringList{QStringLiteral("The file \"film.xml\" declares the text encoding "
                                                                  "\"%1\", %2: it is read in the chosen encoding "
                                                                  "\"UTF-8\".")
                                                       .arg(QLatin1String(c.declared), QLatin1String(c.why))});
            EXPECT_TRUE(session.titlelist().contains(QStringLiteral("D\u00E9but"))) << session.titlelist().toStdString();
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
