#include "TestText.h"
#include "support/PreferencesFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The language the start makes its first table in, before the application
// reads its preferences: the one they name, else the application's own.
TEST(PreferencesFile, TheLanguageIsTheOneThePreferencesName)
{
    struct Case {
        const char *contents; // nullptr: no file
        const char *language;
    };
    const Case cases[] = {
        {nullptr, "English"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmldict><key>language</key><string>German</string></xmldict>",
         "German"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmldict><key>mainleft</key><integer>4</integer></xmldict>",
         "English"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmldict><key>language</key><string>German", "English"},
    };
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    for (const Case &row : cases) {
        QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        if (row.contents) {
            QFile file(PreferencesFile::location().path());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.contents);
        }
        EXPECT_EQ(PreferencesFile::language(), s(row.language)) << (row.contents ? row.contents : "no file");
    }
    qputenv("XDG_CONFIG_HOME", saved);
}

} // namespace
