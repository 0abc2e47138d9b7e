/*
 * Checks TextOutput, which gathers a file line by line and passes the text to an encoder in
 * pieces. Callers add lines and continue them, then call take() for the bytes, which also empties
 * the output for a next file. Most tests wrap it in a recorder that keeps every piece, so they can
 * check where the text was cut as well as the result. The last two cover the UTF-8 encoder and
 * sending the bytes to a device.
 */
#include "export/TextOutput.h"

#include <QBuffer>
#include <QStringList>

#include <iterator>

#include <gtest/gtest.h>

namespace {

// An output that keeps every piece it was given, encoded as UTF-8.
struct Recorded {
    // Has to stand before output, whose encoder writes into it: members are built in this order
    // and destroyed in reverse.
    QStringList pieces;
    TextOutput output;
    // The encoder captures this, so a Recorded must stay where it was made; in a copy the encoder
    // would still write into the first object's pieces.
    explicit Recorded(const QString &lineEnd, TextOutput::Pieces kind = TextOutput::Pieces::Lines)
        : output(lineEnd, [this](const QString &piece, QByteArray &bytes) {
              pieces << piece;
              bytes += piece.toUtf8();
          }, kind)
    {
    }
};

TEST(TextOutput, LinesAreJoinedByTheLineEnd)
{
    // The line end stands between lines and not after the last. No line and one empty line
    // therefore both give no bytes, while the empty line after "b" shows as a final line end.
    const struct {
        QStringList lines;
        const char *lineEnd;
    } cases[] = {
        {{}, "\r\n"},
        {{QString()}, "\r\n"},
        {{"a", "", "b", ""}, "\r\n"},
        {{"", "x"}, "\n"},
        {{"a", "b"}, ""},
    };
    for (const auto &c : cases) {
        Recorded file(QString::fromLatin1(c.lineEnd));
        for (const QString &line : c.lines)
            file.output.line(line);
        EXPECT_EQ(file.output.take(), c.lines.join(QString::fromLatin1(c.lineEnd)).toUtf8()) << c.lines.join(u'|').toStdString();
    }
}

TEST(TextOutput, WhatFollowsALineContinuesIt)
{
    Recorded file(QStringLiteral("\r\n"));
    file.output.line(QStringLiteral("Dialogue: ")) << QStringLiteral("0:00") << u',' << QLatin1StringView("x");
    // line() without text starts a new, empty line, and number() returns the output, so the chain
    // can go on.
    file.output.line().number(-12) << u' ';
    // Called on the output itself, this continues the current line. The value is beyond 32 bits.
    file.output.number(1234567890123);
    file.output << QStringLiteral(" end");
    EXPECT_EQ(file.output.take(), QByteArray("Dialogue: 0:00,x\r\n-12 1234567890123 end"));
}

TEST(TextOutput, ATitleTextGivesOneLineForEachOfItsLines)
{
    // An empty text adds no line at all. A lone carriage return separates two empty lines, so
    // after "first" come two line ends and nothing more.
    const struct {
        const char *text;
        const char *file;
    } cases[] = {
        {"", "first"},
        {"one", "first\none"},
        {"one\rtwo", "first\none\ntwo"},
        {"\r", "first\n\n"},
        {"a\r\rb\r", "first\na\n\nb\n"},
    };
    for (const auto &c : cases) {
        Recorded file(QStringLiteral("\n"));
        file.output.line(QStringLiteral("first"));
        file.output.textLines(QString::fromLatin1(c.text));
        EXPECT_EQ(file.output.take(), QByteArray(c.file)) << c.text;
    }
}

TEST(TextOutput, ALongFileIsEncodedInPiecesEachEndingAfterALineEnd)
{
    // Enough lines to fill several pieces, with a two-byte character and a surrogate pair in each,
    // so that a cut in the wrong place would change the bytes.
    QStringList lines;
    for (int i = 0; i < 20000; ++i)
        lines << QStringLiteral("line %1 \u00E9\U0001F600").arg(i);
    lines << QString(100000, u'x'); // longer than a piece, no line end inside
    lines << QStringLiteral("last");
    for (const char *lineEnd : {"\r\n", "\r", "\n"}) {
        Recorded file(QString::fromLatin1(lineEnd));
        for (const QString &line : lines)
            file.output.line(line);
        const QString whole = lines.join(QString::fromLatin1(lineEnd));
        EXPECT_EQ(file.output.take(), whole.toUtf8());
        // More than one piece shows that the text is encoded in parts; joined again, the parts
        // must give the whole text without loss or repetition.
        ASSERT_GT(file.pieces.size(), 4);
        EXPECT_EQ(file.pieces.join(QString()), whole);
        // Leaves out the last piece, which ends with "last" and has no line end.
        for (qsizetype i = 0; i + 1 < file.pieces.size(); ++i) {
            const QChar last = file.pieces[i].back();
            EXPECT_TRUE(last == u'\r' || last == u'\n') << i;
        }
        // Nothing is kept: a second file starts empty.
        file.output.line(QStringLiteral("again"));
        EXPECT_EQ(file.output.take(), QByteArray("again"));
    }
}

TEST(TextOutput, AWholeFormSeesTheWholeTextOnceEvenWhenEmpty)
{
    // The encoder is called once even without text, and the recorder then holds one empty piece. A
    // form that puts something around the text needs that call.
    Recorded empty(QStringLiteral("\r"), TextOutput::Pieces::Whole);
    EXPECT_EQ(empty.output.take(), QByteArray());
    EXPECT_EQ(empty.pieces, QStringList({QString()}));

    Recorded file(QStringLiteral("\r"), TextOutput::Pieces::Whole);
    for (int i = 0; i < 20000; ++i)
        file.output.line(QStringLiteral("line %1").arg(i));
    // Nothing may be encoded before take(), however long the text grows.
    EXPECT_EQ(file.pieces.size(), 0);
    file.output.take();
    EXPECT_EQ(file.pieces.size(), 1);
}

// Appended piece by piece onto bytes already there, the bytes are those of
// toUtf8, also where a piece holds or ends in half a surrogate pair.
TEST(TextOutput, UTF8IsAppendedAsToUtf8EncodesEachPiece)
{
    const char16_t pair[] = {0xD83D, 0xDE00};
    // Read in order: a lone high half, a full pair, a lone low half, a high half before a letter,
    // a lone low half and another full pair.
    const char16_t halves[] = {0xD83D, 0xD83D, 0xDE00, 0xDE00, 0xD800, u'a', 0xDFFF, 0xDBFF, 0xDFFF};
    // The values on both sides of each change in UTF-8 length, 0x7F and 0x80 or 0x7FF and 0x800,
    // and those next to the surrogate range.
    const char16_t edges[] = {0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFD, 0xFFFF};
    // The third piece is a high half and the fourth starts with its low half. Each piece is
    // encoded by itself, so the two must not be joined into one character.
    const QStringList pieces = {QStringLiteral("plain"), QStringLiteral("caf\u00e9 \u20ac \u3042"),
                                QString(QChar(0xD83D)), QString(QChar(0xDE00)) + u'x',
                                QString::fromUtf16(pair, 2), QString(40000, QChar(0x3042)), QString(),
                                QString::fromUtf16(halves, std::size(halves)),
                                QString::fromUtf16(edges, std::size(edges))};
    QByteArray appended = "head ";
    QByteArray expected = appended;
    for (const QString &piece : pieces) {
        TextOutput::appendUtf8(appended, piece);
        expected += piece.toUtf8();
        EXPECT_EQ(appended, expected) << piece.size();
    }
}

// Given a device, the bytes go on to it while the file is made, not only at
// its end, and they are those take() would hand back; take() hands back none.
TEST(TextOutput, ADeviceGetsTheBytesAsTheyGather)
{
    QBuffer device;
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    TextOutput file = TextOutput::utf8(QStringLiteral("\r\n"));
    // From here on the encoded bytes go to the device, which has to stay open until take() has
    // sent the rest.
    file.streamTo(&device);
    QStringList lines;
    for (int i = 0; i < 100000; ++i)
        lines << QStringLiteral("line %1 \u00E9\U0001F600").arg(i);
    qint64 before = -1;
    for (const QString &line : lines) {
        file.line(line);
        // True only for the last line, so the size is read when all lines are in but take() has
        // not run. Above zero, bytes went out early; below the whole size, the rest was still
        // waiting for take().
        if (line.startsWith(u"line 99999 "))
            before = device.size();
    }
    const QByteArray whole = lines.join(QStringLiteral("\r\n")).toUtf8();
    EXPECT_GT(before, 0);
    EXPECT_LT(before, whole.size());
    EXPECT_EQ(file.take(), QByteArray());
    EXPECT_EQ(device.data(), whole);
}

} // namespace
