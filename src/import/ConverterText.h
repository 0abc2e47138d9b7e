#pragma once

#include <QString>
#include <QStringList>

// The split rules every text converter uses on the content DoConvert gets
// (line end CR), and the filter every import's result passes. Pieces keep
// their blanks; empty pieces count, so a text ending in a line end has an
// empty last line; an empty text is one empty piece.
namespace ConverterText {

// The lines: the text cut at every CR.
QStringList lines(const QString &text);
// The blocks: the text cut at every CR CR (each block then cut with lines()).
QStringList blocks(const QString &text);
// Whether the text begins with one of the digits 0 to 9.
bool startsWithDigit(const QString &text);
// The text without its control characters but tab, CR and LF: what an
// import hands over holds none, whatever bytes its file had. A line of
// nothing else is left out, so it does not part its title in two.
QString withoutControls(const QString &text);

} // namespace ConverterText
