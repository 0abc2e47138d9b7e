/*
 * Checks the XML reader, the node tree and the writer, largely by round trips. Text is parsed into
 * XmlNode trees and compared with the markup they give back, while what XmlWriter produces is read
 * again by Qt's own stream reader or by Xml::parse. The later tests hold reading in pieces to the
 * result of reading the whole text: the same chosen elements, the same outcome and the same error.
 * Several of them pass 2 as the number of attributes a tag may have, so that a tag with three is
 * refused as crowded.
 */
#include "platform/Xml.h"
#include "platform/XmlWriter.h"

#include "TestText.h"

#include <QTemporaryDir>
#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

TEST(Xml, KeepsWhitespaceOnlyText)
{
    const XmlNode doc = Xml::parse(s("<a>\n\t<b>  </b>\n<c>\t</c></a>"));
    ASSERT_FALSE(doc.isNull());
    const XmlNode a = doc.firstChildElement();
    // The children are text, b, text and c; a reader that dropped blank text would leave only two.
    ASSERT_EQ(a.childCount(), 4);
    EXPECT_TRUE(a.child(0).isText());
    EXPECT_EQ(a.child(0).text(), s("\n\t"));
    EXPECT_EQ(a.child(1).firstChild().text(), s("  "));
    EXPECT_EQ(a.child(2).text(), s("\n"));
    EXPECT_EQ(a.child(3).firstChild().text(), s("\t"));
    EXPECT_TRUE(a.child(1).parent().sameAs(a));
    EXPECT_TRUE(a.parent().sameAs(doc));
}

TEST(Xml, MarkupReproducesWhatWasRead)
{
    // Each text is already in the form that markup writes, with short empty elements and the
    // attributes in their given, unsorted order, so it can be compared character for character.
    const char *cases[] = {
        "<a z=\"1\" b=\"2\" m=\"3\"/>",
        "<a>x &amp; y &lt;z&gt;</a>",
        "<a><!-- note --><![CDATA[<raw> & ]]><?pi some data?></a>",
        "<p:a xmlns:p=\"urn:x\"><p:b/>\n\t<c/></p:a>",
        "<!DOCTYPE lang><lang><record/></lang>",
    };
    for (const char *c : cases) {
        const XmlNode doc = Xml::parse(s(c));
        ASSERT_FALSE(doc.isNull()) << c;
        EXPECT_EQ(doc.markup(), s(c));
    }
    const XmlNode doc = Xml::parse(s("<a><b>t</b></a>"));
    // An inner node gives only its own subtree; passing true, as below, puts the XML declaration
    // in front.
    EXPECT_EQ(doc.firstChildElement().firstChild().markup(), s("<b>t</b>"));
    EXPECT_EQ(doc.markup(true), s("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><b>t</b></a>"));
}

TEST(Xml, ReportsTheLineOfAMalformedText)
{
    struct Case {
        const char *text;
        qint64 line;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<a>\n<b>\n</a>\n", 4},
        {"<a>\n\n  <b x=1/></a>", 3},
        {"<a>&undeclared;</a>", 1},
        {"", 1},
        {"<?xml version=\"1.0\"?><!DOCTYPE lang>", 1},
    };
    for (const Case &c : cases) {
        XmlParseError error;
        // Preset to a value that no case expects, so that a parse that fails without filling in
        // the line is noticed.
        error.line = -1;
        EXPECT_TRUE(Xml::parse(s(c.text), &error).isNull()) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_FALSE(error.message.isEmpty()) << c.text;
        EXPECT_NE(error.code, 0) << c.text;
    }
}

TEST(Xml, RefusesTreesTooDeepToWalk)
{
    const auto nested = [](int depth) {
        return QString(s("<a>")).repeated(depth) + QString(s("</a>")).repeated(depth);
    };
    // The depth limit lies somewhere between these two: 1000 levels must still be read, 100000
    // must be refused with an error rather than exhaust the stack.
    EXPECT_FALSE(Xml::parse(nested(1000)).isNull());
    XmlParseError error;
    EXPECT_TRUE(Xml::parse(nested(100000), &error).isNull());
    EXPECT_EQ(error.line, 1);
}

