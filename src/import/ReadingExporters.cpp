// The rows of the formats that an exporter reads back: no converter of their
// own, a reader around the exporter. Each label is the exporter's own.
#include "export/BNDExporter.h"
#include "export/Caption1LinerExporter.h"
#include "export/CinecanvasExporterQV.h"
#include "export/DCDMSubtitleExporter.h"
#include "export/SoftniSUBConverter.h"
#include "export/SwedishListExporterQV.h"
#include "export/TMPGEncDVDAuthorExporterQV.h"
#include "import/ExporterImportReader.h"
#include "import/ImportFormat.h"

namespace ImportFormats {
extern const ImportFormat blueRayBDN; // each listed in ImportFormats.cpp
extern const ImportFormat dcdmSubtitle;
extern const ImportFormat dlpCinema;
extern const ImportFormat captionOneliner;
extern const ImportFormat softniSub;
extern const ImportFormat tmpgEncDvdAuthor;
extern const ImportFormat scantitling;
} // namespace ImportFormats

namespace ExportFormats {
extern const ExportFormat blueRayBDN; // each listed in ExportRegistry.cpp
extern const ExportFormat dcdmSubtitle;
extern const ExportFormat dlpCinema;
extern const ExportFormat softniSub;
extern const ExportFormat scantitling;
} // namespace ExportFormats

// The XML forms are UTF-8 unless the user chooses otherwise or the file names
// its own encoding.
constinit const ImportFormat ImportFormats::blueRayBDN = {
    .label = "Blue Ray BDN",
    .reader = ExporterImportReader::makeReader<BNDExporter>,
    .encoding = "UTF-8",
    .xml = true,
    .exportRow = &ExportFormats::blueRayBDN,
};

constinit const ImportFormat ImportFormats::dcdmSubtitle = {
    .label = "Digital Cinema Distribution Master Subtitle",
    .reader = ExporterImportReader::makeReader<DCDMSubtitleExporter>,
    .encoding = "UTF-8",
    .xml = true,
    .exportRow = &ExportFormats::dcdmSubtitle,
};

constinit const ImportFormat ImportFormats::dlpCinema = {
    .label = "DLP Cinema",
    .reader = ExporterImportReader::makeReader<CinecanvasExporterQV>,
    .encoding = "UTF-8",
    .xml = true,
    .exportRow = &ExportFormats::dlpCinema,
};

constinit const ImportFormat ImportFormats::captionOneliner = {
    .label = "Caption Oneliner",
    .reader = ExporterImportReader::makeReader<Caption1LinerExporter>,
};

constinit const ImportFormat ImportFormats::softniSub = {
    .label = "SoftNI SUB",
    .reader = ExporterImportReader::makeReader<SoftniSUBConverter>,
    .exportRow = &ExportFormats::softniSub,
};

constinit const ImportFormat ImportFormats::tmpgEncDvdAuthor = {
    .label = "TMPGEnc DVD Author 3",
    .reader = ExporterImportReader::makeReader<TMPGEncDVDAuthorExporterQV>,
};

constinit const ImportFormat ImportFormats::scantitling = {
    .label = "Scantitling",
    .reader = ExporterImportReader::makeReader<SwedishListExporterQV>,
    .exportRow = &ExportFormats::scantitling,
};
