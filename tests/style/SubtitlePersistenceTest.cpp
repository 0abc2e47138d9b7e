/*
 * Fixes the binary block format of a style byte by byte, for both versions that restore() accepts.
 * Expected blocks are built by hand with be16 and write, so they do not depend on the code under
 * test. Other tests send a style through backup() and restore() and compare snapshots, which shows
 * what the format keeps, shortens or leaves out. Blocks that cannot be read must produce one
 * message and leave the style untouched.
 */
#include "StyleSnapshot.h"
#include "TestBytes.h"
#include "TestEnvironment.h"

#include "style/Subtitle.h"
#include "style/avxNumber.h"

#include <gtest/gtest.h>

#include <QtEndian>

using TestBytes::bytes;

namespace {

const QString unreadable = QStringLiteral("Error Style could not be read (Style,Restore)");

// High byte first; negative numbers come out in two's complement, so -3 becomes FF FD.
QByteArray be16(int v)
{
    return bytes({(v >> 8) & 0xFF, v & 0xFF});
}

// Overwrites in place. The data has to end within the block, or the block would grow and no longer
// have the size under test.
void write(QByteArray &block, int offset, const QByteArray &data)
{
    block.replace(offset, data.size(), data);
}

// A version-1 block laid out by hand.
QByteArray version1Block(int length = 300)
{
    // The size is always 300 bytes; the parameter changes only the length stated in the header, so
    // a test can make the two disagree.
    QByteArray block(300, '\0');
    write(block, 0, be16(length));
    write(block, 2, be16(1));
    // Names are stored as a length byte followed by the characters, which is why five bytes are
    // written for four letters.
    write(block, 16, QByteArray("\x04NTSC", 5));
    write(block, 64, QByteArray("\x05Times", 6));
    write(block, 196, be16(24));
    write(block, 198, be16(1));   // bold
    write(block, 200, be16(0));   // italic
    // The low byte of 256 is 0, so a reader that looked at that byte alone would take this for
    // false.
    write(block, 202, be16(256)); // underline: any value but 0
    write(block, 218, be16(400));
    write(block, 220, be16(2));
    write(block, 222, be16(0));
    write(block, 240, be16(486));
    write(block, 242, be16(720));
    write(block, 244, be16(648));
    write(block, 256, bytes({10, 20, 30}));
    // Opacity is stored in hundredths: 75 reads as 0.75. It follows the three colour bytes without
    // padding, at the odd offset 256 + 3 = 259.
    write(block, 259, be16(75));
    write(block, 272, bytes({40, 50, 60}));
    write(block, 275, be16(30));
    write(block, 277, be16(-3));
    write(block, 279, be16(4));
    write(block, 281, be16(2));
    write(block, 283, be16(50));
    write(block, 285, be16(670));
    write(block, 287, bytes({5, 1}));
    return block;
}

} // namespace

TEST(SubtitleBlock, DefaultStyleBlock)
{
    // Every byte not listed here is 0.
    const std::pair<int, QByteArray> expected[] = {
        {0, bytes({0x01, 0x40, 0x00, 0x02})},
        {16, QByteArray("\x03PAL", 4)},
        {64, QByteArray("\x06Geneva", 7)},
        {192, be16(36)},
        {224, be16(432)},
        {226, be16(1)},
        {228, be16(1)},
        {230, be16(576)},
        {232, be16(720)},
        {234, be16(768)},
        {236, be16(4)},
        {238, be16(72)},
        {240, be16(648)},
        {242, be16(2)},
        {244, bytes({1})},
        {256, bytes({0xEB, 0xEB, 0xEB, 0x64})},
        {272, bytes({0x10, 0x10, 0x10, 0x32})},
        {276, be16(2)},
        {304, bytes({0x7F, 0x7F, 0x7F, 0x00})},
        {308, be16(2)},
        {310, be16(2)},
    };
    // Starting from zeros means that an unexpected byte anywhere in the block fails as well.
    QByteArray golden(320, '\0');
    for (const auto &[offset, data] : expected)
        write(golden, offset, data);

    // Compared as hex text so that a failure prints readable bytes.
    EXPECT_EQ(Subtitle().backup().toHex(' '), golden.toHex(' '));
}