TEST(Xml, NeverLoadsExternalEntities)
{
    QTemporaryDir dir;
    const QString secretPath = dir.filePath(QStringLiteral("secret.txt"));
    QFile secret(secretPath);
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    // The file has real content, so that an entity that was loaded would show up in the markup
    // below.
    secret.write("top secret");
    secret.close();
    const QString text = s("<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e SYSTEM \"file://")
                         + secretPath + s("\">]><a>&e;</a>");
    const XmlNode doc = Xml::parse(text);
    // The document is still accepted; the external reference just contributes nothing, which
    // leaves the element empty.
    ASSERT_FALSE(doc.isNull());
    EXPECT_EQ(doc.firstChildElement().markup(), s("<a/>"));
}

TEST(XmlWriter, EscapesTextAndAttributesSoAParserReadsThemBack)
{
    // A parser turns a raw carriage return in text into a line feed, and raw tabs and line breaks
    // in an attribute into blanks. These characters survive only if the writer puts them out as
    // character references.
    const QString text = s("a & b < c > d \" ' \r\n\t é");
    const QString attribute = s("x \"q\" & <y> '\t\n\r'");
    XmlWriter w;
    w.startElement(s("e"));
    w.writeAttribute(s("v"), attribute);
    w.writeText(text);
    w.endElement();

    // The stream reader, not our tree, is the oracle here.
    QXmlStreamReader r(w.output());
    ASSERT_EQ(r.readNext(), QXmlStreamReader::StartDocument);
    ASSERT_EQ(r.readNext(), QXmlStreamReader::StartElement);
    EXPECT_EQ(r.attributes().value(s("v")).toString(), attribute);
    EXPECT_EQ(r.readElementText(), text);
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
}

TEST(XmlWriter, DropsWhatXmlCannotCarryFromEveryKindOfText)
{
    // Between the letters stand a control character, the two noncharacters U+FFFE and U+FFFF, and
    // a high and a low surrogate without partners. The emoji is a proper surrogate pair and has to
    // stay, as do the tab and the line feed.
    const QString bad = QStringLiteral("a") + QChar(0x01) + u'b' + QChar(0xFFFE) + u'c' + QChar(0xFFFF)
        + u'd' + QChar(0xD800) + u'e' + QChar(0xDFFF) + u'f' + s("\U0001F600\t\n");
    const QString good = s("abcdef\U0001F600\t\n");
    EXPECT_EQ(Xml::legalCharacters(bad), good);
    // Equal data pointers show that a text with nothing to remove is returned without a copy of
    // its characters.
    EXPECT_EQ(Xml::legalCharacters(good).constData(), good.constData()) << "clean text is shared";
    EXPECT_EQ(Xml::legalCharacters(s("x") + QChar(0xD83D)), s("x")) << "a cut pair at the end";

    XmlWriter w;
    w.startElement(s("e"));
    w.writeAttribute(s("v"), bad);
    w.writeText(bad);
    w.writeCData(bad);
    w.writeComment(bad);
    w.writeProcessingInstruction(s("pi"), bad);
    w.endElement();
    QXmlStreamReader r(w.output());
    // Collects one entry for each of the five writes above, in the order written: attribute, text,
    // CDATA, comment and processing instruction.
    QStringList texts;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement())
            texts << r.attributes().value(s("v")).toString();
        else if (r.isCharacters() || r.isComment())
            texts << r.text().toString();
        else if (r.isProcessingInstruction())
            texts << r.processingInstructionData().toString();
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(texts, (QStringList{good, good, good, good, good})) << texts.join(u'|').toStdString();
}

