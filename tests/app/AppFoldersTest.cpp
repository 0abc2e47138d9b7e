/*
 * Checks the App's list of recent files and its support and template folders. The first test
 * drives AddRecent alone; the others work on real folders below the fixture's temporary data
 * folder, where GetTemplatesFolder makes and returns the folder and ParseTemplateFolder fills
 * templatefiles from it. A folder that cannot be made gives a message, which the test announces
 * beforehand with expectMessage.
 */
#include "app/AppFixture.h"

#include <QDir>

TEST_F(AppTest, TheRecentListKeepsTheTenNewest)
{
    // Eleven files go in, one more than the list holds: 10.crn ends up first, 1.crn last, and
    // 0.crn drops out.
    QList<FileRef> files;
    for (int i = 0; i < 11; ++i) {
        files.append(FileRef(s("/docs/%1.crn").arg(i)));
        app->AddRecent(files.last());
    }
    ASSERT_EQ(app->recentfiles.size(), 10);
    EXPECT_EQ(app->recentfiles.first(), files.at(10));
    EXPECT_EQ(app->recentfiles.last(), files.at(1));

    // Another spelling of 5.crn's path moves the existing entry to the front, so the size stays 10
    // and 10.crn slips to second place.
    app->AddRecent(FileRef(s("/docs/./5.crn")));
    EXPECT_EQ(app->recentfiles.size(), 10);
    EXPECT_TRUE(app->recentfiles.first().sameFile(files.at(5)));
    EXPECT_EQ(app->recentfiles.at(1), files.at(10));

    // Linux names files with letter case: these are two files.
    app->AddRecent(FileRef(s("/docs/A.crn")));
    app->AddRecent(FileRef(s("/docs/a.crn")));
    EXPECT_EQ(app->recentfiles.at(0).path(), s("/docs/a.crn"));
    EXPECT_EQ(app->recentfiles.at(1).path(), s("/docs/A.crn"));
}

TEST_F(AppTest, FoldersAreMadeInTheUsersDataFolder)
{
    const FileRef templates = app->GetTemplatesFolder();
    ASSERT_FALSE(templates.isNull());
    EXPECT_EQ(templates.path(), home.path() + s("/data/Quoravista Kelvaro/Corantine Templates"));
    EXPECT_TRUE(templates.isFolder());
    app->ParseTemplateFolder();
    EXPECT_TRUE(app->templatefiles.isEmpty());
}

TEST_F(AppTest, TemplatesAreTheVisibleItemsOfTheTemplatesFolder)
{
    const FileRef folder = app->GetTemplatesFolder();
    // Created out of alphabetical order, so the expected list also proves the sorting.
    for (const char *name : {"News.crn", "Film.crn", ".hidden.crn"}) {
        QFile file(folder.child(s(name)).path());
        file.open(QIODevice::WriteOnly);
    }
    QDir().mkdir(folder.child(s("Series")).path());
    app->ParseTemplateFolder();
    QStringList names;
    for (const FileRef &file : app->templatefiles)
        names.append(file.name());
    EXPECT_EQ(names, (QStringList{s("Film.crn"), s("News.crn"), s("Series")}));
}

TEST_F(AppTest, AFileInTheWayOfAFolderIsReported)
{
    QDir().mkpath(home.path() + s("/data"));
    writeFile(s("data/Quoravista Kelvaro"));
    ui().expectMessage(s("Error: Cannot create support folder\n\nThere is a file called \"Quoravista "
                         "Kelvaro\" in the folder ")
                       + home.path() + s("/data\nPlease quit Corantine and remove that file manually."));
    app->ParseTemplateFolder();
    EXPECT_TRUE(app->templatefiles.isEmpty());

    QFile::remove(home.path() + s("/data/Quoravista Kelvaro"));
    // With the outer folder now real, the obstacle sits one level further down and the other
    // message is due.
    QDir().mkpath(home.path() + s("/data/Quoravista Kelvaro"));
    writeFile(s("data/Quoravista Kelvaro/Corantine Templates"));
    ui().expectMessage();
    EXPECT_TRUE(app->GetTemplatesFolder().isNull());
    EXPECT_TRUE(ui().shown().last().startsWith(s("Error: Cannot create template folder\n\n")));
    EXPECT_TRUE(ui().shown().last().contains(home.path() + s("/data/Quoravista Kelvaro\n")));
}
