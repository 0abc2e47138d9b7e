#include "TestBytes.h"

#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

using TestBytes::bytes;

TEST(TextEncoding, NamesIgnoreCaseAndUnknownIsNull)
{
    EXPECT_EQ(TextEncoding::named(QStringLiteral("macroman")), TextEncoding::macRoman());
    EXPECT_EQ(TextEncoding::named(QStringLiteral("Mac Roman")), TextEncoding::macRoman());
    EXPECT_EQ(TextEncoding::named(QStringLiteral("windows latin1")).iconvName(), "CP1252");
    EXPECT_EQ(TextEncoding::named(QStringLiteral("dos latin1")), TextEncoding::dosLatin1());
    EXPECT_TRUE(TextEncoding::named(QStringLiteral("Klingon")).isNull());
    EXPECT_TRUE(TextEncoding::named(QStringLiteral("Klingon")).decode("abc").isEmpty());
    for (const QString &name : TextEncoding::names()) {
        if (!TextEncoding::named(name).isAvailable())
            continue;
        EXPECT_EQ(TextEncoding::named(name).decode(TextEncoding::named(name).encode(QStringLiteral("Az"))),
                  QStringLiteral("Az")) << name.toStdString();
    }
}

// The spellings a name may take, the names that stand for an encoding read
// as the nearest one here, and the system's converter of a name that the
// registry gives another meaning.
TEST(TextEncoding, LooseSpellingsNearestNamesAndTheSystemsConverters)
{
    const struct {
        const char *name;
        const char *spelled; // the registered spelling; "" none
        bool nearest;
    } cases[] = {
        {"x-mac-roman", "MacRoman", false}, {"latin-1", "Latin1", false},   {"UTF_8", "UTF-8", false},
        {"cp-1252", "cp1252", false},       {"SHIFT_JIS", "Shift-JIS", true}, {"mac-japanese", "Mac Japanese", true},
        {"MacKorean", "Mac Korean", true},  {"DOS Japanese", "DOS Japanese", false}, {"GB2312", "GB2312", false},
        {"Klingon", "", false},             {"--", "", false},
    };
    for (const auto &c : cases) {
        const QString spelled = TextEncoding::spelledLoosely(QString::fromLatin1(c.name));
        EXPECT_EQ(spelled, QString::fromLatin1(c.spelled)) << c.name;
        EXPECT_EQ(TextEncoding::namesNearest(spelled), c.nearest) << c.name;
    }
    // The menu's Shift-JIS stays code page 932; the system's is Shift_JIS.
    const QByteArray waveDash = bytes({0x81, 0x60});
    EXPECT_EQ(TextEncoding::named(QStringLiteral("Shift-JIS")).decode(waveDash), QStringLiteral("\uFF5E"));
    const TextEncoding system = TextEncoding::ofSystem(QStringLiteral("Shift-JIS"));
    EXPECT_EQ(system.decode(waveDash), QStringLiteral("\u301C"));
    EXPECT_EQ(system.encode(QStringLiteral("\u301C")), waveDash);
    EXPECT_EQ(system.name(), QStringLiteral("Shift_JIS"));
    // Each of the system's names of its Shift_JIS is the one encoding.
    for (const char *name : {"shift-jis", "Shift_JIS", "SJIS", "MS_Kanji", "csShiftJIS"})
        EXPECT_EQ(TextEncoding::ofSystem(QString::fromLatin1(name)), system) << name;
    EXPECT_EQ(TextEncoding::named(QStringLiteral("Shift-JIS")).iconvName(), "CP932");
    // A name the registry lacks is registered under it; one that names the
    // registry's own converter is that encoding.
    const TextEncoding korean = TextEncoding::ofSystem(QStringLiteral("EUC-KR"));
    EXPECT_FALSE(korean.isNull());
    EXPECT_EQ(TextEncoding::named(QStringLiteral("EUC-KR")), korean);
    EXPECT_EQ(TextEncoding::ofSystem(QStringLiteral("ISO-8859-1")), TextEncoding::isoLatin1());
    EXPECT_TRUE(TextEncoding::ofSystem(QStringLiteral("Klingon")).isNull());
    EXPECT_TRUE(TextEncoding::ofSystem(QStringLiteral("Mac Japanese")).isNull());
}

