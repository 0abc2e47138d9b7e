#include "support/DictionaryFileText.h"

#include "platform/Xml.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

#include <random>

namespace {

// A file's pieces are as long as this (what Files::readPieces hands over).
constexpr qsizetype kPiece = 64 * 1024;

const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmldict><key>a</key><string>";

// The text of the whole file in one go, which the pieces must add up to.
QString wholeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return Xml::legalCharacters(utf8(bytes));
}

struct Pieces {
    QString text;
    std::vector<QString> taken; // the text of each piece
};

// The bytes handed over in pieces of the given lengths, the last piece
// taking what is left.
Pieces inPieces(const QByteArray &bytes, qsizetype length)
{
    DictionaryFileText file;
    Pieces pieces;
    for (qsizetype at = 0; at < bytes.size(); at += length) {
        pieces.taken.push_back(file.take(QByteArrayView(bytes).sliced(at, std::min(length, bytes.size() - at))));
        pieces.text += pieces.taken.back();
    }
    pieces.text += file.rest();
    EXPECT_EQ(file.state(), DictionaryFileText::State::Text);
    return pieces;
}

// A file whose bytes at the piece's boundary are `middle`, its first byte
// the last of the first piece plus `shift`.
QByteArray acrossTheBoundary(const QByteArray &middle, qsizetype shift)
{
    QByteArray bytes = kDeclaration;
    bytes += QByteArray(kPiece - 1 + shift - bytes.size(), 'a');
    return bytes + middle + "</string></xmldict>\n";
}

} // namespace

// Every cut of a sequence of two, three and four bytes at the boundary, and
// faulty bytes there, give the text of the whole file.
TEST(DictionaryFileText, ASequenceCutAtAPiecesEndIsReadWhole)
{
    const struct {
        const char *name;
        QByteArray middle;
        const char *text; // what the middle reads as
    } cases[] = {
        {"two bytes", "\xC3\xA9", "\xC3\xA9"},
        {"three bytes", "\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"four bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"an invalid byte", "x\xFFy", "x\xEF\xBF\xBDy"},
        {"a lead byte without its last byte", "\xE2\x82y", nullptr},
        {"a stray continuation byte", "\x80\xC3\xA9", nullptr},
        {"a lead byte never used", "\xC0\xC3\xA9", nullptr},
        {"a sequence no character has", "\xF4\x90\x80\x80z", nullptr},
    };
    for (const auto &c : cases) {
        for (qsizetype shift = -4; shift <= 1; ++shift) {
            SCOPED_TRACE(std::string(c.name) + ", shifted by " + std::to_string(shift));
            const QByteArray bytes = acrossTheBoundary(c.middle, shift);
            const QString expected = wholeText(bytes);
            if (c.text) {
                EXPECT_TRUE(expected.contains(QString::fromUtf8(c.text)));
            }
            EXPECT_EQ(inPieces(bytes, kPiece).text, expected);
            EXPECT_EQ(inPieces(bytes, 1).text, expected);
        }
    }
}

// A run of non-ASCII characters longer than a piece is told a piece at a
// time, not held back until an ASCII byte comes.
TEST(DictionaryFileText, ARunLongerThanAPieceIsToldAsItComes)
{
    QByteArray run;
    for (int i = 0; i < 3 * kPiece; ++i)
        run += "\xC3\xA9";
    const QByteArray bytes = kDeclaration + run + "</string></xmldict>\n";
    const Pieces pieces = inPieces(bytes, kPiece);
    EXPECT_EQ(pieces.text, wholeText(bytes));
    ASSERT_GT(pieces.taken.size(), 3U);
    for (size_t i = 1; i + 1 < pieces.taken.size(); ++i) {
        SCOPED_TRACE(i);
        // Each piece's text is its own bytes' (but for a character cut at either end).
        EXPECT_GE(pieces.taken[i].size(), kPiece / 2 - 1);
        EXPECT_LE(pieces.taken[i].size(), kPiece / 2 + 1);
    }
}

// Bytes of every kind cut anywhere read as the whole does.
TEST(DictionaryFileText, AnyCutGivesTheTextOfTheWhole)
{
    const QByteArray parts[] = {"a", "<", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xFF", "\x80", "\xC3",
                                "\xE2\x82", "\xF0\x9F\x98", "\xED\xA0\x80", "\xEF\xBB\xBF", "\x01", "\xC0\xAF"};
    std::mt19937 random(67);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes = kDeclaration;
        while (bytes.size() < 2000)
            bytes += parts[random() % std::size(parts)];
        const qsizetype length = qsizetype(1 + random() % 40);
        SCOPED_TRACE(round);
        ASSERT_EQ(inPieces(bytes, length).text, wholeText(bytes)) << "pieces of " << length;
    }
}
