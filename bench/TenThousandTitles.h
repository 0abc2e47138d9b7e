#pragma once

#include "timecode/TimeCode.h"
#include "titles/TitleListText.h"

#include <QString>
#include <QStringList>

// The title list the benchmarks share.
namespace BenchTitles {

constexpr int kTitles = 10000;

// A list of count two-line titles, each four seconds from 10:00:00:00 on,
// two seconds long, at 25 frames a second; the second line is italic.
inline QString titleList(int count)
{
    TimeCode in;
    in.SetText(QStringLiteral("10:00:00:00"));
    QStringList blocks;
    for (int i = 0; i < count; ++i) {
        TimeCode out = in.Clone();
        out.SetFrames(in.GetFrames() + 50);
        blocks << QStringLiteral("/tc %1 %2\rTitle number %3 has a first line\r<i>and a second one</i>")
                      .arg(in.GetText(), out.GetText())
                      .arg(i + 1);
        in.SetFrames(in.GetFrames() + 100);
    }
    return TitleListText::joinBlocks(blocks);
}

// The list of kTitles titles.
inline QString tenThousandTitles()
{
    static const QString text = titleList(kTitles);
    return text;
}

} // namespace BenchTitles
