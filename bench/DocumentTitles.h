#pragma once

#include "pictures/PictureExportTitle.h"
#include "style/Subtitle.h"

#include <QList>
#include <QString>

#include <memory>

// The titles of the picture export benchmarks.
namespace BenchDocument {

// The text of title n: two lines, one word italic.
inline QString titleText(int n)
{
    return QStringLiteral("Title %1: the quick brown <i>fox</i> jumps\rover the lazy dog").arg(n);
}

// count titles in the standard's default style (border 2) with a soft
// shadow and a font size of a sixteenth of the frame height.
inline QList<PictureExportTitle> documentTitles(const QString &standard, int count)
{
    auto style = std::make_shared<Subtitle>(standard);
    style->shadowalpha = 0.5;
    style->shadowsoft = 2;
    style->size = style->height / 16;
    QList<PictureExportTitle> titles;
    for (int n = 1; n <= count; ++n)
        titles.append({n, titleText(n), QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), style});
    return titles;
}

} // namespace BenchDocument
