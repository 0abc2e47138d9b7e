/*
 * Checks the settings side of a style without drawing anything: how a standard's name sets the
 * frame, what construction, cloning and rebuilding do to the fields, and what is derived from them
 * as text, time code or export values. Most tests are tables of inputs and expected results. Where
 * the question is which fields change, a snapshot maps each field name to its text, and two
 * snapshots are compared, so an unexpected change fails the test by name. The label lookup is
 * shared between tests, so the tests of the summary text reset it when they end.
 */
#include "StyleSnapshot.h"

#include "style/Subtitle.h"
#include "style/avxNumber.h"
#include "support/DictionaryExtensions.h"
#include "platform/Labels.h"
#include "support/LocalizationDictClass.h"
#include "timecode/TimeCode.h"

#include <gtest/gtest.h>

namespace {

// One standard's expected frame. width counts stored pixels and widthreal is the width for
// display: PAL stores 720 but has 576 * 4 / 3 = 768. The ratio does not hold throughout, as NTSC
// DV has 480 lines and still 648, so the numbers are listed instead of computed.
struct StandardRow {
    const char *name;
    qint32 height, width, widthreal;
    bool interlaced;
};

// In the order of the video-standard menu.
const StandardRow standardRows[] = {
    {"PAL", 576, 720, 768, true},          {"PAL 16:9", 576, 720, 1024, true},
    {"PAL DVD", 576, 720, 720, false},     {"NTSC", 486, 720, 648, true},
    {"NTSC 16:9", 486, 720, 864, true},    {"NTSC DV", 480, 720, 648, true},
    {"NTSC 16:9 DV", 480, 720, 864, true}, {"NTSC DVD", 480, 720, 720, false},
    {"VGA", 480, 640, 640, false},         {"HD 720p", 720, 1280, 1280, false},
    {"HD 720i", 720, 1280, 1280, true},    {"HD 1080p", 1080, 1920, 1920, false},
    {"HD 1080i", 1080, 1920, 1920, true},  {"2K", 1080, 2048, 2048, false},
    {"2K 1.85", 1080, 1998, 1998, false},  {"2K 2.35", 858, 2048, 2048, false},
    {"4K", 2160, 4096, 4096, false},       {"4K 1.85", 2160, 3996, 3996, false},
    {"4K 2.35", 1716, 4096, 4096, false},  {"HDV 1080i", 1080, 1440, 1920, true},
    {"iPod", 240, 320, 320, false},        {"iPod 16:9", 180, 320, 320, false},
};

// Exposes the protected colour reader.
struct StyleProbe : Subtitle {
    using Subtitle::string2RGBColor;
};

} // namespace

TEST(Subtitle, EveryStandardSetsItsFrame)
{
    for (const StandardRow &row : standardRows) {
        // Start from a frame unlike every row, so each value must come from the row.
        for (const QString &name : {QString::fromLatin1(row.name), QString::fromLatin1(row.name).toLower()}) {
            // Each name is tried as written and in lower case: the lookup ignores case, but the
            // style keeps the spelling it was given.
            SCOPED_TRACE(name.toStdString());
            // An unknown name leaves height and widthreal at 0, which no row has. The next three
            // lines do the same for the fields that such a name does set, with interlaced turned
            // to the opposite of the row's value.
            Subtitle style(QStringLiteral("none of them"));
            style.width = 1;
            style.antialiasing = 9;
            style.interlaced = !row.interlaced;
            style.setstandard(name);
            EXPECT_EQ(style.standard, name);
            EXPECT_EQ(style.height, row.height);
            EXPECT_EQ(style.width, row.width);
            EXPECT_EQ(style.widthreal, row.widthreal);
            EXPECT_EQ(style.interlaced, row.interlaced);
            EXPECT_EQ(style.antialiasing, 4);
        }
    }
}

TEST(Subtitle, TheMenuNamesEveryStandardInItsOrder)
{
    QStringList names;
    for (const StandardRow &row : standardRows)
        names.append(QLatin1String(row.name));
    // The comparison covers order as well as content, so a new standard has to be added to the
    // table at the same place as in the menu.
    EXPECT_EQ(Subtitle::standardNames(), names);
}

