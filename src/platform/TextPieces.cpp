/*
 * Cuts a text into pieces on demand and joins pieces back up, an empty piece marking the end for
 * both.
 */
#include "platform/TextPieces.h"

namespace TextPiece {

TextPieces of(const QString &text)
{
    constexpr qsizetype pieceLength = 64 * 1024;
    return [&text, at = qsizetype(0)]() mutable {
        qsizetype end = std::min(at + pieceLength, text.size());
        // A cut at 65536 that would split a surrogate pair moves to 65537.
        if (end < text.size() && text[end].isLowSurrogate())
            ++end;
        const QString piece = text.mid(at, end - at);
        at = end;
        return piece;
    };
}

QString joined(const TextPieces &pieces)
{
    QString text;
    // Stops at the first empty piece, leaving the source used up.
    for (QString piece = pieces(); !piece.isEmpty(); piece = pieces())
        text += piece;
    return text;
}

} // namespace TextPiece
