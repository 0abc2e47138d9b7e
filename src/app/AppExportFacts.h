#pragma once

#include "export/ExportApplicationFacts.h"

class App;

// What an export run may read of the application: the short version, the
// split distance and the settings, monitor and find windows' places. The
// export window and the job runner fill their sessions from here.
ExportApplicationFacts exportApplicationFactsOf(const App &app);
