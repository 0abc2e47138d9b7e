/*
 * Renders short titles into an in-memory picture and mask and checks the pixels, the reported
 * block and the failure flags. In the mask 255 means transparent and 0 means opaque; the picture
 * holds the colour at full strength, divided back from the blend over black. Each test changes a
 * few settings of a style, renders through a helper that supplies a new pair of PAL-sized
 * pictures, and compares pixels with worked values or with a second render. The later tests run
 * the same title on several threads and after other titles, because a render must not depend on
 * what its thread drew before.
 */
#include "style/Subtitle.h"

#include "TestEnvironment.h"
#include "platform/CancelToken.h"
#include "style/RenderedBlock.h"
#include "style/TitleLayout.h"
#include "style/avxNumber.h"
#include "support/EventReceiver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <thread>
#include <vector>

namespace {

// A PAL style with no shadow, border or interlace: only what a test adds.
struct PlainStyle : Subtitle {
    // The shadow needs no line here, since its alpha is already 0 by default. Width, height and
    // positions stay those of PAL, which the fixed coordinates in the tests rely on.
    PlainStyle()
    {
        borderalpha = 0;
        interlaced = false;
    }
};

// One render's output: the two pictures that are drawn into and the block that comes back. The
// size is fixed at the PAL frame, so a style given to rendered() has to keep that standard.
struct Frame {
    Picture picture{720, 576};
    Picture mask{720, 576, Picture::Kind::Grey};
    RenderedBlock found;

    int maskAt(int x, int y) const { return mask.pixel(x, y).green(); }
    // The smallest rectangle holding every pixel that is not transparent.
    QRect drawn() const
    {
        // Starts as a null rectangle, which takes on the first pixel united with it. If no pixel
        // shows it stays null, so callers can test isEmpty() for "nothing was drawn".
        QRect r;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                if (maskAt(x, y) < 255)
                    r |= QRect(x, y, 1, 1);
        return r;
    }
};

// Makes a new Frame for each call, so two results can be compared without one render touching the
// other's pixels. Receiver and cancel token may be left out by tests that do not watch progress.
Frame rendered(Subtitle &style, const QString &text, EventReceiver *receiver = nullptr,
               const CancelToken *cancel = nullptr)
{
    Frame frame;
    frame.found = style.render(text, frame.picture, frame.mask, receiver, cancel);
    return frame;
}

const QString title = QStringLiteral("Hello <i>world</i>\rsecond line");

} // namespace

TEST(SubtitleRender, NothingShowsOutsideTheBlock)
{
    Subtitle style; // PAL defaults: border, interlace
    Frame frame;
    // Both pictures start with values that are neither black nor transparent. The checks outside
    // the block therefore pass only if the render itself writes there; pictures that were blank
    // from the start would hide a missing clear.
    frame.picture.fill(Color::rgb(1, 2, 3));
    frame.mask.fill(Color::rgb(7, 7, 7));
    frame.found = style.render(title, frame.picture, frame.mask, nullptr);
    EXPECT_EQ(frame.found.top, 381);
    EXPECT_EQ(frame.found.bottom, 490);
    const QRect drawn = frame.drawn();
    EXPECT_FALSE(drawn.isEmpty());
    EXPECT_GE(drawn.top(), frame.found.top);
    EXPECT_LE(drawn.bottom(), frame.found.bottom);
    // Rows 380 and 491 lie directly outside the block's 381 .. 490, where an error of one row
    // would show; 0 and 575 are the first and last rows of the frame.
    for (int y : {0, 380, 491, 575})
        for (int x : {0, 100, 719}) {
            EXPECT_EQ(frame.maskAt(x, y), 255);
            EXPECT_EQ(frame.picture.pixel(x, y), Color::rgb(0, 0, 0));
        }
    EXPECT_FALSE(frame.found.brokeOff);
}

