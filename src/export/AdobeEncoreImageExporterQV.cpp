#include "export/PictureListExporterQV.h"
#include "style/Subtitle.h"

namespace ExportFormats {
extern const ExportFormat adobeEncoreImage; // listed in ExportRegistry.cpp
}

namespace {

// "Adobe Encore Image": a picture script with two header lines (display
// area, pictures' folder), then one line per timed title: number, in, out
// and picture file, separated by single spaces.
class AdobeEncoreImageExporterQV : public PictureListExporterQV {
public:
    AdobeEncoreImageExporterQV() : PictureListExporterQV(ExportFormats::adobeEncoreImage) {}

protected:
    QByteArray ExportEvent() override;
};

} // namespace

constinit const ExportFormat ExportFormats::adobeEncoreImage = {
    .label = "Adobe Encore Image",
    .make = makeExporter<AdobeEncoreImageExporterQV>,
    .extension = ".txt",
    .options = PictureListExporterQV::optionsWithFolder,
    .encoding = "UTF-8",
};

QByteArray AdobeEncoreImageExporterQV::ExportEvent()
{
    const Subtitle &document = requireStyle();
    // The whole frame, not reduced by one as the Scenarist area is.
    TextOutput file = ScriptFile();
    file.line(QStringLiteral("Zone_d'affichage (0,0,%1,%2)").arg(document.width).arg(document.height));
    file.line(QStringLiteral("R\u00E9pertoire ")) << FolderPath();
    ForEachPicture([&](const Entry &entry) {
        file.line().number(entry.number) << u' ' << entry.in << u' ' << entry.out << u' ' << entry.name;
    });
    return file.take();
}