// A text read in pieces is scanned a piece at a time: the scan tells where
// the markup begins that the piece does not see end.
TEST(Xml, ACrowdedTagIsFoundInPiecesAsInTheWholeText)
{
    // The comment, the CDATA section and the processing instruction each hold what looks like a
    // tag of three attributes, but must not be counted. The tag d has only two, one of them with
    // an equals sign as its value, so e, on the third line, is the first crowded tag.
    const QString text = s("<?xml version=\"1.0\"?>\n<a><!-- <b x=1 y=2 z=3> --><![CDATA[<c x=1 y=2 z=3>]]>\n"
                           "<?p x=1 y=2 z=3?><d x=\"=\" y=\"2\"/> é <e x=\"1\" y=\"2\" z=\"3\"/></a>");
    XmlParseError whole;
    ASSERT_TRUE(Xml::crowded(text, 2, &whole));
    EXPECT_EQ(whole.line, 3);
    EXPECT_EQ(whole.node, s("e"));
    // Counted from the opening bracket of e, offset 16 is the equals sign of z, its third
    // attribute. A piece must therefore be longer than crowdedAt + 16 to show the crowding, though
    // it need not reach the end of the tag.
    const qsizetype crowdedAt = text.indexOf(s("<e "));
    for (qsizetype cut = 0; cut <= text.size(); ++cut) {
        qsizetype complete = -1;
        const bool found = Xml::crowded(QStringView(text).first(cut), 2, nullptr, &complete);
        // Each markup counts in the piece that sees it end.
        EXPECT_EQ(found, cut > crowdedAt + 16) << cut;
        if (found)
            continue;
        ASSERT_LE(complete, cut) << cut;
        // Scanning can resume at complete without losing anything: the rest still holds the
        // crowded tag from its start. It is either the end of the piece, when no markup is left
        // open, or the opening bracket of the unfinished markup.
        const QStringView rest = QStringView(text).sliced(complete);
        EXPECT_EQ(Xml::crowded(rest, 2), true) << cut;
        EXPECT_TRUE(complete == cut || text[complete] == u'<') << cut;
    }
}

TEST(XmlWriter, WritesAttributesInTheOrderGivenAndEmptyElementsShort)
{
    XmlNode root = XmlNode::createElement(s("r"));
    root.setAttribute(s("zeta"), s("1"));
    root.setAttribute(s("alpha"), s("2"));
    root.setAttribute(s("zeta"), s("3")); // replaced in place
    const XmlNode last = XmlNode::createElement(s("last"));
    root.appendChild(last);
    root.insertBefore(XmlNode::createText(s("\n\t")), last);
    // Three insertions build the order first, text, last: last is appended, the text goes before
    // it, and first goes before the text, which is the first child by then.
    root.insertBefore(XmlNode::createElement(s("first")), root.firstChild());
    EXPECT_EQ(root.markup(), s("<r zeta=\"3\" alpha=\"2\"><first/>\n\t<last/></r>"));

    // Moving a node takes it out of its old parent.
    XmlNode other = XmlNode::createElement(s("o"));
    other.appendChild(last);
    // The element first and the text remain.
    EXPECT_EQ(root.childCount(), 2);
    EXPECT_TRUE(last.parent().sameAs(other));
}

TEST(XmlWriter, CommentsNeverHoldTwoHyphens)
{
    const char *cases[] = {"a--b", "---", "end-", "-", "plain", "-->"};
    for (const char *c : cases) {
        XmlWriter w;
        w.startElement(s("a"));
        w.writeComment(s(c));
        w.endElement();
        const QString out = w.output();
        const QString body = out.mid(7, out.size() - 7 - 7); // between "<a><!--" and "--></a>"
        EXPECT_FALSE(body.contains(s("--"))) << c;
        // A hyphen at the end would join the closing marker and form "--->", which XML forbids.
        EXPECT_FALSE(body.endsWith(QLatin1Char('-'))) << c;
        QString compact = body;
        // With blanks removed from both sides the texts must match, so the writer may separate
        // hyphens with blanks but may not drop or replace any.
        EXPECT_EQ(compact.remove(QLatin1Char(' ')), s(c).remove(QLatin1Char(' '))) << c;
        EXPECT_FALSE(Xml::parse(out).isNull()) << out.toStdString();
    }
}

