#include "import/CodePageDecoders.h"

#include "platform/TextEncoding.h"

#include <array>

namespace {

// ISO/IEC 6937 bytes 0xA0-0xFF outside the accents 0xC0-0xCF, as subtitle
// files use them: quotation marks plain, the bar a dash, the trade mark
// spelled out; null where code page 850 decides.
const char16_t *const single[96] = {
    nullptr, u"\u00A1", u"\u00A2", u"\u00A3", u"$", u"\u00A5", nullptr, u"\u00A7",  // A0
    nullptr, u"'", u"\"", u"\"", u"\u2190", u"\u2191", u"\u2192", u"\u2193",         // A8
    u"\u00B0", u"\u00B1", u"\u00B2", u"\u00B3", u"\u00D7", u"\u00B5", u"\u00B6", u"\u00B7", // B0
    u"\u00F7", u"'", u"\"", u"\"", u"\u00BC", u"\u00BD", u"\u00BE", u"\u00BF",      // B8
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,         // C0 accents
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,         // C8 accents
    u"\u2014", u"\u00B9", u"\u00AE", u"\u00A9", u"TM", nullptr, u"\u00AC", u"\u00A6", // D0
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,         // D8
    nullptr, u"\u00C6", u"\u0110", nullptr, u"\u0126", nullptr, u"\u0132", u"\u013F", // E0
    u"\u0141", u"\u00D8", u"\u0152", nullptr, u"\u00DE", u"\u0166", u"\u014A", nullptr, // E8
    nullptr, u"\u00E6", u"\u0111", u"\u00F0", u"\u0127", nullptr, u"\u0133", u"\u0140", // F0
    u"\u0142", u"\u00F8", u"\u0153", u"\u00DF", nullptr, u"\u0167", u"\u014B", nullptr, // F8
};

const QString baseLetters = QStringLiteral("aceinouyACEINOUY");

// An accent byte: the combining mark it stands for, and for some accents
// the precomposed letters of the sixteen base letters (a letter left bare
// takes no accent).
struct Accent {
    char16_t mark;
    const char16_t *letters;
};

const Accent accents[16] = {
    {0, nullptr},                                          // C0: none
    {0x0300, u"\u00E0c\u00E8\u00ECn\u00F2\u00F9y\u00C0C\u00C8\u00CCN\u00D2\u00D9Y"}, // grave
    {0x0301, u"\u00E1c\u00E9\u00EDn\u00F3\u00FAy\u00C1C\u00C9\u00CDN\u00D3\u00DAY"}, // acute
    {0x0302, u"\u00E2c\u00EA\u00EEn\u00F4\u00FBy\u00C2C\u00CA\u00CEN\u00D4\u00DBY"}, // circumflex
    {0x0303, u"\u00E3cei\u00F1\u00F5uy\u00C3CEI\u00D1\u00D5UY"},                      // tilde
    {0x0304, nullptr},                                     // macron
    {0x0306, nullptr},                                     // breve
    {0x0307, nullptr},                                     // dot above
    {0x0308, u"\u00E4c\u00EB\u00EFn\u00F6\u00FC\u00FF\u00C4C\u00CB\u00CFN\u00D6\u00DC\u0178"}, // diaeresis
    {0, nullptr},                                          // C9: none
    {0x030A, nullptr},                                     // ring (å and Å below)
    {0x0327, u"a\u00E7einouyA\u00C7EINOUY"},               // cedilla
    {0x0320, nullptr},                                     // line below
    {0x030B, nullptr},                                     // double acute
    {0x0328, nullptr},                                     // ogonek
    {0x030C, nullptr},                                     // caron
};

bool isAsciiLetter(uchar b)
{
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
}

// An accent byte and the letter after it.
QString accented(uchar accentByte, uchar letter)
{
    const Accent &accent = accents[accentByte - 0xC0];
    const QChar l(letter);
    if (!accent.mark) // no accent of its own: the letter is kept bare
        return QString(l);
    const qsizetype base = baseLetters.indexOf(l);
    if (base >= 0 && accent.letters)
        return QString(QChar(accent.letters[base]));
    if (accentByte == 0xCA && (letter == 'a' || letter == 'A'))
        return QString(QChar(letter == 'a' ? 0x00E5 : 0x00C5));
    const QString decomposed = QString(l) + QChar(accent.mark);
    // A letter outside the sixteen keeps its accent as one character where
    // there is one.
    return base >= 0 ? decomposed : decomposed.normalized(QString::NormalizationForm_C);
}

const std::array<QString, 256> &cp850()
{
    static const std::array<QString, 256> table = [] {
        std::array<QString, 256> t;
        for (int b = 0; b < 256; ++b)
            t[b] = TextEncoding::dosLatin1().decode(QByteArray(1, char(b)));
        return t;
    }();
    return table;
}

const std::array<char16_t, 128> &cp852High()
{
    static const std::array<char16_t, 128> table = [] {
        std::array<char16_t, 128> t{};
        const TextEncoding dosLatin2 = TextEncoding::named(QStringLiteral("DOS Latin2"));
        for (int b = 0x80; b < 0x100; ++b)
            t[b - 0x80] = dosLatin2.decode(QByteArray(1, char(b))).at(0).unicode();
        t[0xB3 - 0x80] = 0x01C0; // the vertical stroke as a letter, not box drawing
        t[0xEE - 0x80] = 0x021B; // t with comma below, as Romanian writes it
        t[0xF0 - 0x80] = u'-';   // the soft hyphen shown
        // Signs, shades, box drawing, spacing accents and the no-break space
        // have no character here.
        for (int b : {0x9E, 0xAA, 0xCF, 0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF, 0xFE, 0xB4, 0xB9,
                      0xBA, 0xBB, 0xBC, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC8, 0xC9,
                      0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xD9, 0xDA, 0xF1, 0xF2, 0xF3, 0xF4, 0xF7,
                      0xF8, 0xF9, 0xFA, 0xFF})
            t[b - 0x80] = 0;
        return t;
    }();
    return table;
}

} // namespace

namespace CodePageDecoders {

QString latinFloating(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = uchar(bytes[i]);
        if (b < 0x80) {
            text += QChar(b);
        } else if (b >= 0xC0 && b <= 0xCF) {
            // An accent without a letter after it is dropped; what follows is read on its own.
            if (i + 1 < bytes.size() && isAsciiLetter(uchar(bytes[i + 1])))
                text += accented(b, uchar(bytes[++i]));
        } else if (const char16_t *entry = latinFloatingSingle(b)) {
            text += QString::fromUtf16(entry);
        } else {
            text += cp850()[b];
        }
    }
    return text;
}

QString latin852(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = uchar(c);
        if (b < 0x80)
            text += QChar(b);
        else if (const char16_t ch = latin852High(b))
            text += QChar(ch);
        else
            text += QStringLiteral("<%1>").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

const char16_t *latinFloatingSingle(uchar byte)
{
    return byte >= 0xA0 ? single[byte - 0xA0] : nullptr;
}

char16_t latin852High(uchar byte)
{
    return byte >= 0x80 ? cp852High()[byte - 0x80] : 0;
}

} // namespace CodePageDecoders
