#pragma once

#include "export/ExportFormat.h"

// The row of every export format, each defined in its format's file. The
// export menu lists them in ExportRegistry.cpp; a format's class header, where
// it has one, is for the code that uses the class itself.
namespace ExportFormats {

extern const ExportFormat adobeEncoreImage;
extern const ExportFormat adobeEncoreText;
extern const ExportFormat avidDS;
extern const ExportFormat blueRayBDN;
extern const ExportFormat cinetypTimecode;
extern const ExportFormat dlpCinema;
extern const ExportFormat dcdmSubtitle;
extern const ExportFormat ebu;
extern const ExportFormat ebuArte;
extern const ExportFormat edlCmx3600;
extern const ExportFormat edlPremiere;
extern const ExportFormat fab;
extern const ExportFormat finalCutProXml;
extern const ExportFormat quickTimeSmil;
extern const ExportFormat quickTimeSmilTextUnder;
extern const ExportFormat quickTimeSmilTextOver;
extern const ExportFormat quicktimeText;
extern const ExportFormat sami;
extern const ExportFormat scantitling;
extern const ExportFormat softniSub;
extern const ExportFormat sonicProducer;
extern const ExportFormat sonicScenarist;
extern const ExportFormat spruceMaestro;
extern const ExportFormat stlGraphic;
extern const ExportFormat stlText;
extern const ExportFormat subrip;
extern const ExportFormat corantine110;
extern const ExportFormat substationAlpha;
extern const ExportFormat text;
extern const ExportFormat textWithoutComments;
extern const ExportFormat timedText;

// Formats that only read (for the import side), not offered for export.
extern const ExportFormat captionOneliner;
extern const ExportFormat tmpgEncDvdAuthor;

} // namespace ExportFormats