TEST(XmlWriter, SplitsCDataEndMarker)
{
    XmlWriter w;
    w.startElement(s("a"));
    // The marker cannot stand inside one CDATA section, so the writer has to spread it over more
    // than one; readElementText joins the parts again.
    w.writeCData(s("x]]>y"));
    w.endElement();
    QXmlStreamReader r(w.output());
    r.readNextStartElement();
    EXPECT_EQ(r.readElementText(), s("x]]>y"));
}

// The chosen elements come whole, in document order, with the chain of open
// elements around them; a chosen element's inner elements are not asked for.
TEST(Xml, ParsingInPiecesHandsOverEachChosenElementWhole)
{
    const QString text = s("<?xml version=\"1.0\"?><!-- c --><r k=\"v\"><f i=\"1\"><t n=\"1\">a<t n=\"in\"/>"
                           "<![CDATA[<b>]]></t></f>text<t n=\"2\"/><g><f><t n=\"3\">&amp;<!-- x --></t></f></g></r>");
    QStringList asked;
    QStringList taken;
    const bool read = Xml::parseElements(
        text,
        [&](const XmlNode &element, const Xml::Around &around) {
            // The choice is made at the start tag, when the element has its name and attributes
            // but no children yet.
            EXPECT_EQ(element.childCount(), 0);
            QStringList names;
            // Notes each open element as its name and number of attributes, outermost first, so
            // "t:r(1)/f(1)" is a t inside f inside r.
            for (const XmlNode &open : around)
                names << open.name() + u'(' + QString::number(open.attributes().size()) + u')';
            asked << element.name() + u':' + names.join(u'/');
            // Returning true has the element collected and handed to the second callback;
            // returning false goes on into its children.
            return element.name() == u"t";
        },
        [&](const XmlNode &element, const Xml::Around &around) {
            taken << element.markup() + u'@' + QString::number(around.size());
        },
        nullptr);
    EXPECT_TRUE(read);
    // The root is asked about with nothing around it. The t with n="in" does not appear, since it
    // lies inside a t already chosen.
    EXPECT_EQ(asked, QStringList({s("r:"), s("f:r(1)"), s("t:r(1)/f(1)"), s("t:r(1)"), s("g:r(1)"), s("f:r(1)/g(0)"),
                                  s("t:r(1)/g(0)/f(0)")}));
    EXPECT_EQ(taken, QStringList({s("<t n=\"1\">a<t n=\"in\"/><![CDATA[<b>]]></t>@2"), s("<t n=\"2\"/>@1"),
                                  s("<t n=\"3\">&amp;<!-- x --></t>@3")}));
}

// A text that parse refuses is refused alike, with the same error, once the
// elements before the fault have been handed over.
TEST(Xml, ParsingInPiecesRefusesWhatParseRefuses)
{
    const QString deep = QString(s("<a>")).repeated(100000) + QString(s("</a>")).repeated(100000);
    const QString cases[] = {
        s("<r><t/>\n<t>\n</r>"),
        s("<r><t/>&undeclared;</r>"),
        s(""),
        s("<r/><r/>"),
        s("<r><t/></r"),
        s("<r><t/>") + deep + s("</r>"),
        s("<r><t/><t a=\"\" b=\"\" c=\"\"/></r>"),
    };
    for (const QString &text : cases) {
        XmlParseError expected;
        // The limit of 2 matters only for the last case, whose second t has three attributes; the
        // others are refused by any limit. Both readers must be given the same one for their
        // errors to agree.
        EXPECT_TRUE(Xml::parse(text, &expected, 2).isNull()) << qPrintable(text.left(40));
        XmlParseError error;
        qsizetype taken = 0;
        const bool read = Xml::parseElements(
            text, [](const XmlNode &element, const Xml::Around &) { return element.name() == u"t"; },
            [&taken](const XmlNode &, const Xml::Around &) { ++taken; }, &error, 2);
        EXPECT_FALSE(read) << qPrintable(text.left(40));
        EXPECT_EQ(std::tuple(error.line, error.column, error.code, error.message, error.node, error.token),
                  std::tuple(expected.line, expected.column, expected.code, expected.message, expected.node,
                             expected.token))
            << qPrintable(text.left(40));
        // No case has more than one complete t before its fault, and some have none.
        EXPECT_LE(taken, 1) << qPrintable(text.left(40));
    }
}