TEST(SubtitleRender, ReceiverIsToldAfterEachStageAndCancelStopsTheLast)
{
    // Declared before the receiver, so the counter outlives the connection whose lambda refers to
    // it.
    int calls = 0;
    EventReceiver receiver;
    QObject::connect(&receiver, &EventReceiver::DoEventsEvent, [&] { ++calls; });
    Subtitle style;
    EXPECT_FALSE(rendered(style, title, &receiver).found.failed);
    EXPECT_EQ(calls, 8);

    calls = 0;
    CancelToken cancel;
    // The token is cancelled before the render begins, yet six of the eight calls still arrive:
    // cancelling cuts off the end of the work, not its start. It does not count as breaking off
    // either, so brokeOff cannot be used to detect it.
    cancel.cancel();
    const Frame frame = rendered(style, title, &receiver, &cancel);
    EXPECT_EQ(calls, 6);
    EXPECT_FALSE(frame.found.brokeOff);
}

TEST(SubtitleRender, AFaceLeftOpenInLineOneGoesOnInLineTwo)
{
    // Line 2's text stands at the start of line 1 too ("Go <i>now" then
    // "Go"): line 2 is italic all the same, as if it opened the face itself.
    PlainStyle style;
    const Frame carried = rendered(style, QStringLiteral("Go <i>now\rGo"));
    const Frame opened = rendered(style, QStringLiteral("Go <i>now\r<i>Go"));
    const Frame closed = rendered(style, QStringLiteral("Go <i>now</i>\rGo"));
    EXPECT_EQ(carried.mask.image(), opened.mask.image());
    // Guards the comparison above: if italics made no difference to the pixels, carried and opened
    // would match for the wrong reason.
    EXPECT_NE(carried.mask.image(), closed.mask.image());
}

TEST(SubtitleRender, OpaqueTextKeepsItsColourExactly)
{
    PlainStyle style;
    // Three different channel values, so that swapped channels would show as well as a loss of
    // precision.
    style.textc = Color::rgb(201, 99, 3);
    const Frame frame = rendered(style, QStringLiteral("HHHH"));
    int opaque = 0;
    for (int y = frame.found.top; y <= frame.found.bottom; ++y)
        for (int x = 0; x < 720; ++x)
            if (frame.maskAt(x, y) == 0) {
                ++opaque;
                EXPECT_EQ(frame.picture.pixel(x, y), style.textc);
            }
    // Without a minimum count the loop would pass on an empty picture, as its check runs just for
    // opaque pixels. The same guard closes the other tests that pick out pixels by their mask
    // value.
    EXPECT_GT(opaque, 100);
}

TEST(SubtitleRender, HalfOpaqueTextIsDividedBackToItsColour)
{
    PlainStyle style;
    style.textalpha = 0.5;
    const Frame frame = rendered(style, QStringLiteral("HHHH"));
    int full = 0;
    for (int y = frame.found.top; y <= frame.found.bottom; ++y)
        for (int x = 0; x < 720; ++x) {
            const int m = frame.maskAt(x, y);
            // Text at half alpha can never cover more than half, so 127 is the lowest mask value
            // allowed. Values above it belong to glyph edges and to the empty background at 255.
            EXPECT_GE(m, 127);
            if (m == 127) {
                ++full;
                const Color c = frame.picture.pixel(x, y);
                // The blended colour is kept in whole numbers, so dividing it back may miss the
                // default 235 by one. The channels must still agree with each other, because the
                // text colour is a grey.
                EXPECT_NEAR(c.red(), 235, 1);
                EXPECT_EQ(c.red(), c.blue());
            }
        }
    EXPECT_GT(full, 100);
}