TEST(SubtitleBlock, ReadBackGivesEveryBlockSetting)
{
    // Values that survive the block exactly: whole leading and spacing, whole hundredths.
    Subtitle source;
    setEveryField(source, 1);
    // The values from setEveryField, 3.75 here and opacities such as 0.251, would lose their
    // fractions in the block, so they are replaced. The opacities include both ends, 0 and 1.
    source.leading = 3;
    source.spacing = -2;
    source.textalpha = 0.25;
    source.borderalpha = 0.07;
    source.rectalpha = 1;
    source.shadowalpha = 0;

    Subtitle target;
    const StyleSnapshot before = snapshot(target);
    target.restore(source.backup());
    const StyleSnapshot after = snapshot(target);
    const StyleSnapshot original = snapshot(source);

    const std::set<std::string> inBlock{
        "standard", "font", "size", "leading", "spacing", "bold", "italic", "underline",
        "halign", "valign", "height", "width", "widthreal", "antialiasing", "wrapmethod",
        "interlaced", "textc", "textalpha", "textsoft", "borderc", "borderalpha", "borderwidth",
        "bordersoft", "rectc", "rectalpha", "rectsoft", "shadowc", "shadowalpha", "shadowx",
        "shadowy", "shadowsoft"};
    for (const auto &[name, text] : after) {
        if (inBlock.count(name)) {
            EXPECT_EQ(text, original.at(name)) << name;
        } else if (name != "ver" && name != "left" && name != "right") {
            // Only rectform and framerate get here. The source has other values for them, but the
            // target must keep its own.
            EXPECT_EQ(text, before.at(name)) << name;
        }
    }
    // Of the numbers only the value travels.
    EXPECT_EQ(snapshotText(*target.ver), QStringLiteral("401/0/0/0/0/0/"));
    EXPECT_EQ(snapshotText(*target.left), QStringLiteral("51/0/0/0/0/0/"));
    EXPECT_EQ(snapshotText(*target.right), QStringLiteral("601/0/0/0/0/0/"));
}

TEST(SubtitleBlock, FractionsAreDropped)
{
    struct Case {
        double leading, spacing, alpha;
        double leadingBack, spacingBack, alphaBack;
    };
    const Case cases[] = {
        {1.5, 0.9, 0.29, 1.0, 0.0, 0.29}, // 0.29 x 100 is just below 29, yet a whole hundredth
        {0.5, 0.5, 0.295, 0.0, 0.0, 0.29},
        {-1.5, -2.7, 0.5, -1.0, -2.0, 0.5},
        {24, 12, 1.0, 24.0, 12.0, 1.0},
    };
    // Leading and spacing are cut towards zero, not down: -1.5 gives -1 and -2.7 gives -2. Opacity
    // keeps whole hundredths, so 0.295 gives 0.29, but plain cutting is not enough because 0.29 x
    // 100 would then end as 28.
    for (const Case &c : cases) {
        Subtitle source;
        source.leading = c.leading;
        source.spacing = c.spacing;
        source.textalpha = source.borderalpha = source.rectalpha = source.shadowalpha = c.alpha;
        Subtitle target;
        target.restore(source.backup());
        EXPECT_EQ(target.leading, c.leadingBack) << c.leading;
        EXPECT_EQ(target.spacing, c.spacingBack) << c.spacing;
        for (double alpha : {target.textalpha, target.borderalpha, target.rectalpha, target.shadowalpha}) {
            EXPECT_EQ(alpha, c.alphaBack) << c.alpha;
        }
    }
}

TEST(SubtitleBlock, IntegersKeepTheirLow16Bits)
{
    // The block's own bytes: what a restore reads from them is then kept
    // within the style's limits (StyleLimitsTest).
    Subtitle source;
    source.size = 70000;
    source.shadowx = -5;
    source.width = 40000;
    const QByteArray block = source.backup();
    // Only the low half of the number is written: 70000 comes out as 4464, and 40000 turns
    // negative, -25536.
    EXPECT_EQ(qFromBigEndian<qint16>(block.constData() + 192), 70000 - 65536);
    EXPECT_EQ(qFromBigEndian<qint16>(block.constData() + 308), -5);
    EXPECT_EQ(qFromBigEndian<qint16>(block.constData() + 232), 40000 - 65536);
    Subtitle target;
    target.restore(block);
    EXPECT_EQ(target.shadowx, -5);
}

TEST(SubtitleBlock, BoxFormAndFrameRateAreNotInTheBlock)
{
    Subtitle a;
    Subtitle b;
    b.rectform = 3;
    b.framerate = QStringLiteral("29.97 DF");
    // Equal blocks from different styles mean that these two settings are lost on this path; the
    // dictionary form does hold them.
    EXPECT_EQ(a.backup(), b.backup());
}

TEST(SubtitleBlock, LongNamesAreCutAtCharacterBoundaries)
{
    struct Case {
        QString standard, font;
        QString standardBack, fontBack;
    };
    const QString euro(QChar(0x20AC));   // three UTF-8 bytes
    const QString eAcute(QChar(0xE9));   // two UTF-8 bytes
    const Case cases[] = {
        // Cut to 32 and 96 characters.
        {QString(40, QLatin1Char('s')), QString(120, QLatin1Char('f')),
         QString(32, QLatin1Char('s')), QString(96, QLatin1Char('f'))},
        // Multi-byte names: cut further so the bytes fit the 47 and 127 bytes of room.
        {euro.repeated(32), eAcute.repeated(96), euro.repeated(15), eAcute.repeated(63)},
        {QStringLiteral("PAL") + euro, QStringLiteral("Gen") + eAcute + QStringLiteral("va"),
         QStringLiteral("PAL") + euro, QStringLiteral("Gen") + eAcute + QStringLiteral("va")},
    };
    // Two limits apply, first characters and then bytes, and no character may be split. Of 32 euro
    // signs 15 remain, since 15 x 3 = 45 fits into 47 bytes and 48 does not; of 96 accented
    // letters 63 remain, 126 bytes out of 127.
    for (const Case &c : cases) {
        Subtitle source;
        source.standard = c.standard;
        source.font = c.font;
        const QByteArray block = source.backup();
        ASSERT_EQ(block.size(), 320);
        // The fields behind the strings are intact.
        EXPECT_EQ(block.mid(192, 2), be16(36));
        // The standard's field starts at 16 with its length byte and has 47 bytes of room, so 63
        // is its last byte. None of the names here reaches it.
        EXPECT_EQ(block.at(64 - 1), '\0');
        Subtitle target;
        target.restore(block);
        EXPECT_EQ(target.standard, c.standardBack);
        EXPECT_EQ(target.font, c.fontBack);
        EXPECT_EQ(target.size, 36);
    }
}

