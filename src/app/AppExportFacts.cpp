#include "app/AppExportFacts.h"

#include "app/App.h"

ExportApplicationFacts exportApplicationFactsOf(const App &app)
{
    ExportApplicationFacts facts;
    facts.shortVersion = App::shortVersion();
    facts.splitdistance = app.splitdistance;
    facts.settingsleft = app.Settingsleft;
    facts.settingstop = app.SettingsTop;
    facts.monitorleft = app.MonitorLeft;
    facts.monitortop = app.MonitorTop;
    facts.findleft = app.findleft;
    facts.findtop = app.findtop;
    facts.exportformat = app.exportformat;
    facts.tiffextension = app.tiffextension;
    facts.pictextension = app.pictextension;
    return facts;
}