// Shift_JIS reads every code as glibc's Shift_JIS reads it (JIS X 0208),
// but ASCII as ASCII and the rows it leaves undefined that code page 932
// fills (0x87, 0xED-0xEE, 0xFA-0xFC) as code page 932 reads them; a fault
// is one byte, after which the next is read anew, as glibc's converter has
// it. Every lead byte with every byte after it.
TEST(TextEncoding, ShiftJisReadsJisX0208WithCodePage932sRows)
{
    const TextEncoding shiftJis = TextEncoding::ofSystem(QStringLiteral("Shift_JIS"));
    const TextEncoding glibc = TextEncoding::registerEncoding(QStringLiteral("glibc's SJIS"), "SJIS");
    const TextEncoding cp932 = TextEncoding::named(QStringLiteral("CP932"));
    ASSERT_TRUE(shiftJis.isAvailable());
    QByteArray all;
    for (int lead = 0x80; lead <= 0xFF; ++lead)
        for (int trail = 0; trail <= 0xFF; ++trail)
            if (trail != '\n')
                all += bytes({lead, trail, '\n'});
    qsizetype replaced = 0;
    const QStringList ours = shiftJis.decode(all, &replaced).split(u'\n');
    const QStringList glibcs = glibc.decode(all).split(u'\n');
    const QStringList codePages = cp932.decode(all).split(u'\n');
    ASSERT_EQ(ours.size(), glibcs.size());
    ASSERT_EQ(ours.size(), codePages.size());
    qsizetype faults = 0;
    qsizetype fromCodePage = 0; // the codes of those rows
    for (qsizetype i = 0; i + 1 < ours.size(); ++i) {
        const int lead = 0x80 + int(i / 255);
        const bool codePageRow = lead == 0x87 || lead == 0xED || lead == 0xEE || (lead >= 0xFA && lead <= 0xFC);
        // glibc's Shift_JIS reads 0x5C as a yen sign and 0x7E as an overline.
        QString expected = codePageRow ? codePages[i] : QString(glibcs[i]).replace(u'\u00A5', u'\\').replace(u'\u203E', u'~');
        EXPECT_EQ(ours[i], expected) << all.sliced(i * 3, 2).toHex().toStdString();
        faults += expected.count(QChar::ReplacementCharacter);
        fromCodePage += codePageRow && !codePages[i].contains(QChar::ReplacementCharacter);
    }
    EXPECT_EQ(replaced, faults);
    EXPECT_EQ(fromCodePage, 83 + 188 + 186 + 188 + 188 + 12);
    EXPECT_EQ(shiftJis.decode("\\~"), QStringLiteral("\\~"));
    // JIS X 0208's forms, not code page 932's full-width ones.
    EXPECT_EQ(shiftJis.decode(bytes({0x81, 0x60, 0x81, 0x61, 0x81, 0x7C, 0x81, 0x91, 0x81, 0x92, 0x81, 0xCA})),
              QStringLiteral("\u301C\u2016\u2212\u00A2\u00A3\u00AC"));
    // Written back, each character takes its first code, and none of the
    // rows 0xED-0xEE, which repeat those of 0xFA-0xFC.
    const QString cp932Rows = QStringLiteral("\u2460\u3231\u2161\u2170\u7E8A\uFF02");
    EXPECT_EQ(shiftJis.encode(cp932Rows), bytes({0x87, 0x40, 0x87, 0x8A, 0x87, 0x55, 0xFA, 0x40, 0xFA, 0x5C, 0xFA, 0x57}));
    EXPECT_EQ(shiftJis.decode(shiftJis.encode(cp932Rows)), cp932Rows);
    EXPECT_TRUE(shiftJis.isIncomplete(bytes({'a', 0x87})));
    EXPECT_FALSE(shiftJis.isIncomplete(bytes({0x87, 0x40})));
    EXPECT_TRUE(shiftJis.isIncomplete(bytes({0x87, 0x20, 0x81})));
}

TEST(TextEncoding, SingleByteCodesBothWays)
{
    struct Case { TextEncoding enc; int byte; char16_t ch; };
    const Case cases[] = {
        {TextEncoding::macRoman(), 0x8E, u'\u00E9'},
        {TextEncoding::windowsLatin1(), 0x93, u'\u201C'},
        {TextEncoding::windowsLatin1(), 0x80, u'\u20AC'},
        {TextEncoding::isoLatin1(), 0xE9, u'\u00E9'},
        {TextEncoding::dosLatin1(), 0x82, u'\u00E9'},
        {TextEncoding::named(QStringLiteral("Windows-1251")), 0xCF, u'\u041F'},
        {TextEncoding::named(QStringLiteral("IBM866")), 0x8F, u'\u041F'},
    };
    for (const Case &c : cases) {
        const QString text(QChar(c.ch));
        EXPECT_EQ(c.enc.decode(bytes({c.byte})), text) << c.enc.name().toStdString();
        EXPECT_EQ(c.enc.encode(text), bytes({c.byte})) << c.enc.name().toStdString();
    }
}

