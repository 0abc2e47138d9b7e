// What an export run may read of the application: the short version, the
// split distance and the settings, monitor and find windows' places. The
// export window and the job runner fill their sessions from here.
#include "app/App.h"

ExportApplicationFacts App::exportApplicationFacts() const
{
    ExportApplicationFacts facts;
    facts.shortVersion = shortVersion();
    facts.splitdistance = splitdistance;
    facts.settingsleft = Settingsleft;
    facts.settingstop = SettingsTop;
    facts.monitorleft = MonitorLeft;
    facts.monitortop = MonitorTop;
    facts.findleft = findleft;
    facts.findtop = findtop;
    return facts;
}
