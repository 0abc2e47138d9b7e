#include "export/SkippedBlock.h"

#include "platform/Labels.h"
#include "platform/Text.h"

#include <QStringList>

namespace SkippedBlock {

QString quoted(const QString &line)
{
    constexpr qint32 longest = 40;
    const QString trimmed = line.trimmed();
    return Text::length(trimmed) > longest ? Text::left(trimmed, longest - 1) + QChar(0x2026) : trimmed;
}

QString where(qint32 line, const QString &quotedLine, bool one)
{
    const QStringList place{QString::number(line), quotedLine};
    return one ? Labels::text("importskippedfirstone", "It is at line ^1: \u201c^2\u201d.", place)
               : Labels::text("importskippedfirstmany", "The first is at line ^1: \u201c^2\u201d.", place);
}

} // namespace SkippedBlock