TEST(TextEncoding, UnmappableCharactersAreSubstitutedOneEach)
{
    EXPECT_EQ(TextEncoding::windowsLatin1().encode(QStringLiteral("a\u0416b\u4E2Dc")), "a?b?c");
    EXPECT_EQ(TextEncoding::macRoman().encode(QString::fromUcs4(U"x\U0001F600y")), "x?y");
    // Nothing is unmappable in UTF-8; the substitute of UTF-16 is two bytes.
    EXPECT_EQ(TextEncoding::utf8().encode(QString::fromUcs4(U"\U0001F600")), "\xF0\x9F\x98\x80");
}

TEST(TextEncoding, EachSubstitutedCharacterIsHandedBack)
{
    const struct {
        TextEncoding encoding;
        const char32_t *text;
        std::u32string unencodable;
    } cases[] = {
        {TextEncoding::windowsLatin1(), U"a\u0416b\u4E2Dc\u0416", U"\u0416\u4E2D\u0416"}, // iconv
        {TextEncoding::named(QStringLiteral("Mac Greek")), U"\u03B1\u0416x\U0001F600", U"\u0416\U0001F600"}, // table
        {TextEncoding::utf8(), U"\u0416\U0001F600", U""},
        {TextEncoding::named(QStringLiteral("DOS Latin1")), U"", U""},
    };
    for (const auto &c : cases) {
        QList<char32_t> unencodable;
        c.encoding.encode(QString::fromUcs4(c.text), TextEncoding::Bom::None, &unencodable);
        EXPECT_EQ(std::u32string(unencodable.begin(), unencodable.end()), c.unencodable)
            << c.encoding.name().toStdString();
    }
}

TEST(TextEncoding, BadBytesDoNotLoseWhatFollows)
{
    EXPECT_EQ(TextEncoding::utf8().decode("a\xFF" "b\xC3\xA9"), QStringLiteral("a\uFFFDb\u00E9"));
    // A lead byte followed by a non-continuation: the lead alone is bad.
    EXPECT_EQ(TextEncoding::utf8().decode("\xC3" "A"), QStringLiteral("\uFFFDA"));
    // An unfinished character at the end is one fault.
    EXPECT_EQ(TextEncoding::utf8().decode("ok\xE2\x80"), QStringLiteral("ok\uFFFD"));
    EXPECT_EQ(TextEncoding::utf8().decode("\xEF\xBB\xBFx"), QStringLiteral("x"));
}

