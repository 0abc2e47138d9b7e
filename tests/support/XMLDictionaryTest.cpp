/*
 * Checks that settings survive the way from a Dictionary to XML text or a file and back, and that
 * a refused text leaves the caller's Dictionary as it was. ExportXMLString writes, LoadXML reads
 * and shows a message for malformed text, and ReadXML reads quietly and returns the reason for a
 * failure. Several tests put a key named kept into the Dictionary first: it survives a failed load
 * and is gone after a successful one. MessageCapture is given the number of messages to expect, so
 * it has to be created before the load it watches.
 */
#include "platform/Color.h"
#include "platform/Date.h"
#include "support/XMLDictionary.h"
#include "support/PreferencesFile.h"

#include "MessageCapture.h"
#include "TestEnvironment.h"
#include "TestText.h"
#include "platform/ScratchFifo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace XMLDictionary;

namespace {

const QString kDeclaration = s("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Puts a body between the declaration and the root element in the layout the writer uses. No line
// end is added before the body, so bodies compared with written output start with their own.
QString wrap(const char *body)
{
    return kDeclaration + s("\n<xmldict>") + s(body) + s("\n</xmldict>\n");
}

} // namespace

TEST(XMLDictionary, WritesTheFileLayoutExactly)
{
    // The comparison is byte for byte, so the order in which the keys are set here matters:
    // entries are written in the order they were added.
    Dictionary style;
    style.setValue(s("textcolor"), Color::rgb(255, 255, 0));
    style.setValue(s("textalpha"), 0.5);
    style.setValue(s("bold"), false);
    Collection recent;
    recent.append(s("/tmp/a.crn"));
    recent.append(s("/tmp/b.crn"));
    Dictionary prefs;
    prefs.setValue(s("language"), s("English"));
    prefs.setValue(s("mainleft"), 40);
    prefs.setValue(s("style"), style);
    prefs.setValue(s("recentfiles"), recent);
    prefs.setValue(s("pagesetup"), QByteArray("page setup"));

    QFile golden(TestEnvironment::fixture(s("xmldict-example.xml")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(ExportXMLString(prefs).toUtf8(), golden.readAll());
}

TEST(XMLDictionary, WritesTheRemainingKindsAndLongBase64InLines)
{
    // The entries without a stored form still appear, as null, so their keys are not lost from the
    // file. Colours are written in hexadecimal without leading zeros: blue is FF and black is 0.
    Dictionary d;
    d.setValue(s("nothing"), Value());
    d.setValue(s("yes"), true);
    d.setValue(s("when"), Date::fromComponents(2009, 3, 7, 14, 5, 9));
    d.setValue(s("where"), FileRef(s("/")));
    d.setValue(s("big"), qint64(1) << 40);   // no stored form: null
    d.setValue(s("single"), 1.5f);           // no stored form: null
    d.setValue(s("blue"), Color::rgb(0, 0, 255));
    d.setValue(s("black"), Color());
    d.setValue(s("text"), s("a < b & c"));
    d.setValue(s("bytes"), QByteArray(40, 'x'));
    d.setValue(s("empty"), QByteArray());
    // Forty bytes make 56 characters of Base64. A line takes 45 of them, so the break falls inside
    // a group of four and 11 are left for the next line. Empty data still gets its one blank line.
    // The file entry holds the path as Base64 too, and Lw== is a single slash.
    const QString expected = wrap(
        "\n\t<key>nothing</key>\n\t<null/>"
        "\n\t<key>yes</key>\n\t<true/>"
        "\n\t<key>when</key>\n\t<date>2009-03-07 14:05:09</date>"
        "\n\t<key>where</key>\n\t<file>\n\tLw==\n\t</file>"
        "\n\t<key>big</key>\n\t<null/>"
        "\n\t<key>single</key>\n\t<null/>"
        "\n\t<key>blue</key>\n\t<color>#FF</color>"
        "\n\t<key>black</key>\n\t<color>#0</color>"
        "\n\t<key>text</key>\n\t<string>a &lt; b &amp; c</string>"
        "\n\t<key>bytes</key>\n\t<data>"
        "\n\teHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4e"
        "\n\tHh4eHh4eA=="
        "\n\t</data>"
        "\n\t<key>empty</key>\n\t<data>\n\t\n\t</data>");
    EXPECT_EQ(ExportXMLString(d).toStdString(), expected.toStdString());
}

TEST(XMLDictionary, WritesEmptyAndSharedContainersOnce)
{
    EXPECT_EQ(ExportXMLString(Dictionary()), kDeclaration + s("\n<xmldict>\n</xmldict>\n"));

    // A container is written in full the first time it is met and as an empty element after that,
    // which is what ends the recursion for one that contains itself. Here second is the same
    // dictionary as first, self is the dictionary being written, and list holds itself.
    Dictionary shared;
    shared.setValue(s("x"), 1);
    Collection list;
    Dictionary d;
    d.setValue(s("empty"), Dictionary());
    d.setValue(s("first"), shared);
    d.setValue(s("second"), shared);
    d.setValue(s("self"), d);
    d.setValue(s("list"), list);
    // The list was stored in d before this call, yet the output shows the new item, because both
    // handles refer to the same list.
    list.append(list);
    EXPECT_EQ(ExportXMLString(d),
              wrap("\n\t<key>empty</key>\n\t<dict>\n\t</dict>"
                   "\n\t<key>first</key>\n\t<dict>\n\t\t<key>x</key>\n\t\t<integer>1</integer>\n\t</dict>"
                   "\n\t<key>second</key>\n\t<dict>\n\t</dict>"
                   "\n\t<key>self</key>\n\t<dict>\n\t</dict>"
                   "\n\t<key>list</key>\n\t<array>\n\t\t<array>\n\t\t</array>\n\t</array>"));

    Dictionary back;
    // Sharing is not restored by reading: first and second come back as two separate dictionaries,
    // and the second one is empty.
    ASSERT_TRUE(LoadXML(back, ExportXMLString(d)));
    Dictionary first = back.value(s("first")).toDictionary();
    Dictionary second = back.value(s("second")).toDictionary();
    EXPECT_EQ(first.value(s("x")).toInt32(), 1);
    EXPECT_EQ(second.count(), 0);
    EXPECT_FALSE(first.sameAs(second));
    EXPECT_EQ(back.value(s("self")).toDictionary().count(), 0);
    // Break the cycles so the test does not leak them.
    d.remove(s("self"));
    // The list holds a reference to itself, so it would not be freed when the local handle goes
    // away.
    list.clear();
}

TEST(XMLDictionary, ReadsBackEveryKind)
{
    // One entry for each kind that has a stored form, with values chosen to break a careless
    // reader: doubles near the ends of their range, text with markup characters, a string of
    // blanks, an empty string, and bytes that include a zero.
    Dictionary nested;
    nested.setValue(s("deep"), s("value"));
    Collection items;
    items.append(1);
    items.append(s("two"));
    items.append(Value());
    Dictionary d;
    d.setValue(s("int"), -3);
    d.setValue(s("real"), 0.1);
    d.setValue(s("huge"), 1.5e300);
    d.setValue(s("tiny"), -2.5e-300);
    d.setValue(s("when"), Date::fromComponents(2009, 3, 7, 14, 5, 9.75));
    d.setValue(s("text"), s("é & <tag> \"q\" ü"));
    d.setValue(s("blanks"), s(" \t "));
    d.setValue(s("empty"), s(""));
    d.setValue(s("nested"), nested);
    d.setValue(s("items"), items);
    // The length is passed because the data starts with a zero byte, which would otherwise end it.
    d.setValue(s("bytes"), QByteArray("\x00\x01\xff binary", 10));
    d.setValue(s("file"), FileRef(s(CORANTINE_FIXTURES)));
    d.setValue(s("t"), true);
    d.setValue(s("f"), false);
    d.setValue(s("colour"), Color::rgb(255, 128, 10));
    d.setValue(s("nil"), Value());

    Dictionary back;
    back.setValue(s("old"), 1); // replaced by the load
    ASSERT_TRUE(LoadXML(back, ExportXMLString(d)));
    // Comparing the key lists checks the order of the entries as well as their presence.
    EXPECT_EQ(back.keys(), d.keys());
    EXPECT_EQ(back.value(s("int")).toInt32(), -3);
    EXPECT_EQ(back.value(s("real")).toDouble(), 0.1);
    EXPECT_EQ(back.value(s("huge")).toDouble(), 1.5e300);
    EXPECT_EQ(back.value(s("tiny")).toDouble(), -2.5e-300);
    EXPECT_EQ(back.value(s("when")).toDate(), Date::fromComponents(2009, 3, 7, 14, 5, 9)); // whole seconds
    EXPECT_EQ(back.value(s("text")).toString(), s("é & <tag> \"q\" ü"));
    EXPECT_EQ(back.value(s("blanks")).toString(), s(" \t "));
    // The kind is checked because an empty string must come back as a string and not as nil.
    EXPECT_TRUE(back.value(s("empty")).is(Value::Kind::String));
    EXPECT_EQ(back.value(s("nested")).toDictionary().value(s("deep")).toString(), s("value"));
    const Collection list = back.value(s("items")).toCollection();
    ASSERT_EQ(list.count(), 3);
    // Collections count their items from 1.
    EXPECT_EQ(list.item(1).toInt32(), 1);
    EXPECT_EQ(list.item(2).toString(), s("two"));
    EXPECT_TRUE(list.item(3).isNil());
    EXPECT_EQ(back.value(s("bytes")).toBytes(), QByteArray("\x00\x01\xff binary", 10));
    EXPECT_EQ(back.value(s("file")).toFile(), FileRef(s(CORANTINE_FIXTURES)));
    EXPECT_TRUE(back.value(s("t")).is(Value::Kind::Bool) && back.value(s("t")).toBool());
    EXPECT_TRUE(back.value(s("f")).is(Value::Kind::Bool) && !back.value(s("f")).toBool());
    EXPECT_EQ(back.value(s("colour")).toColor(), Color::rgb(255, 128, 10));
    // Asking for the key tells a stored nil apart from an entry that was dropped.
    EXPECT_TRUE(back.hasKey(s("nil")) && back.value(s("nil")).isNil());
    EXPECT_FALSE(back.hasKey(s("old")));
}

TEST(XMLDictionary, ReadsForeignFormsLeniently)
{
    // Numbers are read from as much of the start as makes sense: 12abc gives 12, abc gives 0, and
    // 99999999999 is held at the largest 32-bit value, 2147483647. Element names match in either
    // case, and blanks inside Base64 are skipped. A date that cannot be read, or a file that does
    // not exist, gives nil, but the key stays.
    struct Case {
        const char *element;
        Value expected;
    } cases[] = {
        {"<integer>12abc</integer>", 12},
        {"<integer>abc</integer>", 0},
        {"<INTEGER> -7</INTEGER>", -7},
        {"<integer>99999999999</integer>", qint32(2147483647)},
        {"<real>1.5e3x</real>", 1500.0},
        {"<real>.5</real>", 0.5},
        {"<real>nope</real>", 0.0},
        {"<color>#FF</color>", Color::rgb(0, 0, 255)},
        {"<color>#0</color>", Color()},
        {"<Color>#ffff00</Color>", Color::rgb(255, 255, 0)},
        // Comments and processing instructions are no part of a value, at
        // its top or inside the markup it holds.
        {"<string>a<b>c<!--m--></b><!--n--><![CDATA[<d>]]></string>", s("a<b>c</b><d>")},
        {"<string>out<!-- c -->3<?pi x?>.srt</string>", s("out3.srt")},
        {"<string><b><?pi?>c</b></string>", s("<b>c</b>")},
        {"<integer>4<!--0-->2</integer>", 42},
        // A CDATA section is text, as XML reads it; inside another element it
        // stays that element's markup.
        {"<string><![CDATA[ok.srt]]></string>", s("ok.srt")},
        {"<string>a<![CDATA[ & <b>]]>c</string>", s("a & <b>c")},
        {"<string><x><![CDATA[y]]></x></string>", s("<x><![CDATA[y]]></x>")},
        {"<integer><![CDATA[42]]></integer>", 42},
        {"<data>  cGFn\n  ZSBz ZXR1cA==  </data>", QByteArray("page setup")},
        {"<date>not a date</date>", Value()},
        {"<file>L25vL3N1Y2gvZmlsZQ==</file>", Value()}, // "/no/such/file"
    };
    for (const Case &c : cases) {
        Dictionary d;
        // The root element is deliberately not xmldict: the reader takes the entries whatever the
        // root is called.
        const QString text = kDeclaration + s("<other><key>k</key>") + s(c.element) + s("</other>");
        ASSERT_TRUE(LoadXML(d, text)) << c.element;
        ASSERT_TRUE(d.hasKey(s("k"))) << c.element;
        const Value v = d.value(s("k"));
        // The kinds are compared first, since the switch below picks the accessor by the kind that
        // was read and uses it on both values.
        EXPECT_EQ(v.kind(), c.expected.kind()) << c.element;
        switch (v.kind()) {
        case Value::Kind::Int32: EXPECT_EQ(v.toInt32(), c.expected.toInt32()) << c.element; break;
        case Value::Kind::Double: EXPECT_EQ(v.toDouble(), c.expected.toDouble()) << c.element; break;
        case Value::Kind::Color: EXPECT_EQ(v.toColor(), c.expected.toColor()) << c.element; break;
        case Value::Kind::String: EXPECT_EQ(v.toString(), c.expected.toString()) << c.element; break;
        case Value::Kind::Bytes: EXPECT_EQ(v.toBytes(), c.expected.toBytes()) << c.element; break;
        // Nil has no content to compare, so for those rows the check of the kind is enough.
        default: break;
        }
    }
    // A key in a CDATA section, as a job file may name its files.
    Dictionary keyed;
    // The value is a CDATA section followed by plain text, and the two must be joined into one
    // string.
    ASSERT_TRUE(LoadXML(keyed, wrap("<key><![CDATA[a&b]]></key><string><![CDATA[in]]>.srt</string>")));
    EXPECT_EQ(keyed.keys(), QStringList{s("a&b")});
    EXPECT_EQ(keyed.value(s("a&b")).toString(), s("in.srt"));
    Dictionary commented;
    ASSERT_TRUE(LoadXML(commented, wrap("<key>im<!--x-->port<?y?></key><string>a</string>")));
    EXPECT_EQ(commented.keys(), QStringList{s("import")});
}

// An entity is its text; one whose text the file does not hold would read as
// nothing, so the file is not well-formed. The message says which.
TEST(XMLDictionary, AnEntityWhoseTextTheFileLacksIsAnError)
{
    // The first two rows leave e undeclared, the second because the DTD it names is not read. The
    // rows with SYSTEM or PUBLIC point outside the file and are refused by the name of the entity
    // declared so, which is p in the third row although the text uses e. The last row declares e
    // inside the file, so it is replaced by its text.
    const struct {
        const char *doctype;
        const char *error; // "" when the file reads
    } cases[] = {
        {"", "Entity 'e' not declared."},
        {"<!DOCTYPE xmldict SYSTEM \"xmldict.dtd\">", "Entity 'e' not declared."},
        {"<!DOCTYPE xmldict [<!ENTITY % p SYSTEM \"p.dtd\">]>", "Entity 'p' is declared outside the file"},
        {"<!DOCTYPE xmldict [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>", "Entity 'e' is declared outside the file"},
        {"<!DOCTYPE xmldict [<!ENTITY e PUBLIC \"-//x//y\" \"y.dtd\">]>", "Entity 'e' is declared outside the file"},
        {"<!DOCTYPE xmldict [<!ENTITY e \"E\">]>", ""},
    };
    for (const auto &c : cases) {
        const QString text = kDeclaration + s(c.doctype) + s("<xmldict><key>k</key><string>&e;.srt</string></xmldict>");
        Dictionary d;
        d.setValue(s("kept"), 1);
        // An empty error text marks the row that loads, and that row must show no message.
        MessageCapture capture(*c.error ? 1 : 0);
        const bool loaded = LoadXML(d, text);
        EXPECT_EQ(loaded, !*c.error) << c.doctype;
        if (loaded) {
            EXPECT_EQ(d.value(s("k")).toString(), s("E.srt"));
            continue;
        }
        // The failed load must not have emptied or partly filled the dictionary.
        EXPECT_EQ(d.keys(), QStringList{s("kept")}) << c.doctype;
        ASSERT_EQ(capture.messages().size(), 1) << c.doctype;
        EXPECT_TRUE(capture.messages().first().contains(s(c.error))) << capture.messages().first().toStdString();
    }
}

TEST(XMLDictionary, AValuesMarkupIsItsElement)
{
    // Simple values are shown in full, as they would be written. Lists, dictionaries and data are
    // cut to an ellipsis between their tags, even when they are empty, so the markup stays short
    // however large the value is.
    const struct {
        Value value;
        const char *markup;
    } cases[] = {
        {29.97, "<real>29.97</real>"},
        {qint32(-1), "<integer>-1</integer>"},
        {true, "<true/>"},
        {Value(), "<null/>"},
        {s("a<b"), "<string>a&lt;b</string>"},
        {Color::rgb(0, 0, 255), "<color>#FF</color>"},
        {Collection(), "<array>\u2026</array>"},
        {Dictionary(), "<dict>\u2026</dict>"},
        {QByteArray("xy"), "<data>\u2026</data>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ValueMarkup(c.value), QString::fromUtf8(c.markup));
}

TEST(XMLDictionary, DropsEntriesWithoutAKeyOrOfUnknownKind)
{
    // A key takes the next element as its value, whatever that is. The unknown element uses up a,
    // so the string after it has no key and is lost. In the same way the second key element is
    // taken as the value of b, so c never becomes a key and its string is lost too.
    Dictionary d;
    ASSERT_TRUE(LoadXML(d, wrap("<key>a</key><unknown/><string>lost</string>"
                                "<key>b</key><key>c</key><string>keyless</string>"
                                "<key>d</key><integer>4</integer>")));
    EXPECT_EQ(d.keys(), QStringList{s("d")});

    Collection items;
    Dictionary withArray;
    // In an array the key elements add nothing and the values are appended one after another, so
    // two integers make two items even though one key follows another.
    ASSERT_TRUE(LoadXML(withArray, wrap("<key>list</key><array><key>x</key><integer>1</integer>"
                                        "<key>y</key><key>z</key><integer>2</integer></array>")));
    items = withArray.value(s("list")).toCollection();
    ASSERT_EQ(items.count(), 2);
    EXPECT_EQ(items.item(2).toInt32(), 2);

    // Asked, the reader names the top-level keys it dropped so, with the element.
    QTemporaryDir dir;
    QFile file(dir.filePath(s("unknown.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wrap("<key>a</key><unknown/><key>b</key><key>c</key><string>keyless</string>"
                    "<key>d</key><dict><key>e</key><text>f</text></dict>").toUtf8());
    file.close();
    Dictionary read;
    Dictionary unknown;
    ASSERT_FALSE(ReadXML(read, FileRef(file.fileName()), 1 << 20, DictionaryFileText::Unfit::Dropped, &unknown).failed());
    // The key e inside the dictionary d also has an unknown element, but it is below the top level
    // and so is not reported. The text c is not reported either, because its element was read as
    // the value of b.
    EXPECT_EQ(unknown.keys(), QStringList({s("a"), s("b")}));
    EXPECT_EQ(unknown.value(s("a")).toString(), s("unknown"));
    EXPECT_EQ(unknown.value(s("b")).toString(), s("key"));
}

// A key given twice holds its last value; asked, the reader gives the ones
// it replaced, as markup in the file's order, for the top level alone and in
// either case. A last value of an unknown element is dropped and named, the
// key keeping its earlier value; an earlier one is replaced like any other.
TEST(XMLDictionary, TellsTheTopLevelKeysGivenMoreThanOnce)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(s("twice.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The key a is given three times, once as a capital, and ends as 4. The key b changes from a
    // number to a dictionary. The key d ends with an unknown element and f begins with one, which
    // are the two cases that must be told apart. The e given twice inside c is below the top
    // level.
    file.write(wrap("<key>a</key><string>1</string><key>b</key><integer>2</integer><key>A</key><string>3</string>"
                    "<key>a</key><string>4</string><key>c</key><dict><key>e</key><true/><key>e</key><false/></dict>"
                    "<key>B</key><dict/><key>d</key><string>once</string><key>d</key><text>x</text>"
                    "<key>f</key><text>y</text><key>f</key><string>z</string>").toUtf8());
    file.close();
    Dictionary read;
    Dictionary unknown;
    Dictionary replaced;
    ASSERT_FALSE(ReadXML(read, FileRef(file.fileName()), 1 << 20, DictionaryFileText::Unfit::Dropped, &unknown, &replaced)
                     .failed());
    EXPECT_EQ(read.value(s("a")).toString(), s("4"));
    EXPECT_TRUE(read.value(s("b")).is(Value::Kind::Dictionary));
    EXPECT_EQ(read.value(s("d")).toString(), s("once"));
    EXPECT_EQ(read.value(s("f")).toString(), s("z"));
    // The key f is not listed here, since its last value is of a known kind. Its earlier unknown
    // value shows up among the replaced ones instead.
    EXPECT_EQ(unknown.keys(), QStringList{s("d")});
    EXPECT_EQ(unknown.value(s("d")).toString(), s("text"));
    // Collects the replaced markups of one key in their stored order. The items are counted from
    // 1, so the loop starts there and includes the count.
    const auto markups = [&replaced](const char *key) {
        QStringList texts;
        const Collection values = replaced.value(QString::fromLatin1(key)).toCollection();
        for (int i = 1; i <= values.count(); ++i)
            texts.append(values.item(i).toString());
        return texts;
    };
    // The four keys are a, b, d and f. The value once is listed for d although it is also the
    // value d keeps.
    EXPECT_EQ(replaced.count(), 4);
    EXPECT_EQ(markups("a"), (QStringList{s("<string>1</string>"), s("<string>3</string>")}));
    EXPECT_EQ(markups("b"), QStringList{s("<integer>2</integer>")});
    EXPECT_EQ(markups("d"), QStringList{s("<string>once</string>")});
    EXPECT_EQ(markups("f"), QStringList{s("<text>\u2026</text>")});
}

TEST(XMLDictionary, LooksForTheDeclarationInTheFirst80Characters)
{
    MessageCapture capture(0);
    // Positions count from 1, so the declaration at position 80 has 79 blanks before it.
    const auto withDeclarationAt = [](int position) {
        return QString(position - 1, QLatin1Char(' ')) + kDeclaration
            + s("<xmldict><key>read</key><integer>2</integer></xmldict>");
    };
    Dictionary d;
    d.setValue(s("kept"), 1);
    // One character too far and the text is not taken for a dictionary file at all: the load fails
    // without a message, unlike a malformed one.
    EXPECT_FALSE(LoadXML(d, withDeclarationAt(81)));
    EXPECT_TRUE(d.hasKey(s("kept")));
    EXPECT_FALSE(LoadXML(d, s("<xmldict/>")));
    // At 80 it is read: what stands before the declaration is dropped.
    EXPECT_TRUE(LoadXML(d, withDeclarationAt(80)));
    EXPECT_EQ(d.value(s("read")).toInt32(), 2);
    EXPECT_FALSE(d.hasKey(s("kept")));
    // An empty root is a valid file, so the load succeeds and clears what the dictionary held.
    EXPECT_TRUE(LoadXML(d, kDeclaration + s("<xmldict/>")));
    EXPECT_EQ(d.count(), 0);
    EXPECT_TRUE(capture.messages().isEmpty());
}

TEST(XMLDictionary, ReadsPastBlanksBlankLinesAndAByteOrderMark)
{
    MessageCapture capture(0);
    const QString body = kDeclaration + s("\n<xmldict><key>a</key><string>b</string></xmldict>\n");
    // The last of these is the byte-order mark in UTF-8.
    for (const QString &before : {s(" "), s("\n\n"), s("\r\n\t \r\n"), s("\xEF\xBB\xBF")}) {
        Dictionary d;
        ASSERT_TRUE(LoadXML(d, before + body)) << before.toStdString();
        EXPECT_EQ(d.value(s("a")).toString(), s("b"));
    }
    // A file too: the byte-order mark and the blank lines before the declaration.
    QTemporaryDir dir;
    QFile file(dir.filePath(s("prefs.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The mark comes before the blank lines, so both have to be skipped, in that order, to reach
    // the declaration.
    file.write("\xEF\xBB\xBF\n\n  " + body.toUtf8());
    file.close();
    Dictionary d;
    ASSERT_TRUE(LoadXML(d, FileRef(file.fileName())));
    EXPECT_EQ(d.value(s("a")).toString(), s("b"));
    EXPECT_TRUE(capture.messages().isEmpty());
}

TEST(XMLDictionary, FiltersControlCharactersBeforeParsing)
{
    // Tab, line feed and carriage return are kept, and so is 0x7F. The other characters below 0x20
    // are dropped, because XML 1.0 does not allow them and the parser would refuse the whole text.
    EXPECT_EQ(XMLCharacterFilter(s("a\x01\x08\tb\nc\rd\x0c\x1f\x7f" "é")), s("a\tb\nc\rd\x7f" "é"));
    Dictionary d;
    // The filter covers keys as well as values: the key is found as k, without the form feed.
    ASSERT_TRUE(LoadXML(d, wrap("<key>k\x0c</key><string>x\x01y</string>")));
    EXPECT_EQ(d.value(s("k")).toString(), s("xy"));
    // A file that an earlier writer left with U+FFFE or U+FFFF opens again.
    ASSERT_TRUE(LoadXML(d, wrap("<key>n</key><string>p\xEF\xBF\xBEq\xEF\xBF\xBFr</string>")));
    EXPECT_EQ(d.value(s("n")).toString(), s("pqr"));
}

TEST(XMLDictionary, ShowsTheNineLineMessageForMalformedXml)
{
    // The address has to be set before the load, since it appears in the last line of the message.
    SetSupportAddress(s("help@example.org"));
    MessageCapture capture(1);
    Dictionary d;
    d.setValue(s("kept"), 1);
    const QString text = kDeclaration + s("\r\n<xmldict>\n<key>a</key>\r<string>x</strin>\n<key>b</key>\n</xmldict>");
    EXPECT_FALSE(LoadXML(d, text));
    EXPECT_EQ(d.keys(), QStringList{s("kept")});
    ASSERT_EQ(capture.messages().size(), 1);
    // The lines of the message are separated by carriage returns alone.
    const QStringList lines = capture.messages().first().split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], s("Error XMLDictionary.LoadXML XMLException"));
    EXPECT_EQ(lines[1], s(""));
    EXPECT_TRUE(lines[2].startsWith(s("Line:4:"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(s("<string>x</strin>"))) << lines[2].toStdString();
    // The message quotes the line before the error and the line after it, so the place can be
    // found in a file whose line ends are counted differently elsewhere.
    EXPECT_EQ(lines[3], s("after <key>a</key>"));
    EXPECT_EQ(lines[4], s("before <key>b</key>"));
    EXPECT_EQ(lines[5], s("node string"));
    EXPECT_TRUE(lines[6].startsWith(s("token ")));
    EXPECT_TRUE(lines[7].startsWith(s("error ")) && lines[7].contains(QLatin1Char(':')));
    EXPECT_EQ(lines[8], s("Please send file to developer (help@example.org)"));
}

TEST(XMLDictionary, TheMessageQuotesOnlyTheTextAroundTheErrorOfALongLine)
{
    // One line of a megabyte, malformed near its middle: the box would take
    // seconds to lay out the whole line three times.
    const QString half(500000, QLatin1Char('a'));
    const QString text = kDeclaration + s("<xmldict><key>") + half + s("</wrong>") + half
        + s("</key></xmldict>");
    MessageCapture capture(1);
    Dictionary d;
    EXPECT_FALSE(LoadXML(d, text));
    ASSERT_EQ(capture.messages().size(), 1);
    const QString shown = capture.messages().first();
    // The limit holds for the whole message, so it covers the quoted lines together and not just
    // the one with the error.
    EXPECT_LT(shown.size(), 1500);
    const QStringList lines = shown.split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_TRUE(lines[2].contains(s("</wrong>"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QChar(0x2026))) << "marked where it was cut";
    // The quoted piece is cut at its start as well, so an ellipsis also follows the position and
    // its colon.
    EXPECT_TRUE(lines[2].contains(s(": ") + QChar(0x2026) + s("aaa"))) << lines[2].toStdString();
}

TEST(XMLDictionary, LoadsFilesAsUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(s("prefs.xml"));
    Dictionary d;
    // The file does not exist yet, so the load has to fail.
    EXPECT_FALSE(LoadXML(d, FileRef(path)));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The byte-order mark is written ahead of the text and must not end up in the way of the
    // declaration.
    f.write("\xEF\xBB\xBF");
    f.write(wrap("<key>name</key><string>Ærø</string>").toUtf8());
    f.close();
    ASSERT_TRUE(LoadXML(d, FileRef(path)));
    EXPECT_EQ(d.value(s("name")).toString(), s("Ærø"));
}

// The dictionary files have no attributes: an element with more than a
// handful is refused with the parse-error message before the XML reader,
// whose work grows with their square, sees it.
TEST(XMLDictionary, AnElementWithMoreThanAHandfulOfAttributesIsAParseError)
{
    // Builds a root element with the given number of attributes, laid out to mislead a simple
    // count. The comment before it holds something like a tag with ten attributes, which must not
    // be counted. Each attribute has an equals sign as its value, so counting those signs would
    // find 16 for eight attributes.
    auto root = [](int attributes) {
        QString text = kDeclaration + s("\n<!-- <a x=1 y=2 z=3 w=4 v=5 u=6 t=7 s=8 r=9 q=10> -->\n<xmldict");
        for (int i = 0; i < attributes; ++i)
            text += QStringLiteral(" a%1=\"=\"").arg(i);
        return text + s("><key>k</key><integer>1</integer></xmldict>");
    };
    // Eight is the largest number accepted, and nine the first one refused.
    Dictionary eight;
    EXPECT_TRUE(LoadXML(eight, root(8)));
    EXPECT_EQ(eight.value(s("k")).toInt32(), 1);

    MessageCapture capture(1);
    Dictionary nine;
    EXPECT_FALSE(LoadXML(nine, root(9)));
    ASSERT_EQ(capture.messages().size(), 1);
    const QStringList lines = capture.messages().first().split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], s("Error XMLDictionary.LoadXML XMLException"));
    EXPECT_TRUE(lines[2].startsWith(s("Line:3:Column:0: "))) << lines[2].toStdString();
    EXPECT_EQ(lines[5], s("node xmldict"));
    EXPECT_TRUE(lines[7].endsWith(s(":An element has more than 8 attributes."))) << lines[7].toStdString();
}

// The preferences as a job reads them, without a word: the same limit.
TEST(XMLDictionary, ThePreferencesReadQuietlyRefuseACrowdedElementToo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(s("preferences.xml"));
    for (const int attributes : {8, 9}) {
        QString text = kDeclaration + s("<xmldict");
        for (int i = 0; i < attributes; ++i)
            text += QStringLiteral(" a%1=\"x\"").arg(i);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((text + s("><key>k</key><integer>1</integer></xmldict>")).toUtf8());
        file.close();
        // A refused file gives no value at all, which a caller can tell apart from a file with no
        // entries.
        const std::optional<Dictionary> read = PreferencesFile::readQuietly(FileRef(path));
        EXPECT_EQ(read.has_value(), attributes == 8) << attributes;
    }
}

// The text goes to the XML reader in pieces: values that run over many of
// them, characters of several bytes cut between two, markup inside a value
// and entities all come back whole.
TEST(XMLDictionary, ReadsAFileOfManyPiecesAsItWasWritten)
{
    // The characters take two, three and four bytes in UTF-8 and the item numbers vary in length,
    // so the ends of the pieces fall at different places within them.
    Dictionary d;
    Collection list;
    for (int i = 0; i < 20000; ++i)
        list.append(QStringLiteral("item %1 é€𝄞").arg(i));
    d.setValue(s("list"), list);
    // The markup in this string is plain text to the writer, which escapes it, so it has to come
    // back as the same characters. The blanks and line end at the close check that nothing is
    // trimmed.
    const QString wide = QString(70001, QChar(0x00E9)) + s("<b>&amp;</b>") + QString(70000, QChar(0x20AC))
        + s("𝄞\r\n\t ");
    d.setValue(s("wide"), wide);
    Dictionary nested;
    for (int i = 0; i < 5000; ++i)
        nested.setValue(QStringLiteral("key%1").arg(i), i);
    d.setValue(s("nested"), nested);
    d.setValue(s("bytes"), QByteArray(200000, '\xAB'));

    QTemporaryDir dir;
    const QString path = dir.filePath(s("big.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ExportXMLString(d).toUtf8());
    file.close();
    // A guard on the test itself: with pieces of 64 KB, a file of this size takes more than 15 of
    // them.
    ASSERT_GT(file.size(), 1000000);

    MessageCapture capture(0);
    Dictionary back;
    ASSERT_TRUE(LoadXML(back, FileRef(path)));
    EXPECT_EQ(back.keys(), d.keys());
    const Collection items = back.value(s("list")).toCollection();
    ASSERT_EQ(items.count(), list.count());
    for (int i = 1; i <= list.count(); ++i)
        ASSERT_EQ(items.item(i).toString(), list.item(i).toString()) << i;
    // A carriage return written as a reference comes back; the parser makes the raw line end one LF.
    EXPECT_EQ(back.value(s("wide")).toString(), wide);
    const Dictionary nestedBack = back.value(s("nested")).toDictionary();
    ASSERT_EQ(nestedBack.count(), 5000);
    // Keys are found in either case, so the capitals reach the entry stored as key4999.
    EXPECT_EQ(nestedBack.value(s("KEY4999")).toInt32(), 4999);
    EXPECT_EQ(back.value(s("bytes")).toBytes(), QByteArray(200000, '\xAB'));

    // A value element holding markup over pieces keeps it as markup.
    const QString text = kDeclaration + s("<xmldict><key>k</key><string>") + QString(100000, u'a')
        + s("<i x=\"1\">b<!--c--></i><?p d?>") + QString(100000, u'z') + s("</string></xmldict>");
    Dictionary marked;
    ASSERT_TRUE(LoadXML(marked, text));
    // The element and its attribute are kept as markup, while the comment inside it and the
    // processing instruction after it are gone.
    EXPECT_EQ(marked.value(s("k")).toString(), QString(100000, u'a') + s("<i x=\"1\">b</i>") + QString(100000, u'z'));
    EXPECT_TRUE(capture.messages().isEmpty());
}

// A file is UTF-8 whatever its declaration says.
TEST(XMLDictionary, ADeclaredEncodingIsNotTaken)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(s("latin.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes C3 86 and C3 B8 are Æ and ø in UTF-8. Read in the declared encoding they would
    // give two characters each.
    file.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<xmldict><key>name</key><string>\xC3\x86r\xC3\xB8"
               "</string></xmldict>\n");
    file.close();
    Dictionary d;
    ASSERT_TRUE(LoadXML(d, FileRef(path)));
    EXPECT_EQ(d.value(s("name")).toString(), s("Ærø"));
}

// Bytes that are not UTF-8 read as U+FFFD, wherever the pieces fall.
TEST(XMLDictionary, BytesThatAreNotUtf8ReadAsReplacementCharacters)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(s("latin.xml"));
    // Both sequences are broken off: E9 announces two more bytes but a blank follows, and C3
    // announces one more but a tag follows. The tag must survive, or the element would not be
    // closed.
    const QByteArray start = "<?xml version=\"1.0\"?>\n<xmldict><key>name</key><string>caf\xE9 \xC3</string>"
                             "<key>long</key><string>";
    // The cut sequence stands across the first piece's end (64 KB).
    const QByteArray padding(65535 - start.size(), 'p');
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text before this is 65535 bytes long, so E2 is the last byte of the first piece and 82
    // the first of the second.
    file.write(start + padding + "\xE2\x82</string></xmldict>\n");
    file.close();
    Dictionary d;
    ASSERT_TRUE(LoadXML(d, FileRef(path)));
    // As the text decoded whole has them.
    EXPECT_EQ(d.value(s("name")).toString(), QString::fromUtf8("caf\xE9 \xC3"));
    // The expected text is decoded with the < that follows in the file and then loses it again, so
    // the decoder meets the broken sequence before another character and not at the end of its
    // input.
    EXPECT_EQ(d.value(s("long")).toString(), QString::fromUtf8(padding + "\xE2\x82<").chopped(1));
}

// Read for a caller that words its own message: each failure says what it
// is, and nothing is shown.
TEST(XMLDictionary, ReadXMLTellsWhyQuietly)
{
    QTemporaryDir dir;
    // Writes one file into the temporary folder and returns its path. The file is closed when the
    // local object goes out of scope, so the bytes are on disk before the path is used.
    const auto put = [&dir](const char *name, const QByteArray &bytes) {
        QFile file(dir.filePath(s(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // Opening a pipe for reading can block until something writes to it, so the reader has to
    // recognise it without opening it. The last line of the test checks that it did.
    ScratchFifo fifo(dir.filePath(s("pipe.xml")));
    ASSERT_TRUE(fifo.made());
    using Kind = LoadFailure::Kind;
    using Problem = Files::ReadResult::Problem;
    const struct {
        QString path;
        Kind kind;
        Problem file;
        qint64 line;
    } cases[] = {
        {put("good.xml", wrap("<key>a</key><string>b</string>").toUtf8()), Kind::None, Problem::None, 0},
        {dir.filePath(s("missing.xml")), Kind::File, Problem::Missing, 0},
        {fifo.path(), Kind::File, Problem::NotAFile, 0},
        {put("large.xml", wrap("<key>a</key><string>" + QByteArray(200, 'x') + "</string>").toUtf8()), Kind::File,
         Problem::TooLarge, 0},
        {put("text.xml", "importpath in.srt\n"), Kind::NoDeclaration, Problem::None, 0},
        {put("broken.xml", "<?xml version=\"1.0\"?>\n<xmldict>\n<key>a</key>\n<string>b</strin>\n</xmldict>\n"),
         Kind::Malformed, Problem::None, 4},
    };
    MessageCapture capture(0);
    for (const auto &c : cases) {
        Dictionary d;
        d.setValue(s("kept"), 1);
        // The limit of 150 bytes lies between the good file, which has 90, and the large one,
        // whose string alone has 200.
        const LoadFailure failure = ReadXML(d, FileRef(c.path), 150);
        EXPECT_EQ(failure.kind, c.kind) << c.path.toStdString();
        EXPECT_EQ(failure.file, c.file) << c.path.toStdString();
        EXPECT_EQ(failure.error.line, c.line) << c.path.toStdString();
        // The old key must be there exactly when the read failed: a success replaces the contents,
        // and a failure of whatever kind leaves them.
        EXPECT_EQ(d.hasKey(s("kept")), failure.failed()) << c.path.toStdString();
    }
    EXPECT_TRUE(capture.messages().isEmpty());
    EXPECT_FALSE(fifo.opened());
}
