#include "export/PictureListExporterQV.h"
#include "platform/Text.h"
#include "style/Subtitle.h"

namespace ExportFormats {
extern const ExportFormat fab; // listed in ExportRegistry.cpp
}

namespace {

// "FAB": a picture list without header, one line per timed title: picture
// file, in, out and the picture area (0, 0 and the frame size), separated
// by single spaces.
class FABExporterQV : public PictureListExporterQV {
public:
    FABExporterQV() : PictureListExporterQV(ExportFormats::fab) {}

protected:
    QByteArray ExportEvent() override;
};

} // namespace

constinit const ExportFormat ExportFormats::fab = {
    .label = "FAB",
    .make = makeExporter<FABExporterQV>,
    .extension = ".txt",
    .options = PictureListExporterQV::options,
    .encoding = "UTF-8",
};

QByteArray FABExporterQV::ExportEvent()
{
    const Subtitle &document = requireStyle();
    const QString area = QStringLiteral(" 000 000 ") + Text::format(document.width, QStringLiteral("000")) + u' '
                         + Text::format(document.height, QStringLiteral("000"));
    TextOutput file = ScriptFile();
    ForEachPicture([&](const Entry &entry) { file.line(entry.name) << u' ' << entry.in << u' ' << entry.out << area; });
    return file.take();
}