// Every byte that is not valid in the encoding is counted once, where the
// decoder starts again after it: faults side by side, a fault right before
// and after a character of several bytes, a character cut off at the end
// (one U+FFFD for all its bytes), the unit of UTF-16.
TEST(TextEncoding, EachReplacedByteIsCountedOnce)
{
    const TextEncoding sjis = TextEncoding::named(QStringLiteral("DOS Japanese"));
    const struct {
        TextEncoding encoding;
        QByteArray bytes;
        const char32_t *text;
        qsizetype replaced;
    } cases[] = {
        {TextEncoding::utf8(), "caf\xC3\xA9", U"caf\u00E9", 0},
        {TextEncoding::utf8(), "", U"", 0},
        {TextEncoding::utf8(), "Caf\xE9 \xE0 la cr\xE8me", U"Caf\uFFFD \uFFFD la cr\uFFFDme", 3},
        {TextEncoding::utf8(), "\xFF\xFF\xFF", U"\uFFFD\uFFFD\uFFFD", 3},
        {TextEncoding::utf8(), "\xC3\xA9\xFF\xC3\xA9", U"\u00E9\uFFFD\u00E9", 1},
        {TextEncoding::utf8(), "\xE2\x82" "A", U"\uFFFD\uFFFDA", 2},
        {TextEncoding::utf8(), "\xE2\x82\xFF", U"\uFFFD\uFFFD\uFFFD", 3},
        {TextEncoding::utf8(), "ok\xE2\x82", U"ok\uFFFD", 2},
        {TextEncoding::utf8(), "\xFFok\xF0\x9F\x98", U"\uFFFDok\uFFFD", 4},
        {TextEncoding::utf8(), "\xEF\xBB\xBF\xFF", U"\uFFFD", 1},
        {TextEncoding::windowsLatin1(), "a\x81" "b", U"a\uFFFDb", 1},
        {sjis, "\x82\xA0\x81\x20" "A", U"\u3042\uFFFD A", 1},
        {sjis, "A\x82", U"A\uFFFD", 1},
        {TextEncoding::ofSystem(QStringLiteral("Shift_JIS")), "\x87\x40\x87\x20\xF0\x40" "A\x87", U"\u2460\uFFFD \uFFFD@A\uFFFD", 3},
        {TextEncoding::utf16BE(), QByteArray("\xD8\x00\x00\x41\x00\x42", 6), U"\uFFFDAB", 2},
        {TextEncoding::utf16LE(), QByteArray("\x00\xDC\x41\x00\x41", 5), U"\uFFFDA\uFFFD", 3},
        {TextEncoding::named(QStringLiteral("Mac Thai")), "a\xFC\xFD" "b", U"a\uFFFD\uFFFDb", 2},
        {TextEncoding::named(QStringLiteral("Mac Tamil")), "ab", U"\uFFFD\uFFFD", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.encoding.name().toStdString() + " " + c.bytes.toHex(' ').toStdString());
        qsizetype replaced = -1;
        EXPECT_EQ(c.encoding.decode(c.bytes, &replaced), QString::fromUcs4(c.text));
        EXPECT_EQ(replaced, c.replaced);
    }
    // Many faults, each far from the end: each is counted, nothing after one is lost.
    QByteArray latin;
    QString text;
    for (int i = 0; i < 20000; ++i) {
        latin += "caf\xE9 ";
        text += QStringLiteral("caf\uFFFD ");
    }
    qsizetype replaced = 0;
    EXPECT_EQ(TextEncoding::utf8().decode(latin, &replaced), text);
    EXPECT_EQ(replaced, 20000);
}

// Well-formed UTF-8 and UTF-8 with faults decode alike, whichever way the
// decoder takes: a mark and a second one right after it are dropped; NUL,
// noncharacters and the last code point are characters; a surrogate, an
// overlong form and a code beyond U+10FFFF are a fault for each byte.
TEST(TextEncoding, Utf8FormsAndFaults)
{
    const char32_t characters[] = {U'a', 0, 0xFFFF, 0xFDD0, 0x10FFFF, 0x1F600, 0xE9};
    EXPECT_EQ(TextEncoding::utf8().decode(QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a\0\xEF\xBF\xBF\xEF\xB7\x90"
                                                     "\xF4\x8F\xBF\xBF\xF0\x9F\x98\x80\xC3\xA9", 24)),
              QString::fromUcs4(characters, std::size(characters)));
    for (const QByteArray &fault : {QByteArray("\xED\xA0\x80"), QByteArray("\xC0\xAF\xE0\x80"), QByteArray("\xF4\x90\x80")})
        EXPECT_EQ(TextEncoding::utf8().decode("<" + fault + ">"), u'<' + QString(fault.size(), QChar(0xFFFD)) + u'>')
            << fault.toHex().constData();
}

