#include "TestText.h"
#include "TestFiles.h"
#include "support/PreferencesChanges.h"
#include "support/PreferencesFile.h"
#include "support/XMLDictionary.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// One running instance: the settings it holds and what it began with, over
// the one file every instance shares.
struct Instance {
    explicit Instance(const FileRef &file) : file(file)
    {
        settings = PreferencesFile::readQuietly(file).value();
        changes.begin(settings);
    }
    void quit() const { save(file, changes.merged(settings, PreferencesFile::readQuietly(file))); }
    static void save(const FileRef &file, const Dictionary &settings)
    {
        TestFiles::writeFile(file.path(), XMLDictionary::ExportXMLString(settings).toUtf8());
    }

    FileRef file;
    Dictionary settings;
    PreferencesChanges changes;
};

Dictionary fileSettings(const FileRef &file)
{
    return PreferencesFile::readQuietly(file).value_or(Dictionary());
}

TEST(PreferencesChanges, EachInstanceWritesOnlyWhatItChanged)
{
    QTemporaryDir folder;
    const FileRef file(folder.filePath(s("preferences")));
    Dictionary start;
    start.setValue(s("language"), s("English"));
    start.setValue(s("mainleft"), qint32(10));
    start.setValue(s("readingspeed"), qint32(12));
    Instance::save(file, start);

    Instance first(file);
    Instance second(file);
    first.settings.setValue(s("language"), s("German"));
    Dictionary tool;
    tool.setValue(s("format"), s("EBU"));
    first.settings.setValue(s("exporttool"), tool);
    second.settings.setValue(s("mainleft"), qint32(300));
    second.settings.setValue(s("readingspeed"), qint32(15));
    first.quit();
    second.quit(); // the last to quit

    const Dictionary written = fileSettings(file);
    EXPECT_EQ(written.value(s("language")).toString(), s("German"));
    EXPECT_EQ(written.value(s("exporttool")).toDictionary().value(s("format")).toString(), s("EBU"));
    EXPECT_EQ(written.value(s("mainleft")).toInt32(), 300);
    EXPECT_EQ(written.value(s("readingspeed")).toInt32(), 15);
    EXPECT_EQ(written.count(), 4);
}

// Where both changed a setting, the one that quits last has its value; a
// setting changed back to what it began with counts as unchanged.
TEST(PreferencesChanges, TheLastChangeOfASettingHolds)
{
    struct Case {
        const char *first;  // the first instance's language at quit
        const char *second; // the second's, which quits last
        const char *written;
    };
    const Case cases[] = {
        {"German", "French", "French"},
        {"German", "English", "German"},
        {"English", "French", "French"},
        {"English", "English", "English"},
    };
    for (const Case &c : cases) {
        QTemporaryDir folder;
        const FileRef file(folder.filePath(s("preferences")));
        Dictionary start;
        start.setValue(s("language"), s("English"));
        Instance::save(file, start);
        Instance first(file);
        Instance second(file);
        first.settings.setValue(s("language"), s(c.first));
        second.settings.setValue(s("language"), s(c.second));
        first.quit();
        second.quit();
        EXPECT_EQ(fileSettings(file).value(s("language")).toString(), s(c.written)) << c.first << " " << c.second;
    }
}

// Without a readable file (none yet, or one broken since) the instance
// writes all it holds.
TEST(PreferencesChanges, WithoutAFileEverySettingIsWritten)
{
    Dictionary begun;
    begun.setValue(s("language"), s("English"));
    PreferencesChanges changes;
    changes.begin(begun);
    Dictionary now;
    now.setValue(s("language"), s("English"));
    now.setValue(s("mainleft"), qint32(4));
    const Dictionary written = changes.merged(now, std::nullopt);
    EXPECT_EQ(written.value(s("language")).toString(), s("English"));
    EXPECT_EQ(written.value(s("mainleft")).toInt32(), 4);
}

} // namespace