// Handed over in pieces cut anywhere, once or twice, a text is read as it is
// whole: the same elements taken, the same outcome and error, a crowded tag
// being the error wherever it stands, content after the root read too.
TEST(Xml, ATextCutAnywhereIsReadAsWhole)
{
    // The first text is well formed and full of places where a cut could mislead: a CRLF pair, a
    // lone carriage return, "<t>" inside a comment, CDATA and a processing instruction, an entity,
    // and a surrogate pair. The others fail through content after the root, an undeclared entity,
    // a crowded tag or an early end.
    const QString cases[] = {
        s("<?xml version=\"1.0\"?>\r\n<!-- a <t> -->\r<r><t n=\"1\">a &amp; b\r\n<![CDATA[<t>]]></t><?p <t>?>"
          "<t n='2'>\u00E9\U0001F600</t></r>\n<!-- end -->\n"),
        s("<r><t>1</t><t>2</t></r> <r/>"),
        s("<r><t>1</t></r>x"),
        s("<r><t>1</t><t>&undeclared;</t><t a=\"\" b=\"\" c=\"\"/></r>"),
        s("<r><t>1</t>\n<t a=\"1\" b=\"2\" c=\"3\"/><t>"),
        s("<r><t>1</t><t"),
    };
    const auto readIn = [](const TextPieces &pieces, QStringList &taken, XmlParseError &error) {
        return Xml::parseElements(
            pieces, [](const XmlNode &element, const Xml::Around &) { return element.name() == u"t"; },
            [&taken](const XmlNode &element, const Xml::Around &) { taken << element.markup(); }, &error, 2);
    };
    const auto same = [](const XmlParseError &a, const XmlParseError &b) {
        return std::tuple(a.line, a.column, a.code, a.message) == std::tuple(b.line, b.column, b.code, b.message);
    };
    for (const QString &text : cases) {
        QStringList wholeTaken;
        XmlParseError wholeError;
        const bool wholeRead = readIn(TextPiece::of(text), wholeTaken, wholeError);
        XmlParseError parsed;
        // Reading the whole text as a single piece must succeed exactly when parse does, which
        // makes it a sound yardstick for the cuts below.
        EXPECT_EQ(Xml::parse(text, &parsed, 2).isNull(), !wholeRead) << qPrintable(text);
        if (!wholeRead) {
            EXPECT_TRUE(same(parsed, wholeError)) << qPrintable(text);
        }
        const qsizetype n = text.size();
        for (qsizetype first = 1; first < n; ++first) {
            // Starting at first makes the middle piece empty once for each position, which covers
            // the single cuts; a text of three characters is cut at (1,1), (1,2) and (2,2).
            for (qsizetype second = first; second < n; ++second) {
                // A surrogate pair is never cut.
                if (text[first].isLowSurrogate() || text[second].isLowSurrogate())
                    continue;
                QStringList cut = {text.first(first), text.sliced(first, second - first), text.sliced(second)};
                // An empty string is how the source says that the text has ended, so an empty
                // piece left in the list would end the reading early.
                cut.removeAll(QString());
                const TextPieces pieces = [&cut] { return cut.isEmpty() ? QString() : cut.takeFirst(); };
                QStringList taken;
                XmlParseError error;
                const bool read = readIn(pieces, taken, error);
                const std::string where = (text.left(30) + s(" cut at ") + QString::number(first) + s(", ")
                                           + QString::number(second)).toStdString();
                EXPECT_EQ(read, wholeRead) << where;
                EXPECT_TRUE(same(error, wholeError)) << where << " line " << error.line << " column " << error.column
                                                     << " " << qPrintable(error.message);
                // After a failure only the outcome and the error are compared, not which elements
                // had been handed over by then.
                if (wholeRead) {
                    EXPECT_EQ(taken, wholeTaken) << where;
                }
            }
        }
    }
}