// What a binary reader of XML is handed: the text's UTF-8, the bytes
// themselves where they are well-formed UTF-8 already.
TEST(TextEncoding, TextAsUtf8)
{
    const struct {
        TextEncoding encoding;
        QByteArray bytes;
        QByteArray utf8;
        qsizetype replaced;
    } cases[] = {
        {TextEncoding::utf8(), "caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80", 0},
        {TextEncoding::utf8(), "\xEF\xBB\xBF" "a\xEF\xBB\xBF", "a\xEF\xBB\xBF", 0},
        {TextEncoding::utf8(), "a\xED\xA0\x80" "b\xC3", "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "b\xEF\xBF\xBD", 4},
        {TextEncoding::utf8(), "", "", 0},
        {TextEncoding::isoLatin1(), "caf\xE9", "caf\xC3\xA9", 0},
        {TextEncoding::utf16BE(), QByteArray("\0a\0\xE9", 4), "a\xC3\xA9", 0},
    };
    for (const auto &c : cases) {
        qsizetype replaced = -1;
        EXPECT_EQ(c.encoding.toUtf8(c.bytes, &replaced), c.utf8) << c.bytes.toHex().constData();
        EXPECT_EQ(replaced, c.replaced) << c.bytes.toHex().constData();
        EXPECT_EQ(c.encoding.toUtf8(c.bytes), c.encoding.decode(c.bytes).toUtf8());
    }
}

TEST(TextEncoding, Utf16ByteOrderAndMark)
{
    const QString text = QStringLiteral("A\u00E9");
    EXPECT_EQ(TextEncoding::utf16BE().encode(text), bytes({0, 'A', 0, 0xE9}));
    EXPECT_EQ(TextEncoding::utf16LE().encode(text), bytes({'A', 0, 0xE9, 0}));
    EXPECT_EQ(TextEncoding::utf16BE().encode(text, TextEncoding::Bom::Write),
              bytes({0xFE, 0xFF, 0, 'A', 0, 0xE9}));
    EXPECT_EQ(TextEncoding::utf16LE().encode(text, TextEncoding::Bom::Write),
              bytes({0xFF, 0xFE, 'A', 0, 0xE9, 0}));
    EXPECT_EQ(TextEncoding::macRoman().encode(text, TextEncoding::Bom::Write), "A\x8E");

    // Without a mark the encoding's own order holds; a mark decides and is dropped.
    EXPECT_EQ(TextEncoding::utf16LE().decode(bytes({'A', 0, 0xE9, 0})), text);
    EXPECT_EQ(TextEncoding::utf16LE().decode(bytes({0xFE, 0xFF, 0, 'A', 0, 0xE9})), text);
    EXPECT_EQ(TextEncoding::named(QStringLiteral("UTF-16")).decode(bytes({0, 'A', 0, 0xE9})), text);
    EXPECT_EQ(TextEncoding::named(QStringLiteral("UTF-16")).decode(bytes({0xFF, 0xFE, 'A', 0})),
              QStringLiteral("A"));
    // Surrogate pairs and an odd trailing byte.
    EXPECT_EQ(TextEncoding::utf16BE().decode(bytes({0xD8, 0x3D, 0xDE, 0x00, 0, 'z', 0x41})),
              QString::fromUcs4(U"\U0001F600z\uFFFD"));
}

TEST(TextEncoding, DoubleByteCodePagesAndUnfinishedCharacters)
{
    const TextEncoding sjis = TextEncoding::named(QStringLiteral("CP932"));
    EXPECT_EQ(sjis.decode("\x82\xA0"), QStringLiteral("\u3042"));
    EXPECT_TRUE(sjis.isIncomplete("\x82"));
    EXPECT_FALSE(sjis.isIncomplete("\x41"));
    EXPECT_FALSE(sjis.isIncomplete("\x82\xA0"));
    EXPECT_TRUE(TextEncoding::utf8().isIncomplete("\xE2\x80"));
    EXPECT_FALSE(TextEncoding::windowsLatin1().isIncomplete("\xE9"));
    EXPECT_EQ(TextEncoding::named(QStringLiteral("CP936")).decode("\xC4\xE3"), QStringLiteral("\u4F60"));
    EXPECT_EQ(TextEncoding::named(QStringLiteral("CP949")).decode("\xB0\xA1"), QStringLiteral("\uAC00"));
    EXPECT_EQ(TextEncoding::named(QStringLiteral("CP950")).decode("\xA4\x40"), QStringLiteral("\u4E00"));
}

// Every encoding writes a long text exactly as glibc's converter writes it
// whole: characters of many scripts, each that the encoding holds, among
// ASCII and controls, the pairs of a character beyond the BMP included.
TEST(TextEncoding, EveryEncodingWritesALongTextAsItsConverterDoesWhole)
{
    const QString candidates = QString::fromUcs4(U"\u00E9\u00FC\u00DF\u00C5\u00A0\u00A9\u20AC\u2014\u201C\u2026"
                                                 U"\u0152\u0161\u0107\u0142\u011F\u0130\u0416\u044F\u0391\u03C9"
                                                 U"\u05D0\u0627\u0E01\u4E2D\u6587\u3042\uAC00\uFF21\U00020000");
    for (const QString &name : TextEncoding::names()) {
        const TextEncoding encoding = TextEncoding::named(name);
        if (!encoding.isAvailable() || encoding.iconvName().isEmpty() || encoding.isUtf16())
            continue;
        QList<char32_t> held;
        for (const char32_t c : candidates.toUcs4())
            if (TestBytes::iconvBytes(encoding.iconvName().constData(), "UTF-32LE",
                                      QByteArray(reinterpret_cast<const char *>(&c), 4)))
                held << c;
        QString text;
        for (int i = 0; i < 3000; ++i) {
            text += QStringLiteral("line %1 \t").arg(i);
            if (!held.isEmpty()) {
                const char32_t c = held[(i * 7) % held.size()];
                text += QString::fromUcs4(&c, 1);
            }
            text += i % 3 ? QStringLiteral("\r\n") : QStringLiteral("\x01\n");
        }
        const std::optional<QByteArray> whole = TestBytes::iconvBytes(encoding.iconvName().constData(), "UTF-8", text.toUtf8());
        ASSERT_TRUE(whole.has_value()) << name.toStdString();
        QList<char32_t> unencodable;
        EXPECT_EQ(encoding.encode(text, TextEncoding::Bom::None, &unencodable), *whole) << name.toStdString();
        EXPECT_TRUE(unencodable.isEmpty()) << name.toStdString();
    }
    // A half of a pair without the other is written as the replacement character.
    const QString lone = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC00);
    EXPECT_EQ(TextEncoding::utf8().encode(lone), QByteArray("a\xEF\xBF\xBD" "b\xEF\xBF\xBD"));
    QList<char32_t> unencodable;
    EXPECT_EQ(TextEncoding::windowsLatin1().encode(lone, TextEncoding::Bom::None, &unencodable), QByteArray("a?b?"));
    EXPECT_EQ(unencodable, (QList<char32_t>{0xFFFD, 0xFFFD}));
}

