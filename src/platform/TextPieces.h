#pragma once

#include <QString>

#include <functional>

// A text handed over a piece at a time, so that a reader that works through
// it need not have it whole: each call gives the next piece, an empty one
// once every piece is given. No piece ends between the halves of a
// surrogate pair.
using TextPieces = std::function<QString()>;

namespace TextPiece {

// The pieces of a whole text, which must outlive them.
TextPieces of(const QString &text);
// The text of all the pieces still to come.
QString joined(const TextPieces &pieces);

} // namespace TextPiece
