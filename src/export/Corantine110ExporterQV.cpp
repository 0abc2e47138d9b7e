/*
 * Saves the whole document in an older file form instead of writing its titles one by one.
 * savedocument gathers the window's geometry, the stored positions of other windows, the style,
 * page setup and title list into a DocumentState, which LegacyDocumentFile turns into bytes.
 * ExportEvent needs documentfacts to be set beforehand.
 */
#include "export/Corantine110ExporterQV.h"

#include "document/DocumentState.h"
#include "document/LegacyDocumentFile.h"

namespace ExportFormats {
extern const ExportFormat corantine110; // listed in ExportRegistry.cpp
}

// The extension starts with a blank: appended to the name "Film" it gives "Film 110.crn".
constinit const ExportFormat ExportFormats::corantine110 = {
    .label = "Corantine 1.1",
    .make = makeExporter<Corantine110ExporterQV>,
    .extension = " 110.crn",
    .encoding = "UTF-8",
};

Corantine110ExporterQV::Corantine110ExporterQV() : TitleExporterQV(ExportFormats::corantine110) {}

QByteArray Corantine110ExporterQV::savedocument(const ExportDocumentFacts &window) const
{
    requireStyle(); // the style block is the run's style
    DocumentState state;
    const QRect bounds = window.windowGeometry();
    state.mainleft = bounds.left();
    state.maintop = bounds.top();
    state.mainwidth = bounds.width();
    state.mainheight = bounds.height();
    state.settingsleft = application.settingsleft;
    state.settingstop = application.settingstop;
    state.monitorleft = application.monitorleft;
    state.monitortop = application.monitortop;
    state.exportformat = window.exportFormat();
    state.style = style;
    state.folderpath = window.folderPath();
    state.pagesetup = window.pageSetup().toUtf8();
    state.titlelist = window.titleListText();
    // The find position travels beside the state as a pair, left first and then top.
    return LegacyDocumentFile::write(state, std::pair(application.findleft, application.findtop));
}

QByteArray Corantine110ExporterQV::ExportEvent()
{
    // Without documentfacts there is no window to ask, and the result is an empty array.
    return documentfacts ? savedocument(*documentfacts) : QByteArray();
}

bool Corantine110ExporterQV::IsBinaryEvent() const
{
    return true;
}

QString Corantine110ExporterQV::GetCreatorEvent() const
{
    return QStringLiteral("CRNQ");
}

QString Corantine110ExporterQV::GetTypeEvent() const
{
    return QStringLiteral("CRTD");
}