TEST(TextEncoding, ConvertsFromManyThreadsAtOnce)
{
    const QString text = QStringLiteral("caf\u00E9 \u041F\u0440\u0438\u0432\u0435\u0442");
    std::vector<std::thread> threads;
    std::vector<int> ok(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                const TextEncoding enc = (i + t) % 2 ? TextEncoding::utf8()
                                                     : TextEncoding::named(QStringLiteral("Windows-1251"));
                if (enc.decode(enc.encode(text)) == (enc == TextEncoding::utf8() ? text
                                                     : QStringLiteral("caf? \u041F\u0440\u0438\u0432\u0435\u0442")))
                    ++ok[t];
            }
        });
    for (auto &th : threads)
        th.join();
    for (int v : ok)
        EXPECT_EQ(v, 500);
}

// Decoded in pieces cut anywhere, at one place or two, bytes give the text
// and the replaced count of their whole decode: characters of one to four
// bytes, surrogate pairs, marks, faults and unfinished characters at the
// end, a double-byte code page, a stateful one and a table of its own.
TEST(TextEncoding, PiecesCutAnywhereDecodeAsTheWhole)
{
    struct Case {
        const char *encoding;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"UTF-8", QByteArray("\xEF\xBB\xBF" "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z")},
        {"UTF-8", QByteArray("<\xED\xA0\x80\xC3>\xF4\x90\x80\x80\xE2\x82")},
        {"UTF-8", QByteArray("\xEF\xBB")},
        {"UTF-16", bytes({0xFF, 0xFE, 'A', 0, 0x3D, 0xD8, 0x00, 0xDE, 'z'})},
        {"UTF-16", bytes({0xD8, 0x3D, 0xDE, 0x00, 0xDC, 0x00, 0, 'z', 0x41})},
        {"UTF-16LE", bytes({0xFE, 0xFF, 0, 'A', 0xD8, 0x3D})},
        {"CP932", QByteArray("a\x82\xA0" "b\x82\xA0\x82")},
        {"Shift_JIS", QByteArray("a\x87\x40\\\x81\x60\x87\x20\xFA")},
        {"Windows-1258", QByteArray("Ta\xCC" "b\xD2")},
        {"Mac Greek", QByteArray("a\x80\xFF" "b")},
        {"Mac Tamil", QByteArray("ab")},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.encoding);
        const TextEncoding encoding = TextEncoding::named(name).isNull() ? TextEncoding::ofSystem(name) : TextEncoding::named(name);
        ASSERT_FALSE(encoding.isNull()) << c.encoding;
        qsizetype wholeReplaced = -1;
        const QString whole = encoding.decode(c.bytes, &wholeReplaced);
        const qsizetype n = c.bytes.size();
        for (qsizetype first = 0; first <= n; ++first) {
            for (qsizetype second = first; second <= n; ++second) {
                TextEncoding::Decoder decoder = encoding.decoder();
                const QByteArrayView all(c.bytes);
                QString text = decoder.decode(all.first(first));
                text += decoder.decode(all.sliced(first, second - first));
                text += decoder.finish(all.sliced(second));
                EXPECT_EQ(text, whole) << c.encoding << " cut at " << first << ", " << second;
                EXPECT_EQ(decoder.replacedBytes(), wholeReplaced) << c.encoding << " cut at " << first << ", " << second;
            }
        }
    }
}