TEST(Subtitle, DefaultStyleIsPal)
{
    const Subtitle style;
    EXPECT_EQ(style.standard, QStringLiteral("PAL"));
    EXPECT_EQ(style.height, 576);
    EXPECT_EQ(style.width, 720);
    EXPECT_EQ(style.widthreal, 768);
    EXPECT_TRUE(style.interlaced);
    EXPECT_EQ(style.antialiasing, 4);
    // The positions come from the frame: 576 * 0.75 = 432 for the vertical one, and a tenth of the
    // width at each side, 720 * 0.1 = 72 and 720 * 0.9 = 648.
    EXPECT_EQ(style.ver->value, 432);
    EXPECT_EQ(style.left->value, 72);
    EXPECT_EQ(style.right->value, 648);
    EXPECT_EQ(style.font, QStringLiteral("Geneva"));
    EXPECT_EQ(style.size, 36);
    EXPECT_EQ(style.framerate, QStringLiteral("25"));
    EXPECT_EQ(style.halign, 1);
    EXPECT_EQ(style.valign, 1);
    EXPECT_EQ(style.wrapmethod, 2);
    EXPECT_EQ(style.textc, Color::rgb(235, 235, 235));
    EXPECT_EQ(style.borderc, Color::rgb(16, 16, 16));
    EXPECT_EQ(style.shadowc, Color::rgb(127, 127, 127));
    EXPECT_EQ(style.rectc, Color());
    EXPECT_EQ(style.textalpha, 1.0);
    EXPECT_EQ(style.borderalpha, 0.5);
    EXPECT_EQ(style.shadowalpha, 0.0);
    EXPECT_EQ(style.rectalpha, 0.0);
    EXPECT_EQ(style.borderwidth, 2);
    EXPECT_EQ(style.shadowx, 2);
    EXPECT_EQ(style.shadowy, 2);
    EXPECT_EQ(style.rectform, 1); // "1 Rect", as the style panel shows it
    // The three numbers are made empty; only their value is set.
    EXPECT_EQ(snapshotText(*style.left), QStringLiteral("72/0/0/0/0/0/"));
}

TEST(Subtitle, PositionsDropTheFraction)
{
    const Subtitle ntsc(QStringLiteral("NTSC"));
    EXPECT_EQ(ntsc.ver->value, 364); // 486 x 0.75 = 364.5
    EXPECT_EQ(ntsc.left->value, 72);
    EXPECT_EQ(ntsc.right->value, 648);

    const Subtitle hd(QStringLiteral("2K 1.85"));
    // 199.8 tells dropping from rounding, which would give 200. The right position of 1798.2 would
    // become 1798 either way.
    EXPECT_EQ(hd.left->value, 199);  // 199.8
    EXPECT_EQ(hd.right->value, 1798); // 1798.2
}

TEST(Subtitle, UnknownStandardKeepsOnlyTheNameSteps)
{
    // Width 720 and interlaced are set for a name that matches no standard as well. Height stays
    // 0, and so does the vertical position worked out from it, while left and right follow from
    // the width.
    const Subtitle style(QStringLiteral("Betamax"));
    EXPECT_EQ(style.standard, QStringLiteral("Betamax"));
    EXPECT_EQ(style.width, 720);
    EXPECT_EQ(style.height, 0);
    EXPECT_EQ(style.widthreal, 0);
    EXPECT_TRUE(style.interlaced);
    EXPECT_EQ(style.ver->value, 0);
    EXPECT_EQ(style.left->value, 72);
    EXPECT_EQ(style.right->value, 648);

    Subtitle hd(QStringLiteral("HD 1080p"));
    // On a style that already has a frame the result is a mixture: width and interlace are
    // overwritten, height and widthreal remain from HD. A caller cannot count on an unknown name
    // leaving the style alone.
    hd.setstandard(QStringLiteral("Betamax"));
    EXPECT_EQ(hd.height, 1080);
    EXPECT_EQ(hd.widthreal, 1920);
    EXPECT_EQ(hd.width, 720);
    EXPECT_TRUE(hd.interlaced);
}

TEST(Subtitle, SetstandardChangesOnlyTheFrame)
{
    Subtitle style;
    const StyleSnapshot before = snapshot(style);
    style.setstandard(QStringLiteral("HD 1080p"));
    // Antialiasing is missing from the set because it is 4 for both standards, so the snapshots
    // cannot show that it was written.
    EXPECT_EQ(changedFields(before, snapshot(style)),
              (std::set<std::string>{"standard", "height", "width", "widthreal", "interlaced"}));
    // The positions are worked out at construction and not here: 1920 * 0.9 would be 1728, but the
    // PAL value stays. Code that switches the standard has to move the margins itself.
    EXPECT_EQ(style.right->value, 648);
}

