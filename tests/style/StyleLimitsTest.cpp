/*
 * Feeds styles with values far out of range through stored blocks, documents and typed words, and
 * checks that they arrive clamped and that a render then takes under a second of processor time or
 * is refused with the memory message. Each row's restore changes a default style, and its limits
 * are checked before anything is rendered. An expected message has to be announced to the test
 * interaction before the render that raises it. Two further tests set style fields directly, for
 * the pixel budget and for cancelling.
 */
#include "FuzzInvariants.h"
#include "TestEnvironment.h"

#include "document/LegacyDocumentFile.h"
#include "document/XmlDocumentFile.h"
#include "platform/CancelToken.h"
#include "platform/InputLimits.h"
#include "platform/Picture.h"
#include "style/RenderedBlock.h"
#include "style/Subtitle.h"
#include "titles/TitleStyleWords.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <ctime>
#include <functional>

namespace {

const QString memoryMessage = QStringLiteral("Error Render. Give more memory");
const QString title = QStringLiteral("Bad <i>style</i>\rsecond line");

// Milliseconds of processor time the render takes on this thread: the
// machine's other work does not count.
double renderMilliseconds(const Subtitle &style, Picture &picture, Picture &mask,
                          RenderedBlock *found = nullptr)
{
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    const RenderedBlock block = style.render(title, picture, mask);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    if (found)
        *found = block;
    // The nanosecond difference may be negative, and the sum still holds: from 1.9 s to 2.1 s it
    // is 1000 - 800 = 200 ms.
    return (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
}

// Writes two bytes, high byte first whatever the machine's order, so offset + 1 must lie inside
// the block. The offset may be odd, and value is cut to 16 bits.
void put16(QByteArray &block, int offset, int value)
{
    qToBigEndian<qint16>(qint16(value), block.data() + offset);
}

// A version-2 block of the default style with the 16-bit fields at the
// given offsets replaced.
QByteArray block2(std::initializer_list<std::pair<int, int>> fields, int opacityByte = -1)
{
    // Starting from a real backup keeps the bytes that are not replaced valid, so a row tests its
    // own fields alone.
    QByteArray block = Subtitle().backup();
    for (const auto &field : fields)
        put16(block, field.first, field.second);
    // The default of -1 leaves the four opacity bytes as the backup wrote them.
    if (opacityByte >= 0)
        for (int offset : {259, 275, 291, 307})
            block[offset] = char(opacityByte);
    return block;
}

// Every 16-bit field of the version-2 layout at the largest value it holds.
QByteArray largestBlock2()
{
    QList<std::pair<int, int>> fields;
    for (int offset : {192, 194, 196, 224, 230, 232, 234, 236, 238, 240, 260, 276, 278, 292, 308,
                       310, 312})
        fields.append({offset, 32767});
    QByteArray block = Subtitle().backup();
    for (const auto &field : fields)
        put16(block, field.first, field.second);
    return block;
}

QByteArray largestBlock1()
{
    QByteArray block(300, '\0');
    // The block opens with its own size and then its version; fields not set below stay zero.
    put16(block, 0, 300);
    put16(block, 2, 1);
    for (int offset : {196, 218, 240, 242, 244, 259, 275, 277, 279, 281, 283, 285})
        put16(block, offset, 32767);
    return block;
}

Dictionary hugeStyleDictionary()
{
    // Values lie on both sides of the ranges, with zeros and negatives among them, so both ends of
    // the clamping are used. The leading of 1e300 fits no integer type and has to be limited while
    // it is still a double.
    Dictionary style;
    style.setValue(QStringLiteral("size"), 1000000000);
    style.setValue(QStringLiteral("borderwidth"), 3000);
    style.setValue(QStringLiteral("textsoft"), 100);
    style.setValue(QStringLiteral("shadowsoft"), -4);
    style.setValue(QStringLiteral("textalpha"), 7.5);
    style.setValue(QStringLiteral("rectalpha"), -3.0);
    style.setValue(QStringLiteral("antialiasing"), 0);
    style.setValue(QStringLiteral("width"), 0);
    style.setValue(QStringLiteral("height"), -5);
    style.setValue(QStringLiteral("leading"), 1e300);
    style.setValue(QStringLiteral("left"), -70000);
    return style;
}

// A legacy document whose style block is the one given.
QByteArray legacyDocumentWith(const QByteArray &block)
{
    QByteArray bytes = LegacyDocumentFile::write(DocumentState());
    const QByteArray ordinary = Subtitle().backup();
    // A default document holds the default style, so that style's backup shows where the block
    // lies. The blocks from block2 have the same length, so the bytes after it keep their places.
    const qsizetype at = bytes.indexOf(ordinary);
    bytes.replace(at, ordinary.size(), block);
    return bytes;
}

struct Case {
    const char *name;
    std::function<void(Subtitle &)> restore;
    bool overBudget; // the clamped style still asks for more pixels than a render may use
};

const Case cases[] = {
    {"block: every field 32767", [](Subtitle &s) { s.restore(largestBlock2()); }, true},
    {"block: border width 3000, softness 30000",
     [](Subtitle &s) { s.restore(block2({{276, 3000}, {260, 30000}, {278, 30000}, {312, 30000}})); },
     false},
    {"block: antialiasing 32767 on a frame 1 wide",
     [](Subtitle &s) { s.restore(block2({{236, 32767}, {232, 1}, {234, 32767}})); }, true},
    {"block: negative frame, opacities 2.55",
     [](Subtitle &s) { s.restore(block2({{230, -600}, {232, -720}, {234, -768}}, 255)); }, false},
    {"version-1 block: every field 32767", [](Subtitle &s) { s.restore(largestBlock1()); }, true},
    {"document style dictionary",
     [](Subtitle &s) {
         DocumentState state;
         // The empty deleter lets state point at the caller's style without owning it: what is
         // loaded goes into s, and s is not deleted when state ends.
         state.style = std::shared_ptr<Subtitle>(&s, [](Subtitle *) {});
         Dictionary document;
         document.setValue(QStringLiteral("style"), hugeStyleDictionary());
         XmlDocumentFile::applyDictionary(state, document, QSize(1440, 900));
     },
     true},
    {"legacy document",
     [](Subtitle &s) {
         DocumentState state;
         state.style = std::shared_ptr<Subtitle>(&s, [](Subtitle *) {});
         LegacyDocumentFile::read(state, legacyDocumentWith(block2({{276, 3000}, {310, -32768}})),
                                  QSize(1440, 900));
     },
     false},
    {"/style words",
     [](Subtitle &s) {
         QStringList extra;
         TitleStyleWords::apply({QStringLiteral("boxlevel(100000)"), QStringLiteral("vertical(99999999)")},
                                s, extra);
     },
     false},
};

} // namespace

TEST(StyleLimits, StoredAndTypedStylesAreClampedAndRenderInASecondOrFailWithTheMessage)
{
    for (const Case &c : cases) {
        Subtitle style;
        c.restore(style);
        // Unclamped, these take gigabytes or days: render only what is bounded.
        ASSERT_EQ(FuzzInvariants::styleOutsideLimits(style), QString()) << c.name;

        // Sized from the style after clamping, so the frame's limits bound this allocation too.
        Picture picture(style.width, style.height);
        Picture mask(style.width, style.height, Picture::Kind::Grey);
        if (c.overBudget)
            TestEnvironment::interaction().expectMessage(memoryMessage);
        RenderedBlock found;
        EXPECT_LT(renderMilliseconds(style, picture, mask, &found), 1000) << c.name;
        // An announced message that never came would still be pending, so this shows that a row
        // marked overBudget was really refused.
        EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 0) << c.name;
        // A refusal for want of memory does not count as broken off, so this holds for every row.
        EXPECT_FALSE(found.brokeOff) << c.name;
    }
}

