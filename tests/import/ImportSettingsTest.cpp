/*
 * Checks that import settings read from a stored dictionary keep only usable values, and that
 * written settings carry their keys in a fixed order and can be read back.
 */
#include "import/ImportSettings.h"

#include <gtest/gtest.h>

TEST(ImportSettings, ReadsWhatHasTheRightTypeOnly)
{
    Dictionary stored;
    stored.setValue(QStringLiteral("top"), qint32(120));
    stored.setValue(QStringLiteral("left"), QStringLiteral("30")); // not an integer
    // The mixed-case key must still fill listformat.
    stored.setValue(QStringLiteral("ListFormat"), QStringLiteral("Titra 3"));
    stored.setValue(QStringLiteral("textencoding"), QString()); // empty: ignored
    stored.setValue(QStringLiteral("framerate"), QStringLiteral("29.97"));
    // The reverse of "left": a number where text is expected, so it leaves the field unset rather
    // than becoming "4".
    stored.setValue(QStringLiteral("usestyleof"), qint32(4));
    const ImportSettings settings = ImportSettings::read(stored);
    EXPECT_EQ(settings.top, 120);
    EXPECT_FALSE(settings.left);
    EXPECT_EQ(settings.listformat, QStringLiteral("Titra 3"));
    EXPECT_FALSE(settings.textencoding);
    EXPECT_EQ(settings.framerate, QStringLiteral("29.97"));
    EXPECT_FALSE(settings.usestyleof);
    // No such key was stored, and an absent key leaves its field unset too.
    EXPECT_FALSE(settings.importpath);
}

TEST(ImportSettings, WritesEveryKeyInOrder)
{
    ImportSettings settings;
    settings.top = 40;
    settings.left = 100;
    settings.listformat = QStringLiteral("Subrip (.srt)");
    settings.textencoding = QStringLiteral("UTF-8");
    settings.framerate = QStringLiteral("25");
    settings.usestyleof = QStringLiteral("film");
    settings.importpath = QStringLiteral("/home/me/lists");
    const Dictionary written = settings.write();
    // QStringList compares by position, so moving a key fails here even if its value survives. The
    // outer parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(written.keys(), (QStringList{"top", "left", "listformat", "textencoding", "framerate",
                                           "usestyleof", "importpath"}));
    const ImportSettings back = ImportSettings::read(written);
    EXPECT_EQ(back.top, 40);
    EXPECT_EQ(back.left, 100);
    EXPECT_EQ(back.listformat, settings.listformat);
    EXPECT_EQ(back.importpath, settings.importpath);
}
