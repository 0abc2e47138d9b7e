/*
 * Turns a style's DVD palette values into the "$" command lines and closing "//" comment lines of
 * an STL script, which the caller writes out in list order.
 */
#include "export/STLPaletteLines.h"

#include "style/Subtitle.h"

namespace STLPaletteLines {

// The caller chooses only the keyword of the text contrast line, passed with its "$":
// "$textContrast" gives "$textContrast = " and the value.
QStringList of(const Subtitle &style, const QString &textContrastKeyword, const QString &shortVersion)
{
    // Entries carry no line ends, since the caller's output adds the chosen ones.
    return {
        QStringLiteral("$ColorIndex1 =  ") + style.DVDinfo(QStringLiteral("textColor")),
        QStringLiteral("$ColorIndex2 =  ") + style.DVDinfo(QStringLiteral("Outline1Color")),
        QStringLiteral("$ColorIndex3 =  ") + style.DVDinfo(QStringLiteral("Outline2Color")),
        QStringLiteral("$ColorIndex4 =  ") + style.DVDinfo(QStringLiteral("BackgroundColor")),
        textContrastKeyword + QStringLiteral(" = ") + style.DVDinfo(QStringLiteral("textContrast")),
        QStringLiteral("$Outline1Contrast = ") + style.DVDinfo(QStringLiteral("Outline1Contrast")),
        QStringLiteral("$Outline2Contrast = ") + style.DVDinfo(QStringLiteral("Outline2Contrast")),
        QStringLiteral("$BackgroundContrast = ") + style.DVDinfo(QStringLiteral("BackgroundContrast")),
        QStringLiteral("// STL file by Quoravista Corantine ") + shortVersion,
        QStringLiteral("// ") + style.DVDinfo(QStringLiteral("Comments")),
    };
}

} // namespace STLPaletteLines
