#pragma once

#include <QString>

// The filter every import's result passes, whichever converter or exporter
// read it. (Converters read their text through ReaderContext.)
namespace ConverterText {

// The text without its control characters but tab, CR and LF: what an
// import hands over holds none, whatever bytes its file had. A line of
// nothing else is left out, so it does not part its title in two.
QString withoutControls(const QString &text);

} // namespace ConverterText
