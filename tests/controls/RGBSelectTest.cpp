/*
 * Drives an RGBSelect with mouse clicks while a scripted interaction gives the answers its colour
 * picker would bring. Every test but the first queues an answer before the press, or only grabs
 * pixels, and then reads the colour, the ColorChange signals or the image. The interaction from
 * TestEnvironment is shared between tests, so an answer left in the queue would reach a later one.
 */
#include "TestEnvironment.h"
#include "controls/RGBSelect.h"
#include "platform/Labels.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const Color red = Color::rgb(255, 0, 0);
const Color blue = Color::rgb(0, 0, 255);

struct Swatch {
    RGBSelect swatch;
    // Listens before the constructor body writes red, so a signal raised by that write would be
    // counted.
    QSignalSpy changes{&swatch, &RGBSelect::ColorChange};

    Swatch()
    {
        swatch.resize(32, 15);
        swatch.selcolor(red);
    }
    void click() { QTest::mouseClick(&swatch, Qt::LeftButton, {}, QPoint(5, 5)); }
};

TEST(RGBSelect, WritingTheColourRaisesNoChange)
{
    Swatch s;
    EXPECT_EQ(s.swatch.selcolor(), red);
    EXPECT_EQ(s.swatch.actcolor, red);
    EXPECT_EQ(s.changes.count(), 0);
}

TEST(RGBSelect, APickedColourIsShownAndReported)
{
    Swatch s;
    TestEnvironment::interaction().answerColor(blue);
    s.click();
    EXPECT_EQ(s.swatch.selcolor(), blue);
    ASSERT_EQ(s.changes.count(), 1);
    EXPECT_EQ(s.changes.at(0).at(0).value<Color>(), blue);
}

TEST(RGBSelect, CancelOrTheSameColourChangesNothing)
{
    // The empty optional stands for Cancel; red is the colour the swatch already shows.
    for (const std::optional<Color> &answer : {std::optional<Color>(), std::optional<Color>(red)}) {
        Swatch s;
        TestEnvironment::interaction().answerColor(answer);
        s.click();
        EXPECT_EQ(s.swatch.selcolor(), red);
        EXPECT_EQ(s.changes.count(), 0);
    }
    // No answer is left over, which shows that both clicks did ask for a colour.
    EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 0);
}

// Records the prompt of each colour picker it is asked to open.
struct PromptRecorder : ScriptedInteraction {
    QStringList prompts;
    bool chooseColor(const QString &prompt, Color &colour) override
    {
        prompts.append(prompt);
        // Hands on to the scripted answers, so each recorded prompt still needs a queued answer.
        return ScriptedInteraction::chooseColor(prompt, colour);
    }
};

TEST(RGBSelect, PickerPromptComesFromTheLanguageTable)
{
    PromptRecorder recorder;
    Interaction *previous = Interaction::setCurrent(&recorder);
    Swatch s;
    recorder.answerColor({});
    s.click();
    // The click before this found no entry for the key and gave an empty prompt; from here on the
    // table knows SelectColor alone.
    Labels::setLookup([](const QString &key) -> std::optional<QString> {
        if (key == QStringLiteral("SelectColor"))
            return QStringLiteral("Pick a colour");
        return std::nullopt;
    });
    recorder.answerColor({});
    s.click();
    Labels::setLookup({});
    // The recorder is a local, so the earlier interaction goes back before it is destroyed.
    Interaction::setCurrent(previous);
    EXPECT_EQ(recorder.prompts, (QStringList{QString(), QStringLiteral("Pick a colour")}));
}

TEST(RGBSelect, TheClickEndsAtMouseDown)
{
    Swatch s;
    // The direct call below asks for a colour too, so a cancel has to be waiting for it.
    TestEnvironment::interaction().answerColor({});
    EXPECT_FALSE(s.swatch.Event_MouseDown(0, 0));
}

// The widget covers columns 0 to 31 and rows 0 to 14. The frame's far corner is at (30, 13), which
// leaves column 31 and row 14 outside it. The fill stays red when the swatch is disabled; only the
// frame turns grey.
TEST(RGBSelect, FramedSwatchLeavesLastRowAndColumn)
{
    for (bool enabled : {true, false}) {
        Swatch s;
        s.swatch.setEnabled(enabled);
        const QImage image = s.swatch.grab().toImage();
        const QColor frame = enabled ? QColor(0, 0, 0) : QColor(127, 127, 127);
        for (const QPoint corner : {QPoint(0, 0), QPoint(30, 0), QPoint(0, 13), QPoint(30, 13)})
            EXPECT_EQ(image.pixelColor(corner), frame) << corner.x() << "," << corner.y();
        EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 0, 0));
        EXPECT_EQ(image.pixelColor(29, 12), QColor(255, 0, 0));
        for (const QPoint outside : {QPoint(31, 5), QPoint(5, 14), QPoint(31, 14)}) {
            // What lies outside is the background, whose colour is not fixed here, so the test
            // only rules out frame and fill.
            EXPECT_NE(image.pixelColor(outside), frame);
            EXPECT_NE(image.pixelColor(outside), QColor(255, 0, 0));
        }
    }
}

} // namespace
