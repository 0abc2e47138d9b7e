/*
 * Reads teletext subtitles through the EBU STL base class, which does the parsing; what is added
 * here is a format row of its own and the colour word that answers the base's hook for style
 * words.
 */
#include "import/EBUConverterTeletext.h"

namespace ImportFormats {
extern const ImportFormat ebuTeletext; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::ebuTeletext = {
    .label = "EBU (STL Binary) Teletext",
    .converter = makeConverter<EBUConverterTeletext>,
    .binary = true,
};

EBUConverterTeletext::EBUConverterTeletext() : EBUConverter(ImportFormats::ebuTeletext) {}

QString EBUConverterTeletext::DetectComments(const QByteArray &filteredText)
{
    // Each row is searched for in the whole text before the next is tried, so a text with 0x02
    // ahead of 0x01 still gives " color(255,0,0)".
    static const struct {
        char code;
        const char *word;
    } colours[] = {
        {0x01, " color(255,0,0)"},   {0x02, " color(0,255,0)"},   {0x03, " color(255,255,0)"},
        {0x04, " color(0,0,255)"},   {0x05, " color(255,0,255)"}, {0x06, " color(0,255,255)"},
        {0x07, " color(255,255,255)"}, {0x00, " color(0,0,0)"},
    };
    // The table's order decides, not the place in the text.
    for (const auto &colour : colours)
        if (filteredText.contains(colour.code))
            return QString::fromLatin1(colour.word);
    return {};
}