TEST(StyleLimits, ARenderPastThePixelBudgetIsRefusedWithTheMemoryMessage)
{
    Subtitle style(QStringLiteral("4K"));
    // The largest font size is within its own limit; it is the combination with the 4K frame that
    // goes past the budget.
    style.size = InputLimits::fontSize.high;
    Picture picture(style.width, style.height);
    Picture mask(style.width, style.height, Picture::Kind::Grey);
    TestEnvironment::interaction().expectMessage(memoryMessage);
    EXPECT_LT(renderMilliseconds(style, picture, mask), 1000);
    EXPECT_EQ(mask.pixel(2000, 1000).green(), 255) << "nothing of the title shows";
}

TEST(StyleLimits, ACancelledRenderDrawsNoBorderOrSoftenedLayer)
{
    // Only a border: with the cancel polled in its loop, nothing is drawn.
    Subtitle style;
    // With the text invisible, a darkened mask pixel can't be put down to the letters.
    style.textalpha = 0;
    // The greatest width and softness give the border and its softening the most work that the
    // limits allow.
    style.borderwidth = InputLimits::borderWidth.high;
    style.bordersoft = InputLimits::softness.high;
    style.borderalpha = 1;
    Picture picture(style.width, style.height);
    Picture mask(style.width, style.height, Picture::Kind::Grey);
    CancelToken cancel;
    cancel.cancel();
    const RenderedBlock found = style.render(title, picture, mask, nullptr, &cancel);
    // Looks at the rows the render reports for its block, at every fourth pixel each way; white in
    // the mask means that nothing covers the pixel.
    for (int y = found.top; y < found.bottom; y += 4)
        for (int x = 0; x < style.width; x += 4)
            ASSERT_EQ(mask.pixel(x, y).green(), 255) << x << "," << y;
}
