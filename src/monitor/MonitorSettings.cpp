/*
 * Holds the one shared settings object, built at first call.
 */
#include "monitor/MonitorSettings.h"

MonitorSettings &MonitorSettings::app()
{
    static MonitorSettings settings;
    return settings;
}
