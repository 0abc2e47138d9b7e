#pragma once

#include "TenThousandTitles.h"

#include "export/EBUExporterQV.h"
#include "style/Subtitle.h"
#include "titles/TitleListOperations.h"

// The EBU STL benchmarks' exporter: the shared 10,000 titles at 25 frames a
// second in the Latin table.
namespace BenchTitles {

inline void prepareEbuExporter(EBUExporterQV &exporter)
{
    exporter.style = std::make_shared<Subtitle>();
    exporter.style->framerate = QStringLiteral("25");
    exporter.titles = TitleListOperations::titlesFromText(tenThousandTitles(), exporter.style, {});
    exporter.documentname = QStringLiteral("Film");
    exporter.dict.setValue(QStringLiteral("textencoding"), QStringLiteral("Latin"));
}

} // namespace BenchTitles