TEST(Subtitle, CloneCopiesEverySetting)
{
    Subtitle source;
    // Fills the source with test values, so that a field which clone() forgets keeps the target's
    // default and shows up as a difference.
    setEveryField(source, 1);
    Subtitle target;
    // Taken before the clone, to tell afterwards whether the number objects were kept or replaced.
    const auto ownLeft = target.left, ownRight = target.right, ownVer = target.ver;

    target.clone(source);

    const StyleSnapshot copied = snapshot(target);
    // Collects the names instead of stopping at the first, so one run reports every field that was
    // not copied.
    std::set<std::string> notCopied;
    for (const auto &[name, text] : snapshot(source)) {
        if (copied.at(name) != text)
            notCopied.insert(name);
    }
    EXPECT_EQ(notCopied, std::set<std::string>{});

    // The receiver keeps its own numbers, now independent of the source's.
    EXPECT_EQ(target.left, ownLeft);
    EXPECT_EQ(target.right, ownRight);
    EXPECT_EQ(target.ver, ownVer);
    source.left->value = 5;
    // 51 is the value that was copied. Had the two styles come to share one number object, the 5
    // written to the source would appear here.
    EXPECT_EQ(target.left->value, 51);
}

TEST(Subtitle, CorantineRunsTheConstructionAgain)
{
    Subtitle style;
    // Moves the fields away from their defaults first; otherwise a field that Corantine() leaves
    // alone would look as if it had been reset.
    setEveryField(style, 1);
    const auto oldLeft = style.left;
    style.Corantine(QStringLiteral("NTSC"));

    const Subtitle fresh(QStringLiteral("NTSC"));
    const StyleSnapshot expected = snapshot(fresh);
    // Fields the construction does not set keep their values.
    EXPECT_EQ(changedFields(expected, snapshot(style)),
              (std::set<std::string>{"rectc", "shadowsoft", "rectsoft", "rectalpha", "textsoft",
                                     "spacing", "rectform"}));
    // Unlike clone(), this replaces the number objects, so a handle taken earlier no longer leads
    // to the style's current value.
    EXPECT_NE(style.left, oldLeft);
}

class SubtitleSummary : public ::testing::Test {
protected:
    // Removes the installed lookup even when an expectation has failed, so that the next test
    // finds the fall-back words again.
    void TearDown() override { Labels::setLookup({}); }
};

TEST_F(SubtitleSummary, WordsWithoutALanguageTable)
{
    struct Case {
        bool bold, italic, underline;
        qint32 halign, wrapmethod;
        const char *expected;
    };
    // Each word is followed by a blank, the last one too. An alignment or wrap number outside the
    // known range adds nothing, not even a blank, and alignment 3 reads "centerleft" here although
    // AlignString() calls it "center".
    const Case cases[] = {
        {false, false, false, 1, 2, "Geneva 36 color (235,235,235) center smartwrap "},
        {true, true, true, 3, 0, "Geneva 36 bold italic underline color (235,235,235) centerleft no wrap "},
        {false, true, false, 0, 1, "Geneva 36 italic color (235,235,235) left simple wrap "},
        {false, false, true, 2, 2, "Geneva 36 underline color (235,235,235) right smartwrap "},
        {false, false, false, 4, 3, "Geneva 36 color (235,235,235) "},
        {false, false, false, -1, -1, "Geneva 36 color (235,235,235) "},
    };
    for (const Case &c : cases) {
        Subtitle style;
        style.bold = c.bold;
        style.italic = c.italic;
        style.underline = c.underline;
        style.halign = c.halign;
        style.wrapmethod = c.wrapmethod;
        EXPECT_EQ(style.stylestring(), QString::fromLatin1(c.expected));
    }
}

TEST_F(SubtitleSummary, ColourTextHasNoBlanksInside)
{
    Subtitle style;
    style.font = QStringLiteral("Times");
    style.size = 7;
    style.textc = Color::rgb(0, 128, 255);
    EXPECT_EQ(style.stylestring(), QStringLiteral("Times 7 color (0,128,255) center smartwrap "));
    // A default Color is written as black, so the summary does not distinguish an unset colour
    // from a chosen black.
    style.textc = Color();
    EXPECT_EQ(style.stylestring(), QStringLiteral("Times 7 color (0,0,0) center smartwrap "));
}

TEST_F(SubtitleSummary, LanguageTableTextsReplaceTheFallbacks)
{
    // Installed the way the application installs its language table.
    LocalizationDictClass table;
    table.setValue(QStringLiteral("bold"), Value(QStringLiteral("fett")));
    table.setValue(QStringLiteral("color"), Value(QString()));
    // A number in place of a text: GetString() reports no text for it, the lookup returns nullopt,
    // and the summary uses its own "italic".
    table.setValue(QStringLiteral("italic"), Value(qint32(5)));
    // Captures the table by value because the lookup stays installed until TearDown, when the
    // local table of this test no longer exists.
    Labels::setLookup([table](const QString &key) -> std::optional<QString> {
        QString text;
        if (DictionaryExtensions::GetString(table, key, text))
            return text;
        return std::nullopt;
    });
    Subtitle style;
    style.bold = true;
    style.italic = true;
    // A key present with an empty text gives just the blank; one that holds
    // no text gives the fall-back.
    EXPECT_EQ(style.stylestring(),
              QStringLiteral("Geneva 36 fett italic  (235,235,235) center smartwrap "));
}

