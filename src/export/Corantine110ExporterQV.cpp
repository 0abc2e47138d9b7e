#include "export/Corantine110ExporterQV.h"

#include "document/DocumentState.h"
#include "document/LegacyDocumentFile.h"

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
    return LegacyDocumentFile::write(state, std::pair(application.findleft, application.findtop));
}

QByteArray Corantine110ExporterQV::ExportEvent()
{
    return mainwindow ? savedocument(*mainwindow) : QByteArray();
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

QString Corantine110ExporterQV::GetDefaultNameEvent() const
{
    return documentname + QStringLiteral(" 110.crn");
}

QString Corantine110ExporterQV::GetLabelEvent() const
{
    return QStringLiteral("Corantine 1.1");
}
