#include "export/PictureListExporterQV.h"
#include "platform/Text.h"
#include "style/Subtitle.h"

namespace ExportFormats {
extern const ExportFormat sonicScenarist; // listed in ExportRegistry.cpp
}

namespace {

// "Sonic Scenarist": a Scenarist subtitle script (.sst). A fixed header
// gives the subpicture area, the four DVD colours' palette entries and
// contrasts and the pictures' folder; then one line per timed title:
// number, in, out and picture file, separated by tabs.
class SonicScenaristExporterQV : public PictureListExporterQV {
public:
    SonicScenaristExporterQV() : PictureListExporterQV(ExportFormats::sonicScenarist) {}

protected:
    QByteArray ExportEvent() override;
    FileRef GetDefaultPathEvent() const override;
};

} // namespace

constinit const ExportFormat ExportFormats::sonicScenarist = {
    .label = "Sonic Scenarist",
    .make = makeExporter<SonicScenaristExporterQV>,
    .extension = ".sst",
    .options = PictureListExporterQV::optionsWithFolder,
    .encoding = "UTF-8",
};

namespace {

const QString tab = QStringLiteral("\t");

// DVDinfo values of the keys, separated by one space, in brackets.
QString bracketed(const Subtitle &style, const QStringList &keys)
{
    QStringList values;
    for (const QString &key : keys)
        values << style.DVDinfo(key);
    return u'(' + values.join(u' ') + u')';
}

} // namespace

QByteArray SonicScenaristExporterQV::ExportEvent()
{
    const Subtitle &document = requireStyle();
    // The authoring system counts a PAL frame's lines to 574.
    const QString h = QString::number(document.height == 576 ? 574 : document.height - 1);
    const QString w = QString::number(document.width - 1);

    const QStringList head{
        QStringLiteral("st_format\t 2"),
        QStringLiteral("SubTitle\tQuoravista"),
        QStringLiteral("Display_start\tnon_forced"),
        QStringLiteral("Pixel_Area\t(2 ") + h + u')',
        QStringLiteral("Display_Area\t(0 2 ") + w + u' ' + h + u')',
        QStringLiteral("Color\t")
            + bracketed(document, {QStringLiteral("Outline2Color"), QStringLiteral("Outline1Color"),
                                   QStringLiteral("textColor"), QStringLiteral("BackgroundColor")}),
        QStringLiteral("Contrast  ")
            + bracketed(document, {QStringLiteral("Outline2Contrast"), QStringLiteral("Outline1Contrast"),
                                   QStringLiteral("textContrast"), QStringLiteral("BackgroundContrast")}),
        QStringLiteral("BG\t(255 255 255   = = =)"),
        QStringLiteral("PA\t (0 0 0   = = =)"),
        QStringLiteral("E1\t (255 0 0   = = =)"),
        QStringLiteral("E2\t (0 0 255   = = =)"),
        QStringLiteral("# Note: ") + document.DVDinfo(QStringLiteral("Comments")),
        QStringLiteral("directory\t") + FolderPath(),
        QStringLiteral("##"),
        QStringLiteral("SP_NUMBER\tSTART\tEND\tFILE_NAME"),
    };
    TextOutput file = ScriptFile();
    for (const QString &line : head)
        file.line(line);
    ForEachPicture([&](const Entry &entry) {
        file.line(Text::format(entry.number, QStringLiteral("0000"))) << tab << entry.in << tab << entry.out << tab
                                                                      << entry.name;
    });
    return file.take();
}

// The script is proposed beside the pictures it names.
FileRef SonicScenaristExporterQV::GetDefaultPathEvent() const
{
    return exportfolder;
}
