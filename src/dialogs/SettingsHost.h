#pragma once

#include "platform/FileRef.h"
#include "shell/Installed.h"

#include <QString>

// What the settings window needs of the application beyond the
// preferences: its own place, and what a changed setting sets off.
class SettingsHost : public Installed<SettingsHost> {
public:
    virtual ~SettingsHost() = default;

    qint32 SettingsTop = 0;
    qint32 Settingsleft = 0;

    // Reads the file as the monitor's background picture (backgroundpict);
    // false, and nothing changed, when it holds no picture.
    virtual bool readBackgroundPicture(const FileRef &file) = 0;
    // The monitor's copy of the settings follows a change of showsavetitle,
    // showbackgroundpicture, backgroundpict or monitorsize.
    virtual void shareMonitorSettings() = 0;
    // Makes name the interface language: the table is loaded for it, the
    // menu bar relabelled, and then every open window relabels itself,
    // front to back.
    virtual void switchLanguage(const QString &name) = 0;
};
