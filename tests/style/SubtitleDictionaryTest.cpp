/*
 * Pins down the dictionary form of a style: which keys BackupToDict writes, in what order and of
 * what kind, and how RestoreFromDict reads them back. The keyRows table drives most of the tests,
 * linking each stored key to its value kind and to the field name used in snapshots. Reading is
 * checked as a change to a default style, by comparing snapshots from before and after, so a side
 * effect on another field fails too.
 */
#include "StyleSnapshot.h"

#include "platform/Value.h"
#include "style/Subtitle.h"

#include <gtest/gtest.h>

namespace {

// The stored keys in their stored order, each with the kind of its value and
// the field it holds.
struct KeyRow {
    // The key and the field name can differ, as with "halin" and halign or "vertical" and ver, so
    // the two must not be swapped when looking into a snapshot.
    const char *key;
    Value::Kind kind;
    const char *field;
};

// Row order matters, because row i is compared with the dictionary's entry i. A new setting needs
// its row at the matching position and a higher count in the first test.
const KeyRow keyRows[] = {
    {"font", Value::Kind::String, "font"},
    {"size", Value::Kind::Int32, "size"},
    {"spacing", Value::Kind::Double, "spacing"},
    {"leading", Value::Kind::Double, "leading"},
    {"bold", Value::Kind::Bool, "bold"},
    {"italic", Value::Kind::Bool, "italic"},
    {"underline", Value::Kind::Bool, "underline"},
    {"vertical", Value::Kind::Int32, "ver"},
    {"halin", Value::Kind::Int32, "halign"},
    {"valign", Value::Kind::Int32, "valign"},
    {"standard", Value::Kind::String, "standard"},
    {"height", Value::Kind::Int32, "height"},
    {"width", Value::Kind::Int32, "width"},
    {"widthreal", Value::Kind::Int32, "widthreal"},
    {"antialiasing", Value::Kind::Int32, "antialiasing"},
    {"left", Value::Kind::Int32, "left"},
    {"right", Value::Kind::Int32, "right"},
    {"wrapmethod", Value::Kind::Int32, "wrapmethod"},
    {"interlaced", Value::Kind::Bool, "interlaced"},
    {"textcolor", Value::Kind::Color, "textc"},
    {"textalpha", Value::Kind::Double, "textalpha"},
    {"textsoft", Value::Kind::Int32, "textsoft"},
    {"bordercolor", Value::Kind::Color, "borderc"},
    {"borderalpha", Value::Kind::Double, "borderalpha"},
    {"bordersoft", Value::Kind::Int32, "bordersoft"},
    {"borderwidth", Value::Kind::Int32, "borderwidth"},
    {"rectcolor", Value::Kind::Color, "rectc"},
    {"rectalpha", Value::Kind::Double, "rectalpha"},
    {"rectsoft", Value::Kind::Int32, "rectsoft"},
    {"rectform", Value::Kind::Int32, "rectform"},
    {"shadowcolor", Value::Kind::Color, "shadowc"},
    {"shadowalpha", Value::Kind::Double, "shadowalpha"},
    {"shadowsoft", Value::Kind::Int32, "shadowsoft"},
    {"shadowx", Value::Kind::Int32, "shadowx"},
    {"shadowy", Value::Kind::Int32, "shadowy"},
    {"framerate", Value::Kind::String, "framerate"},
};

// A value of another kind than the key's own.
Value mistyped(Value::Kind kind)
{
    // Each replacement looks close to the right value, so that only a check of the kind rejects
    // it. A Double key gets a text and not an integer, because integers are accepted there.
    switch (kind) {
    case Value::Kind::Int32: return Value(36.0);
    case Value::Kind::Double: return Value(QStringLiteral("2"));
    case Value::Kind::Bool: return Value(qint32(1));
    case Value::Kind::String: return Value(qint32(7));
    default: return Value(QStringLiteral("(1,2,3) "));
    }
}

} // namespace

TEST(SubtitleDictionary, HoldsTheKeysInOrderWithTheirKinds)
{
    Subtitle style;
    setEveryField(style, 1);
    const Dictionary dictionary = style.BackupToDict();
    // Stops the test on a wrong count, since the loop below reads entries by index.
    ASSERT_EQ(dictionary.count(), 36);
    for (int i = 0; i < 36; ++i) {
        SCOPED_TRACE(keyRows[i].key);
        EXPECT_EQ(dictionary.key(i), QString::fromLatin1(keyRows[i].key));
        EXPECT_EQ(dictionary.valueAt(i).kind(), keyRows[i].kind);
    }
    // The numbers come from setEveryField with seed 1: 400 + 1 = 401 and 2.75 + 1 = 3.75. The
    // latter is exact in binary, so comparing with EXPECT_EQ works.
    EXPECT_EQ(dictionary.value(QStringLiteral("halin")).toInt32(), 3);
    EXPECT_EQ(dictionary.value(QStringLiteral("vertical")).toInt32(), 401);
    EXPECT_EQ(dictionary.value(QStringLiteral("leading")).toDouble(), 3.75);
    EXPECT_EQ(dictionary.value(QStringLiteral("textcolor")).toColor(), Color::rgb(1, 2, 1));
}

