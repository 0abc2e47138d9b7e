/*
 * Finds the XML declaration at the start of a text that comes in pieces, then hands the text on
 * from there. The constructor reads ahead into a buffer, which next() gives out before it goes
 * back to the source.
 */
#include "export/XmlFileText.h"

#include "export/ExportError.h"
#include "platform/Labels.h"
#include "platform/Text.h"

#include <utility>

XmlFileText::XmlFileText(const TextPieces &text) : text_(text)
{
    constexpr int reach = 80;
    // Four characters more than the reach, so that a five-character "<?xml" beginning at character
    // 80 is still seen whole, up to 84.
    for (QString piece; Text::length(head_) < reach + 4 && !(piece = text_()).isEmpty();)
        head_ += piece;
    const int declaration = Text::indexOfIgnoreCase(Text::left(head_, reach + 4), QStringLiteral("<?xml"));
    if (declaration == 0 || declaration > reach)
        throw ExportError(Labels::text("notxmldocument", "This is not an XML document"));
    // The declaration in the letter case the parser takes.
    head_ = QStringLiteral("<?xml") + Text::mid(head_, declaration + 5);
}

QString XmlFileText::next()
{
    return head_.isEmpty() ? text_() : std::exchange(head_, QString());
}