TEST(SubtitleRender, FixedBoxRingsFadeInwardAndDivideExactly)
{
    PlainStyle style;
    // Hides the text, so that the box alone decides the pixels that are read below.
    style.textalpha = 0;
    style.rectform = 3;
    style.rectalpha = 1;
    style.rectsoft = 2;
    style.rectc = Color::rgb(10, 200, 90);
    const Frame frame = rendered(style, QStringLiteral("x"));
    // L is the left margin; the rings step inward from the block's edge.
    const int y = (frame.found.top + frame.found.bottom) / 2;
    // With rectsoft 2 the mask falls by 64 for each ring: x = 72 is still 255, 73 is 191, 74 is
    // 127, 75 is 63, and from 76 on the box is opaque.
    const int greys[] = {255, 191, 127, 63, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(frame.maskAt(72 + i, y), greys[i]) << i;
    EXPECT_EQ(frame.maskAt(71, y), 255);
    EXPECT_EQ(frame.picture.pixel(80, y), style.rectc);
    // One row below the block's top is the second ring, hence 191 as at x = 73: the fade runs in
    // from the top edge just as it does from the left. x = 200 is far enough from the sides not to
    // meet their rings.
    EXPECT_EQ(frame.maskAt(200, frame.found.top + 1), 191);
}

TEST(SubtitleRender, HalfOpaqueBoxDividesSixtyFourToOneTwentySeven)
{
    PlainStyle style;
    style.textalpha = 0;
    style.rectform = 3;
    style.rectalpha = 0.5; // level 127
    style.rectc = Color::rgb(127, 127, 127); // 64 after blending over black
    const Frame frame = rendered(style, QStringLiteral("x"));
    const int y = (frame.found.top + frame.found.bottom) / 2;
    // Mask 127 leaves an opacity of 128 in 255. Dividing the stored 64 by it gives 64 * 255 / 128
    // = 127.5, and the expected colour is 127, so the half has to fall away instead of rounding up
    // to 128.
    EXPECT_EQ(frame.maskAt(300, y), 127);
    EXPECT_EQ(frame.picture.pixel(300, y), Color::rgb(127, 127, 127));
}

TEST(SubtitleRender, InterlaceMeansEachRowWithTheRowBelow)
{
    PlainStyle style;
    style.interlaced = true;
    style.textalpha = 0;
    style.rectform = 3;
    style.rectalpha = 1;
    style.rectc = Color::rgb(200, 100, 50);
    const Frame frame = rendered(style, QStringLiteral("x"));
    // The box fills the block's rows top .. bottom - 1.
    const int last = frame.found.bottom - 1;
    // This row and the one below are both inside the box, so their mean is still opaque. The box's
    // last row pairs with an empty one: (0 + 255) / 2 = 127.
    EXPECT_EQ(frame.maskAt(300, last - 1), 0);
    EXPECT_EQ(frame.picture.pixel(300, last - 1), style.rectc);
    EXPECT_EQ(frame.maskAt(300, last), 127); // opaque over transparent
    // Only the coverage is halved on the edge row. The colour must come out undimmed, or the box
    // would get a dark line along its bottom.
    EXPECT_EQ(frame.picture.pixel(300, last), style.rectc);
    EXPECT_EQ(frame.maskAt(300, last + 1), 255);
}

TEST(SubtitleRender, DemultiplyNeverReadsBelowTheLastRow)
{
    // A mask that ends with the box's last row: that row pairs with itself.
    PlainStyle style;
    style.interlaced = true;
    style.textalpha = 0;
    style.rectform = 3;
    style.rectalpha = 1;
    style.rectc = Color::rgb(200, 100, 50);
    // Pushes the block down to the end of the frame. The layout built on the next line from the
    // same style and text then tells which row the box ends on, before anything is rendered.
    style.ver->value = 570;
    const int last = TitleLayout(style, QStringLiteral("x")).B - 1;
    EXPECT_EQ(last, 573);
    Frame frame;
    // 574 rows, two fewer than the picture has, so there is no mask row under the box's last one.
    Picture shortMask(720, last + 1, Picture::Kind::Grey);
    style.render(QStringLiteral("x"), frame.picture, shortMask, nullptr);
    // Pairing with a transparent row would give 127, as in the test before; 0 shows that the row
    // was paired with itself.
    EXPECT_EQ(shortMask.pixel(300, last).green(), 0);
    EXPECT_EQ(frame.picture.pixel(300, last), style.rectc);
}

TEST(SubtitleRender, BorderGrowsTheTextByTheStampOffsets)
{
    // PAL: sx = 720 * 0.5 / 768, sy = 0.5.
    const struct { int width, rows, columns; } cases[] = {{1, 0, 0}, {2, 1, 0}, {4, 2, 1}};
    for (const auto &c : cases) {
        PlainStyle style;
        style.borderalpha = 1;
        style.borderwidth = c.width;
        style.textalpha = 0.5; // below the border: a ring round the text
        const QRect border = rendered(style, QStringLiteral("Hi")).drawn();
        // The block widens with the border width: compare against the text
        // rendered in the same block.
        PlainStyle same;
        same.borderwidth = c.width;
        const QRect inner = rendered(same, QStringLiteral("Hi")).drawn();
        // The two styles also differ in text alpha, which does not matter here: drawn() counts a
        // pixel as soon as it is not fully transparent.
        EXPECT_EQ(border, inner.adjusted(-c.columns, -c.rows, c.columns, c.rows)) << c.width;
    }
}

TEST(SubtitleRender, ShadowLiesUnderBorderAndText)
{
    PlainStyle style;
    style.borderalpha = 1;
    style.shadowalpha = 1;
    style.shadowx = 5;
    style.shadowy = 3;
    style.shadowc = Color::rgb(255, 0, 0);
    const Frame frame = rendered(style, QStringLiteral("HH"));
    PlainStyle noShadow;
    noShadow.borderalpha = 1;
    // The offsets are set although this style shows no shadow, so that the two styles differ in
    // nothing but the shadow's alpha and colour.
    noShadow.shadowx = 5;
    noShadow.shadowy = 3;
    const Frame plain = rendered(noShadow, QStringLiteral("HH"));
    // The border grows the text by one row up and down; the shadow is the
    // text moved by (5, 3).
    EXPECT_EQ(frame.drawn(), plain.drawn().adjusted(0, 0, 5, 2));
    int covered = 0;
    for (int y = 0; y < 576; ++y)
        for (int x = 0; x < 720; ++x)
            if (plain.maskAt(x, y) == 0) {
                // Where border and text are opaque, the red of the shadow must not tint the pixel,
                // so both renders have to agree exactly.
                ++covered;
                EXPECT_EQ(frame.picture.pixel(x, y), plain.picture.pixel(x, y));
            }
    EXPECT_GT(covered, 100);
}

TEST(SubtitleRender, TextBoxesSpanTheGlyphBand)
{
    const QString text = QStringLiteral("A longer first line\rshort");
    for (int form : {1, 2}) {
        PlainStyle style;
        style.textalpha = 0;
        style.rectalpha = 1;
        style.rectform = form;
        const Frame frame = rendered(style, text);
        // The expected boxes are built from the layout of the same style and text, not from fixed
        // numbers, because glyph widths depend on the font that is available.
        const TitleLayout l(style, text);
        int gt = 0, gb = 0;
        style.GetTopBottom(style.font, style.size, gt, gb);
        // The padding in pixels at size 36: c = 5.4 to the left of the text, and d = 10.8 added to
        // the width, which leaves 5.4 on the right. Form 1 puts one box round both lines, using
        // the width of the first, longer line; form 2 gives each line its own box, the second 36
        // rows lower.
        const double c = 0.15 * 36, d = 0.3 * 36;
        QList<QRect> boxes;
        if (form == 1)
            boxes << QRect(int(std::min(l.x1, l.x2) - l.L - c), l.my + gt, int(l.w1 / l.f + d),
                           int(36 + gb - gt));
        else
            boxes << QRect(int(l.x1 - l.L - c), l.my + gt, int(l.w1 / l.f + d), gb - gt)
                  << QRect(int(l.x2 - l.L - c), l.my + 36 + gt, int(l.w2 / l.f + d), gb - gt);
        for (int y = 0; y < 576; ++y)
            for (int x = 0; x < 720; ++x) {
                bool inside = false;
                for (const QRect &box : boxes)
                    inside = inside || box.translated(l.L, l.T).contains(x, y);
                // An assertion that ends the test at the first wrong pixel; a box in the wrong
                // place could otherwise print a message for a large part of the 414720 pixels.
                ASSERT_EQ(frame.maskAt(x, y), inside ? 0 : 255) << form << " " << x << "," << y;
            }
    }
}

TEST(SubtitleRender, BlockThatCannotBeMadeShowsTheMemoryMessage)
{
    PlainStyle style;
    style.rectform = 3;
    // The left margin lies to the right of the right margin, 600 against 100, so no block of a
    // positive width exists.
    style.left->value = 600;
    style.right->value = 100;
    // Has to be announced before the render, since the scripted Interaction fails the test on a
    // message it was not told about.
    TestEnvironment::interaction().expectMessage(QStringLiteral("Error Render. Give more memory"));
    const Frame frame = rendered(style, QStringLiteral("x"));
    EXPECT_TRUE(frame.drawn().isEmpty());
    EXPECT_EQ(frame.found.top, 399);
    // Such a render counts as failed but not as broken off, and still reports where the block
    // would have started. A null picture, in contrast, sets both flags.
    EXPECT_TRUE(frame.found.failed);
    EXPECT_FALSE(frame.found.brokeOff);
}

TEST(SubtitleRender, FailuresOffTheGuiThreadAreKeptInTheResult)
{
    // No message box may open from a worker: the scripted Interaction fails
    // the test on any message, and nothing is queued to the GUI thread either.
    PlainStyle memory;
    memory.rectform = 3;
    memory.left->value = 600;
    memory.right->value = 100;
    Subtitle nil;
    RenderedBlock noMemory, first, second;
    std::thread worker([&] {
        noMemory = rendered(memory, QStringLiteral("x")).found;
        Picture none;
        Picture mask(720, 576, Picture::Kind::Grey);
        first = nil.render(title, none, mask);
        second = nil.render(title, none, mask); // each render its own result
    });
    // The results are written by the worker through references, so they may be read only after the
    // join.
    worker.join();
    // Delivers whatever the worker might have queued for the GUI thread. Without this step a
    // posted message would still be waiting and the check on shown() would miss it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(TestEnvironment::interaction().shown().isEmpty());
    EXPECT_EQ(noMemory.message, QStringLiteral("Error Render. Give more memory"));
    EXPECT_TRUE(noMemory.failed);
    EXPECT_FALSE(noMemory.brokeOff);
    for (const RenderedBlock *found : {&first, &second}) {
        EXPECT_EQ(found->message, QStringLiteral("Error Subtitle:Render Nil Object Exception"));
        EXPECT_TRUE(found->failed);
        EXPECT_TRUE(found->brokeOff);
    }
}

TEST(SubtitleRender, NullPictureIsANilObjectFailure)
{
    Subtitle style;
    Picture none;
    Picture mask(720, 576, Picture::Kind::Grey);
    TestEnvironment::interaction().expectMessage(QStringLiteral("Error Subtitle:Render Nil Object Exception"));
    const RenderedBlock found = style.render(title, none, mask, nullptr);
    EXPECT_TRUE(found.brokeOff);
    EXPECT_TRUE(found.failed);
    // The counterpart of the worker test: a failure is either shown or kept in the result,
    // depending on the thread, so a caller on the GUI thread must look at the flags and not at the
    // text.
    EXPECT_TRUE(found.message.isEmpty()); // shown at once on the GUI thread
}

TEST(SubtitleRender, WorkerThreadsRenderAlike)
{
    Subtitle style;
    style.shadowalpha = 0.6;
    style.textsoft = 2;
    style.rectalpha = 0.5;
    style.rectform = 2;
    const Frame single = rendered(style, title);
    std::vector<std::unique_ptr<Subtitle>> styles;
    // Sized before any thread starts, because the threads hold references to the elements and a
    // growing vector would move them.
    std::vector<Frame> frames(4);
    std::vector<std::thread> threads;
    // Every clone is finished before the first thread runs. Each thread then works on a style of
    // its own, and the vector of styles no longer changes while they read it.
    for (size_t i = 0; i < 4; ++i) {
        styles.push_back(std::make_unique<Subtitle>());
        styles.back()->clone(style);
    }
    for (size_t i = 0; i < 4; ++i)
        threads.emplace_back([&, i] { styles[i]->render(title, frames[i].picture, frames[i].mask); });
    for (auto &thread : threads)
        thread.join();
    for (const Frame &frame : frames) {
        EXPECT_EQ(frame.picture.image(), single.picture.image());
        EXPECT_EQ(frame.mask.image(), single.mask.image());
    }
}

TEST(SubtitleRender, ARenderDependsOnlyOnItsTitleAndStyle)
{
    // What a thread drew before (the box's measure of its font at the frame
    // size, another title at another size, a window's labels on the GUI
    // thread) must not move the large glyphs of the text pattern.
    const auto boxStyle = [](Subtitle &s) {
        s.shadowalpha = 0.6;
        s.textsoft = 2;
        s.rectalpha = 0.5;
        s.rectform = 2;
    };
    Subtitle style;
    boxStyle(style);
    Subtitle other;
    boxStyle(other);
    other.size = 24;
    const QString otherTitle = QStringLiteral("AV <b>Tg</b> fi\rWa <i>To</i>, 1/4");
    Frame alone;
    std::thread([&] { alone = rendered(style, title); }).join();
    // The reference must be a real picture, or the comparisons below could succeed between two
    // failed renders.
    ASSERT_FALSE(alone.found.failed);

    // before and beforeTitles run in parallel and need the same length. An entry that points to
    // style must carry title, since its frame is compared with the lone render too.
    struct Case {
        const char *name;
        bool ownThread;
        std::vector<Subtitle *> before;
        std::vector<QString> beforeTitles;
    };
    const std::vector<Case> cases{
        {"a thread's first and second render", true, {&style}, {title}},
        {"after another title at another size", true, {&style, &other}, {title, otherTitle}},
        {"the GUI thread, twice", false, {&style}, {title}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Frame> frames;
        const auto run = [&] {
            for (size_t i = 0; i < c.before.size(); ++i)
                frames.push_back(rendered(*c.before[i], c.beforeTitles[i]));
            frames.push_back(rendered(style, title));
        };
        if (c.ownThread)
            std::thread(run).join();
        else
            run();
        for (size_t i = 0; i < frames.size(); ++i) {
            // Renders of the other style are there to disturb the thread and have no reference to
            // match. In the second case frames 0 and 2 are compared and frame 1 is skipped.
            if (i < c.before.size() && c.before[i] != &style)
                continue;
            SCOPED_TRACE(i);
            EXPECT_EQ(frames[i].picture.image(), alone.picture.image());
            EXPECT_EQ(frames[i].mask.image(), alone.mask.image());
        }
    }
}

TEST(SubtitleRender, ATitleAfterAnotherRendersAsItDoesAlone)
{
    // The thread's pattern picture is kept from title to title and whitened
    // only where the last one drew: whatever came before on the thread, a
    // title gives the pixels it gives on a thread of its own.
    struct Case {
        const char *name;
        // A plain function pointer, so the lambdas in the table cannot capture anything. It runs
        // after the common soft shadow is set and may override it, as the far-off shadow does.
        void (*before)(Subtitle &);
        QString first;
    };
    const QString big = QStringLiteral("WWWW <b>MMMM</b> <i>WWWW MMMM</i>\r<u>gjpqy WWWW MMMM</u> ||||");
    const std::vector<Case> cases{
        {"a wider, taller title", [](Subtitle &) {}, big},
        {"a larger size", [](Subtitle &s) { s.size = 72; }, big},
        {"a wide border", [](Subtitle &s) { s.borderwidth = 6; s.borderalpha = 1; }, big},
        {"a soft shadow far off", [](Subtitle &s) { s.shadowalpha = 1; s.shadowsoft = 3; s.shadowx = -15; s.shadowy = 12; }, big},
        {"a smaller title", [](Subtitle &s) { s.size = 12; }, QStringLiteral("x")},
    };
    const auto softShadow = [](Subtitle &s) {
        s.shadowalpha = 0.5;
        s.shadowsoft = 2;
    };
    Subtitle style;
    softShadow(style);
    // Much smaller than the long title that most cases draw first, so that remains of that title
    // would lie outside what this one covers.
    const QString small = QStringLiteral("Hi\rok");
    Frame alone;
    std::thread([&] { alone = rendered(style, small); }).join();
    ASSERT_FALSE(alone.found.failed);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Frame after;
        // A new thread for each case, so that exactly one known title comes before the one under
        // test.
        std::thread([&] {
            Subtitle first;
            softShadow(first);
            c.before(first);
            // A first render that failed might leave nothing behind on the thread, and the case
            // would then prove nothing.
            EXPECT_FALSE(rendered(first, c.first).found.failed);
            after = rendered(style, small);
        }).join();
        EXPECT_EQ(after.picture.image(), alone.picture.image());
        EXPECT_EQ(after.mask.image(), alone.mask.image());
    }
}