TEST(SubtitleDictionary, RoundTripKeepsEverySettingExactly)
{
    Subtitle source;
    setEveryField(source, 1);
    // Values without an exact binary form show that doubles are stored as they are, not rounded or
    // cut to whole numbers as the block form does with leading and spacing.
    source.leading = 1.3;
    source.spacing = -0.7;
    source.textalpha = 0.29;

    Subtitle target;
    const StyleSnapshot before = snapshot(target);
    target.RestoreFromDict(source.BackupToDict());
    const StyleSnapshot after = snapshot(target);
    const StyleSnapshot original = snapshot(source);

    std::set<std::string> settings;
    for (const KeyRow &row : keyRows)
        settings.insert(row.field);
    for (const auto &[name, text] : after) {
        // Compared separately below, because the source's numbers also have limits, an old value
        // and a label, which are not expected to arrive.
        if (name == "ver" || name == "left" || name == "right")
            continue;
        // The 36 rows cover all 36 snapshot fields. The second choice applies once a field is
        // added to the snapshot without a row: it must then keep the target's default.
        EXPECT_EQ(text, settings.count(name) ? original.at(name) : before.at(name)) << name;
    }
    EXPECT_EQ(target.leading, 1.3);
    EXPECT_EQ(target.textalpha, 0.29);
    // Of the numbers only the value travels.
    EXPECT_EQ(snapshotText(*target.ver), QStringLiteral("401/0/0/0/0/0/"));
    EXPECT_EQ(snapshotText(*target.left), QStringLiteral("51/0/0/0/0/0/"));
    EXPECT_EQ(snapshotText(*target.right), QStringLiteral("601/0/0/0/0/0/"));
}

TEST(SubtitleDictionary, MissingOrMistypedKeysKeepTheDefaults)
{
    // One wrong entry at a time, so a failure names its key. The extra nil entry under an unknown
    // key must be ignored too.
    for (const KeyRow &row : keyRows) {
        SCOPED_TRACE(row.key);
        Subtitle style;
        const StyleSnapshot before = snapshot(style);
        Dictionary dictionary;
        dictionary.setValue(QString::fromLatin1(row.key), mistyped(row.kind));
        dictionary.setValue(QStringLiteral("nil entry"), Value());
        style.RestoreFromDict(dictionary);
        EXPECT_EQ(snapshot(style), before);
    }
    Subtitle style;
    const StyleSnapshot before = snapshot(style);
    // An empty dictionary is valid input and leaves the style as it was.
    style.RestoreFromDict(Dictionary());
    EXPECT_EQ(snapshot(style), before);
}

TEST(SubtitleDictionary, EachKeyReadsAlone)
{
    struct Case {
        const char *key;
        Value value;
        // Field names as in the snapshot, not dictionary keys. An empty set means that the entry
        // must have no effect.
        std::set<std::string> changed;
    };
    const Case cases[] = {
        // The frame is taken as stored: naming a standard changes only the name.
        {"standard", Value(QStringLiteral("NTSC")), {"standard"}},
        // The real getter takes an integer.
        {"spacing", Value(qint32(2)), {"spacing"}},
        {"halign", Value(qint32(0)), {}}, // not the stored spelling
        {"HALIN", Value(qint32(0)), {"halign"}}, // keys ignore case
        {"vertical", Value(qint32(12)), {"ver"}},
        {"textcolor", Value(Color::rgb(1, 2, 3)), {"textc"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        Subtitle style;
        const StyleSnapshot before = snapshot(style);
        Dictionary dictionary;
        dictionary.setValue(QString::fromLatin1(c.key), c.value);
        style.RestoreFromDict(dictionary);
        EXPECT_EQ(changedFields(before, snapshot(style)), c.changed);
    }
    // The loop shows only that spacing changed; here the integer 2 must arrive as exactly 2.0.
    Subtitle style;
    Dictionary dictionary;
    dictionary.setValue(QStringLiteral("spacing"), Value(qint32(2)));
    style.RestoreFromDict(dictionary);
    EXPECT_EQ(style.spacing, 2.0);
}

TEST(SubtitleDictionary, TextsGetTheProgramsLineEnds)
{
    Subtitle style;
    Dictionary dictionary;
    dictionary.setValue(QStringLiteral("font"), Value(QStringLiteral("a\r\nb\nc")));
    style.RestoreFromDict(dictionary);
    // A carriage return with its line feed counts as one break. Replacing each character alone
    // would give two returns after the "a".
    EXPECT_EQ(style.font, QStringLiteral("a\rb\rc"));
}

TEST(SubtitleDictionary, ABoxFormNoFormStandsForReadsAsTheFirst)
{
    // Earlier versions stored 0 for a new style; the panel showed it as "1 Rect".
    for (const auto &[stored, read] : {std::pair{0, 1}, {-1, 1}, {5, 1}, {2, 2}, {3, 3}, {4, 4}}) {
        Subtitle style;
        Dictionary dictionary;
        dictionary.setValue(QStringLiteral("rectform"), Value(qint32(stored)));
        style.RestoreFromDict(dictionary);
        // Forms 1 to 4 are kept; anything below or above reads as 1, and not as the nearest valid
        // form.
        EXPECT_EQ(style.rectform, read) << stored;
    }
}