TEST(Subtitle, TimeCodeFollowsTheFrameRateName)
{
    struct Case {
        const char *framerate;
        double nominal, speed;
        bool dropframe;
    };
    // nominal is the whole number of frames counted per second, speed the true rate: 29.97 DF
    // counts 30 but runs at 30000 / 1001. Drop frame comes with "29.97 DF" and "59.94". A bare
    // "29.97" is not among the known names and falls back to 25, like other unknown text.
    const Case cases[] = {
        {"23.98", 24, 24000.0 / 1001, false}, {"24", 24, 24, false},
        {"25", 25, 25, false},                {"29.97 DF", 30, 30000.0 / 1001, true},
        {"29.97 ndf", 30, 30000.0 / 1001, false}, {"30", 30, 30, false},
        {"50", 50, 50, false},                {"59.94", 60, 60000.0 / 1001, true},
        {"29.97", 25, 25, false},             {"", 25, 25, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.framerate);
        Subtitle style;
        style.framerate = QString::fromLatin1(c.framerate);
        const TimeCode timecode = style.GetTimeCode();
        EXPECT_EQ(timecode.GetFps(), c.nominal);
        EXPECT_DOUBLE_EQ(timecode.GetSpeed(), c.speed);
        EXPECT_EQ(timecode.GetDropFrame(), c.dropframe);
        EXPECT_EQ(timecode.GetFrames(), 0);
        EXPECT_FALSE(timecode.Error());
    }
}

TEST(Subtitle, FinalCutValuesByStandard)
{
    struct Case {
        const char *standard;
        bool anamorphic;
        const char *aspect;
    };
    // Only the 16:9 forms of PAL and NTSC count as anamorphic. HDV 1080i also stores fewer pixels
    // than it shows, 1440 for 1920, but that is expressed by its own aspect text. A name without a
    // special case gives "square", even an unknown one.
    const Case cases[] = {
        {"PAL", false, "PAL-CCIR-601"},        {"PAL 16:9", true, "PAL-CCIR-601"},
        {"pal dvd", false, "PAL-CCIR-601"},    {"NTSC", false, "NTSC-CCIR-601"},
        {"NTSC 16:9", true, "NTSC-CCIR-601"},  {"NTSC DV", false, "NTSC-CCIR-601"},
        {"ntsc 16:9 dv", true, "NTSC-CCIR-601"}, {"NTSC DVD", false, "NTSC-CCIR-601"},
        {"HDV 1080i", false, "HD-(1440x1080)"}, {"HD 1080i", false, "square"},
        {"2K", false, "square"},               {"Betamax", false, "square"},
    };
    for (const Case &c : cases) {
        Subtitle style(QString::fromLatin1(c.standard));
        SCOPED_TRACE(c.standard);
        EXPECT_EQ(style.FCPanamorphic(), c.anamorphic);
        EXPECT_EQ(style.FCPpixelaspectratio(), QString::fromLatin1(c.aspect));
    }
}

TEST(Subtitle, AlignStringByAlignment)
{
    // 1 and 3 give the same word, so the number cannot be recovered from the text. Values outside
    // 0 .. 3 give an empty string.
    const std::pair<qint32, const char *> cases[] = {
        {0, "left"}, {1, "center"}, {2, "right"}, {3, "center"}, {4, ""}, {-1, ""}};
    for (const auto &[halign, expected] : cases) {
        Subtitle style;
        style.halign = halign;
        EXPECT_EQ(style.AlignString(), QString::fromLatin1(expected)) << halign;
    }
}

TEST(Subtitle, ColourTextIsReadBack)
{
    // Brackets and blanks are optional, and each part is read up to its first character that is
    // not a digit: 7.9 gives 7 and 8px gives 8. A part without digits counts as 0, and a fourth
    // part is ignored. Fewer than three parts give the default colour, which equals black, so a
    // caller cannot tell unreadable text from "(0,0,0)".
    const std::pair<const char *, Color> cases[] = {
        {"(255,128,0) ", Color::rgb(255, 128, 0)},
        {"255,128,0", Color::rgb(255, 128, 0)},
        {"(0,0,0) ", Color()},
        {"(12,34)", Color()},
        {"(1,x,3,4)", Color::rgb(1, 0, 3)},
        {"( 7.9 , 8px ,9)", Color::rgb(7, 8, 9)},
        {"", Color()},
    };
    for (const auto &[text, colour] : cases)
        EXPECT_EQ(StyleProbe::string2RGBColor(QString::fromLatin1(text)), colour) << text;
}
