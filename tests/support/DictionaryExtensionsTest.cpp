/*
 * Checks the typed getters that read a Dictionary entry into an output argument and return whether
 * its kind was accepted. readAll() runs eight getters on one entry and turns each outcome into a
 * short string, so that a table can state for every stored kind which getters take it. The
 * remaining tests cover what a single value cannot show: containers are shared rather than copied,
 * and binary data survives being written as XML and loaded again.
 */
#include "support/DictionaryExtensions.h"

#include "platform/Color.h"
#include "support/XMLDictionary.h"

#include "TestText.h"

#include <gtest/gtest.h>

using namespace DictionaryExtensions;

namespace {

// What each getter reports for the entry under "k"; "-" when it refuses.
struct Reads {
    QString integer, real, boolean, string, dictionary, colour, binary, collection;
};

Reads readAll(const Dictionary &d)
{
    // Most outputs start with a recognisable value. If a getter refuses but has changed its
    // output, the result is "written!" instead of "-", because callers may put a default there and
    // ignore the return value.
    Reads r;
    qint32 i = -99;
    double x = -99;
    bool b = false;
    QString t = s("old");
    Dictionary dict;
    Color c = Color::rgb(1, 2, 3);
    QByteArray bytes("old");
    Collection coll;
    const QString k = s("k");
    r.integer = GetInteger(d, k, i) ? QString::number(i) : (i == -99 ? s("-") : s("written!"));
    r.real = GetDouble(d, k, x) ? QString::number(x) : (x == -99 ? s("-") : s("written!"));
    r.boolean = GetBoolean(d, k, b) ? (b ? s("true") : s("false")) : (!b ? s("-") : s("written!"));
    r.string = GetString(d, k, t) ? t : (t == s("old") ? s("-") : s("written!"));
    r.dictionary = GetDictionary(d, k, dict) ? QString::number(dict.count()) : s("-");
    r.colour = GetColor(d, k, c) ? QString::number(c.value, 16)
                                 : (c == Color::rgb(1, 2, 3) ? s("-") : s("written!"));
    // The brackets tell an accepted but empty array, "[]", from an empty string left by mistake.
    r.binary = GetBinary(d, k, bytes) ? s("[") + QString::fromLatin1(bytes) + s("]")
                                      : (bytes == "old" ? s("-") : s("written!"));
    r.collection = GetCollection(d, k, coll) ? QString::number(coll.count()) : s("-");
    return r;
}

} // namespace

TEST(DictionaryExtensions, EachGetterTakesOnlyItsKinds)
{
    Dictionary nested;
    nested.setValue(s("a"), 1);
    Collection items;
    items.append(1);
    items.append(2);
    // Kinds are not converted, with few exceptions: an integer also reads as a real, and nil reads
    // as empty binary data. The string "12" is not parsed as a number, and a 64-bit integer is
    // refused by all eight getters. Strings come back with each line end, \n or \r\n, turned into
    // \r.
    struct Case {
        const char *name;
        Value stored;
        Reads expected;
    } cases[] = {
        // kind         integer real  bool    string        dict colour  binary  collection
        {"integer", 3, {"3", "3", "-", "-", "-", "-", "-", "-"}},
        {"double", 2.5, {"-", "2.5", "-", "-", "-", "-", "-", "-"}},
        {"bool", true, {"-", "-", "true", "-", "-", "-", "-", "-"}},
        {"string", s("12"), {"-", "-", "-", "12", "-", "-", "-", "-"}},
        {"lines", s("a\nb\r\nc\rd"), {"-", "-", "-", "a\rb\rc\rd", "-", "-", "-", "-"}},
        {"nil", Value(), {"-", "-", "-", "-", "-", "-", "[]", "-"}},
        {"bytes", QByteArray("xyz"), {"-", "-", "-", "-", "-", "-", "[xyz]", "-"}},
        {"colour", Color::rgb(255, 0, 16), {"-", "-", "-", "-", "-", "ff0010", "-", "-"}},
        {"dict", nested, {"-", "-", "-", "-", "1", "-", "-", "-"}},
        {"collection", items, {"-", "-", "-", "-", "-", "-", "-", "2"}},
        {"int64", qint64(5), {"-", "-", "-", "-", "-", "-", "-", "-"}},
    };
    for (const Case &c : cases) {
        Dictionary d;
        // Stored under "K" and read under "k".
        d.setValue(s("K"), c.stored); // keys ignore case
        const Reads r = readAll(d);
        EXPECT_EQ(r.integer, c.expected.integer) << c.name;
        EXPECT_EQ(r.real, c.expected.real) << c.name;
        EXPECT_EQ(r.boolean, c.expected.boolean) << c.name;
        EXPECT_EQ(r.string, c.expected.string) << c.name;
        EXPECT_EQ(r.dictionary, c.expected.dictionary) << c.name;
        EXPECT_EQ(r.colour, c.expected.colour) << c.name;
        EXPECT_EQ(r.binary, c.expected.binary) << c.name;
        EXPECT_EQ(r.collection, c.expected.collection) << c.name;
    }

    // A missing entry is refused even by GetBinary, unlike a nil entry, which it accepts.
    const Reads missing = readAll(Dictionary());
    for (const QString &r : {missing.integer, missing.real, missing.boolean, missing.string,
                             missing.dictionary, missing.colour, missing.binary, missing.collection})
        EXPECT_EQ(r, s("-"));
    // GetValue has no kind to check, so only the missing key makes it refuse, and v keeps its 7.
    Value v = 7;
    EXPECT_FALSE(GetValue(Dictionary(), s("k"), v));
    EXPECT_EQ(v.toInt32(), 7);
}

TEST(DictionaryExtensions, ContainersComeBackByReference)
{
    Dictionary nested;
    Dictionary d;
    d.setValue(s("n"), nested);
    Dictionary got;
    ASSERT_TRUE(GetDictionary(d, s("n"), got));
    // The result is the very same dictionary, so a change made through got also shows in the one
    // stored in d.
    EXPECT_TRUE(got.sameAs(nested));
}

TEST(DictionaryExtensions, BinaryValueSurvivesTheFile)
{
    Dictionary d;
    BinaryValue(d, s("empty"), QByteArray());
    // The length is given because the middle byte is zero; without it the array would end after
    // the first byte.
    BinaryValue(d, s("three"), QByteArray("\x01\x00\x02", 3));
    // Empty data is stored as nil, which is why GetBinary has to accept nil.
    EXPECT_TRUE(d.value(s("empty")).isNil());

    Dictionary back;
    // The loop below reads both the original and the reloaded dictionary, so it needs the load to
    // have worked.
    ASSERT_TRUE(XMLDictionary::LoadXML(back, XMLDictionary::ExportXMLString(d)));
    for (const Dictionary &dict : {d, back}) {
        // The old content shows that reading the empty entry clears the array and does not merely
        // return true.
        QByteArray bytes("old");
        EXPECT_TRUE(GetBinary(dict, s("empty"), bytes));
        EXPECT_TRUE(bytes.isEmpty());
        EXPECT_TRUE(GetBinary(dict, s("three"), bytes));
        EXPECT_EQ(bytes, QByteArray("\x01\x00\x02", 3));
    }
    EXPECT_TRUE(XMLDictionary::ExportXMLString(d).contains(s("<null/>")));
}