TEST(SubtitleBlock, Version1Block)
{
    Subtitle style;
    const StyleSnapshot before = snapshot(style);
    style.restore(version1Block());

    // The set must match exactly. Italic and width are missing from it because the block holds the
    // same values as a default style, off and 720.
    EXPECT_EQ(changedFields(before, snapshot(style)),
              (std::set<std::string>{"standard", "font", "size", "bold", "underline", "ver", "halign",
                                     "valign", "height", "widthreal", "textc", "textalpha", "shadowc",
                                     "shadowalpha", "shadowx", "shadowy", "antialiasing", "left",
                                     "right", "wrapmethod"}));
    EXPECT_EQ(style.standard, QStringLiteral("NTSC"));
    EXPECT_EQ(style.font, QStringLiteral("Times"));
    EXPECT_EQ(style.size, 24);
    EXPECT_TRUE(style.bold);
    EXPECT_FALSE(style.italic);
    EXPECT_TRUE(style.underline);
    EXPECT_EQ(style.ver->value, 400);
    EXPECT_EQ(style.halign, 2);
    EXPECT_EQ(style.valign, 0);
    EXPECT_EQ(style.height, 486);
    EXPECT_EQ(style.width, 720);
    EXPECT_EQ(style.widthreal, 648);
    EXPECT_EQ(style.textc, Color::rgb(10, 20, 30));
    EXPECT_EQ(style.textalpha, 0.75);
    EXPECT_EQ(style.shadowc, Color::rgb(40, 50, 60));
    EXPECT_EQ(style.shadowalpha, 0.3);
    EXPECT_EQ(style.shadowx, -3);
    EXPECT_EQ(style.shadowy, 4);
    EXPECT_EQ(style.antialiasing, 2);
    EXPECT_EQ(style.left->value, 50);
    EXPECT_EQ(style.right->value, 670);
    EXPECT_EQ(style.wrapmethod, 1);

    // Byte 287 holds a shadow kind that no renderer draws: what the style
    // writes back does not depend on it.
    QByteArray otherKind = version1Block();
    write(otherKind, 287, bytes({0}));
    Subtitle other;
    other.restore(otherKind);
    // Equal blocks alone would not reveal a difference in a field that the block leaves out, so
    // the snapshots are compared too.
    EXPECT_EQ(other.backup(), style.backup());
    EXPECT_EQ(snapshot(other), snapshot(style));
}

TEST(SubtitleBlock, UnreadableBlocksChangeNothing)
{
    // Only the version field is changed, so the rest of the block remains a valid version 2.
    QByteArray version3 = Subtitle().backup();
    write(version3, 2, be16(3));
    const std::pair<const char *, QByteArray> cases[] = {
        {"version 1 with length 320", version1Block(320)},
        {"version 3", version3},
        {"version 2, too short", Subtitle().backup().left(200)},
        {"version 1, too short", version1Block().left(290)},
        {"empty", QByteArray()},
    };
    for (const auto &[what, block] : cases) {
        SCOPED_TRACE(what);
        Subtitle style;
        // Starting from values unlike the defaults makes both a partial read and a reset to
        // defaults visible.
        setEveryField(style, 2);
        const StyleSnapshot before = snapshot(style);
        // The message has to be announced before restore() runs. A count of 0 pending answers
        // afterwards shows that it really appeared.
        TestEnvironment::interaction().expectMessage(unreadable);
        style.restore(block);
        EXPECT_EQ(snapshot(style), before);
        EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 0);
    }
}

TEST(SubtitleBlock, LengthIsNotCheckedForVersion2)
{
    Subtitle source(QStringLiteral("VGA"));
    QByteArray block = source.backup();
    // The stated length is wrong while the real size is right. Version 2 accepts this, whereas
    // version 1 refuses a header that says 320.
    write(block, 0, be16(999));
    Subtitle target;
    target.restore(block);
    EXPECT_EQ(target.standard, QStringLiteral("VGA"));
    // A default style is 720 wide, so 640 can only have come from the block.
    EXPECT_EQ(target.width, 640);
}
