/*
 * Checks how the App reads its preferences file at the start and writes it at quit. Tests put a
 * file in place with writePreferences or by hand, run Event_Open, and look at the App's fields;
 * for the other direction they run Event_Close or savepreferences and read the result back with
 * readPreferences. The later tests cover files that are broken, cut short or named pipes, where
 * the rule is that the user is told and the data already on disk is not lost.
 */
#include "app/AppFixture.h"
#include "FileSizeLimit.h"
#include "TestFiles.h"

#include "style/Subtitle.h"
#include "support/XMLDictionary.h"
#include "platform/ScratchFifo.h"

#include <sys/stat.h>

namespace {

// Makes the folder first, since the App may not have needed it yet. The file is closed when the
// function returns, so the text is on disk before the App reads it.
void writePreferences(App &app, const Dictionary &settings)
{
    const FileRef file = app.getpreffolderitem();
    QDir().mkpath(file.parent().path());
    QFile out(file.path());
    out.open(QIODevice::WriteOnly);
    out.write(XMLDictionary::ExportXMLString(settings).toUtf8());
}

// Reads the file directly and not through the App's fields, so a test sees what was really
// written.
Dictionary readPreferences(App &app)
{
    Dictionary settings;
    XMLDictionary::LoadXML(settings, app.getpreffolderitem());
    return settings;
}

} // namespace

TEST_F(AppTest, StoredBoundsAreBroughtWithinTheScreen)
{
    struct Case {
        const char *key;
        Value stored;
        // A pointer to member lets one loop check a different field of the App in each row.
        int App::*property;
        int expected;
    };
    // The fixture's screen is 1440 by 900. A left edge of -10 or 1441 lies outside it and becomes
    // 0, a top of 20 or 901 becomes 48, a width of 3000 is cut to 1440, and a height of 2000 is
    // cut to 868, which is 32 less than the screen. For monitorsize, 5 falls back to 0 while 3 and
    // -1 are kept.
    const Case cases[] = {
        {"mainleft", qint32(-10), &App::MainLeft, 0},
        {"mainleft", qint32(1441), &App::MainLeft, 0},
        {"mainleft", s("100"), &App::MainLeft, 21}, // a string is not an integer
        {"maintop", qint32(20), &App::MainTop, 48},
        {"maintop", qint32(901), &App::MainTop, 48},
        {"mainwidth", qint32(3000), &App::MainWidth, 1440},
        {"mainheight", qint32(2000), &App::MainHeight, 868},
        {"monitorsize", qint32(5), &App::monitorsize, 0},
        {"monitorsize", qint32(3), &App::monitorsize, 3},
        {"monitorsize", qint32(-1), &App::monitorsize, -1},
    };
    // Each round replaces the file with one that holds a single key and opens it with the same
    // App. Event_Open must therefore set the defaults anew: the string row expects 21 although the
    // round before left MainLeft at 0.
    for (const Case &c : cases) {
        Dictionary settings;
        settings.setValue(s(c.key), c.stored);
        writePreferences(*app, settings);
        app->Event_Open();
        EXPECT_EQ((*app).*c.property, c.expected) << c.key;
    }
}

TEST_F(AppTest, DefaultBoundsAreBroughtWithinASmallScreen)
{
    // Nothing is stored, so the defaults themselves have to fit: the height comes to 400 - 32 =
    // 368, while a width of 600 fits within 640.
    screens.setSizes({QSize(640, 400)});
    writePreferences(*app, Dictionary());
    app->Event_Open();
    EXPECT_EQ(app->MainHeight, 368);
    EXPECT_EQ(app->MainWidth, 600);
}

TEST_F(AppTest, SettingsComeBackAtTheNextStart)
{
    // Opening comes first, as it would replace the values set below with the defaults.
    app->Event_Open();
    const FileRef kept = writeFile(s("kept.crn"));
    const FileRef deleted = writeFile(s("deleted.crn"));
    app->recentfiles = {kept, deleted};
    app->Settingsleft = 33;
    app->MonitorTop = 44;
    app->monitorheight = 55;
    app->exportformat = s("PNG");
    app->showsavetitle = true;
    app->picturepath = s("/nowhere/back.png");
    app->tiffextension = s(".tiff");
    app->previewtextsize = 18;
    app->readingspeed = 15;
    app->stltapeoffset = false;
    app->PageSetup = s("paper=A4");
    app->language = s("German");
    app->style->size = 61;
    Dictionary tool;
    tool.setValue(s("format"), s("EBU"));
    app->exporterdict = tool;
    app->Event_Close();
    // Removed only after the quit, so its path is in the written file and it is the next start
    // that has to drop it.
    QFile::remove(deleted.path());

    const Dictionary written = readPreferences(*app);
    const Dictionary header = written.value(s("document")).toDictionary();
    EXPECT_EQ(header.value(s("type")).toString(), s("PREF"));
    EXPECT_EQ(header.value(s("creator")).toString(), s("CRNQ"));
    EXPECT_EQ(header.value(s("version")).toDouble(), 1.4);
    EXPECT_EQ(header.value(s("creationdate")).toDate(), header.value(s("modificationdate")).toDate());
    // A tool that was never set up leaves its key out altogether, and at the next start aviddict
    // has no value.
    EXPECT_FALSE(written.hasKey(s("avidtool")));

    app.reset(); // one application object at a time
    // The new object begins with fresh fields, so the values checked below can only have come
    // through the file.
    app = std::make_unique<App>();
    app->languageResource = [] { return QString(); };
    ui().expectMessage(); // no language table: the empty resource does not parse
    app->Event_Open();
    EXPECT_EQ(app->Settingsleft, 33);
    EXPECT_EQ(app->MonitorTop, 44);
    EXPECT_EQ(app->monitorheight, 55);
    EXPECT_EQ(app->exportformat, s("PNG"));
    EXPECT_TRUE(app->showsavetitle);
    // The path survives although no picture can be loaded from it.
    EXPECT_EQ(app->picturepath, s("/nowhere/back.png"));
    EXPECT_TRUE(app->backgroundpict.isNull());
    EXPECT_EQ(app->tiffextension, s(".tiff"));
    EXPECT_EQ(app->previewtextsize, 18);
    EXPECT_EQ(app->readingspeed, 15);
    EXPECT_FALSE(app->stltapeoffset);
    EXPECT_EQ(app->PageSetup, s("paper=A4"));
    EXPECT_EQ(app->language, s("German"));
    EXPECT_EQ(app->style->size, 61);
    EXPECT_EQ(app->recentfiles, QList<FileRef>{kept});
    ASSERT_TRUE(app->exporterdict.has_value());
    EXPECT_EQ(app->exporterdict->value(s("format")).toString(), s("EBU"));
    EXPECT_FALSE(app->aviddict.has_value());
}

// Another instance quit since this one started: what it wrote stays where
// this one left the setting as it found it.
TEST_F(AppTest, QuitKeepsWhatAnotherInstanceWroteSinceTheStart)
{
    Dictionary start;
    start.setValue(s("language"), s("English"));
    start.setValue(s("readingspeed"), qint32(12));
    writePreferences(*app, start);
    app->Event_Open();
    // Rewriting the file between this App's start and its quit plays the part of the other
    // instance.
    Dictionary other = readPreferences(*app);
    other.setValue(s("language"), s("German"));
    Dictionary tool;
    tool.setValue(s("format"), s("EBU"));
    other.setValue(s("exporttool"), tool);
    writePreferences(*app, other);
    // The only setting changed here. It went from 12 to 15, so 15 is written, while language is
    // still the English read at the start and gives way to the German now in the file.
    app->readingspeed = 15;
    app->Event_Close();

    const Dictionary written = readPreferences(*app);
    EXPECT_EQ(written.value(s("language")).toString(), s("German"));
    EXPECT_EQ(written.value(s("exporttool")).toDictionary().value(s("format")).toString(), s("EBU"));
    EXPECT_EQ(written.value(s("readingspeed")).toInt32(), 15);
}

TEST_F(AppTest, AnEmptyPageSetupIsStoredAsNull)
{
    app->Event_Open();
    app->Event_Close();
    EXPECT_TRUE(readPreferences(*app).value(s("pagesetup")).isNil());
    // Tells a stored null from a key that was left out.
    EXPECT_TRUE(readPreferences(*app).hasKey(s("pagesetup")));
}

// A file that cannot be read is told, naming it and the defaults taken, and
// kept under a name of its own before the defaults are written at quit.
TEST_F(AppTest, ABrokenFileGivesTheDefaultsAndIsKeptAsideBeforeQuitWritesThem)
{
    const FileRef file = app->getpreffolderitem();
    QDir().mkpath(file.parent().path());
    // Breaks off inside the closing tag, after the value 5 has been read. MainLeft must still come
    // out as 21, so nothing from a half-read file may be taken over.
    const QByteArray malformed = "<?xml version=\"1.0\"?><xmldict><key>mainleft</key><integer>5</int";
    const struct {
        QByteArray contents;
        const char *keptAs;
        QString first; // the message's first line
    } cases[] = {
        {malformed, ".broken", s("Error XMLDictionary.LoadXML XMLException")},
        {"no XML at all", ".broken-2", s("The preferences file ") + file.path() + s(" is not an XML dictionary file.")},
        // An entity whose text the file lacks would give a setting another value.
        {"<?xml version=\"1.0\"?><!DOCTYPE xmldict SYSTEM \"p.dtd\"><xmldict><key>mainleft</key><integer>5&e;</integer>"
         "</xmldict>",
         ".broken-3", s("Error XMLDictionary.LoadXML XMLException")},
    };
    // The rounds build on each other: files kept aside earlier stay in the folder, which is why
    // the names run from .broken to .broken-2 and .broken-3. Reordering the rows means changing
    // the names.
    for (const auto &c : cases) {
        {
            // The inner block closes the file, so its contents are on disk before Event_Open reads
            // them.
            QFile out(file.path());
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.contents);
        }
        // Clears the messages of the round before, so that exactly one is counted below.
        ui().reset();
        ui().expectMessage();
        app->Event_Open();
        EXPECT_EQ(app->MainLeft, 21);
        ASSERT_EQ(ui().shown().size(), 1);
        const QStringList lines = ui().shown().first().split(u'\r');
        EXPECT_EQ(lines.first(), c.first);
        EXPECT_TRUE(ui().shown().first().contains(file.path())) << ui().shown().first().toStdString();
        // The message is put together from sentences, and a part that already ends in a full stop
        // must not get a second one.
        EXPECT_FALSE(ui().shown().first().contains(s(".."))) << ui().shown().first().toStdString();
        EXPECT_EQ(lines.last(), s("The default settings are used; the file was kept as ") + file.name() + s(c.keptAs) + u'.');
        EXPECT_EQ(TestFiles::readAll(file.path() + s(c.keptAs)), c.contents);
        // The file was moved and not copied, so the save that follows finds the name free. An
        // empty result from savepreferences means there is no failure to tell.
        EXPECT_FALSE(file.exists());
        EXPECT_EQ(app->savepreferences(), QString()); // as at quit
        EXPECT_EQ(readPreferences(*app).value(s("mainleft")).toInt32(), 21);
    }
}

// Where the broken file cannot be moved aside, the defaults are not written over it.
TEST_F(AppTest, ABrokenFileThatCannotBeMovedIsNotWrittenOver)
{
    const FileRef file = app->getpreffolderitem();
    QDir().mkpath(file.parent().path());
    {
        QFile out(file.path());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<?xml version=\"1.0\"?><xmldict><key>");
    }
    // Every name it could be kept under is taken.
    for (int n = 1; n <= 100; ++n)
        QFile(file.path() + s(".broken") + (n > 1 ? s("-%1").arg(n) : QString())).open(QIODevice::WriteOnly);
    // All hundred names from .broken and .broken-2 up to .broken-100 now exist, so the file has to
    // stay where it is.
    ui().expectMessage();
    app->Event_Open();
    ASSERT_EQ(ui().shown().size(), 1);
    EXPECT_TRUE(ui().shown().first().endsWith(s("The default settings are used; they will not be written over the file.")))
        << ui().shown().first().toStdString();
    // Here the empty result does not mean that anything was written: the message at the start
    // already said the file would be left alone, and the next check shows it untouched.
    EXPECT_EQ(app->savepreferences(), QString());
    EXPECT_EQ(TestFiles::readAll(file.path()), QByteArray("<?xml version=\"1.0\"?><xmldict><key>"));
}

// Preferences the disk cuts short are said to be unwritten, and the old
// file stays as it was.
TEST_F(AppTest, PreferencesCutShortAreNotWrittenAndTheOldFileStays)
{
    app->Event_Open();
    const FileRef file = app->getpreffolderitem();
    QDir().mkpath(file.parent().path());
    // Put there after the start, so it is not read as preferences then; it serves only as contents
    // that must survive the failed save.
    TestFiles::writeFile(file.path(), "old");
    QString failure;
    {
        // The preferences need more than 256 bytes, so the write fails partway. The limit is
        // confined to this block to keep it away from the checks that follow.
        const FileSizeLimit limit(256);
        failure = app->savepreferences();
    }
    EXPECT_EQ(failure, s("The preferences could not be written to ") + file.path() + s(": File too large"));
    EXPECT_EQ(TestFiles::readAll(file.path()), "old");
    // Hidden files are listed too, so a partly written temporary file left behind would show up
    // here.
    EXPECT_EQ(QDir(file.parent().path()).entryList(QDir::Files | QDir::Hidden), QStringList{file.name()});
}

TEST_F(AppTest, RecentFilesReadSkipEmptyAndMissingPaths)
{
    Collection paths;
    QList<FileRef> existing;
    for (int i = 0; i < 9; ++i) {
        existing.append(writeFile(s("r%1.crn").arg(i).toUtf8().constData()));
        paths.append(existing.last().path());
        // The unusable paths sit in the middle, so reading must go on past them. They make 12
        // entries in all: if they used up places in the list of ten, r7.crn and r8.crn would be
        // lost.
        if (i == 3) {
            paths.append(s(""));
            paths.append(home.path() + s("/deleted.crn"));
            paths.append(s(""));
        }
    }
    Dictionary settings;
    settings.setValue(s("recentfiles"), paths);
    writePreferences(*app, settings);
    app->Event_Open();
    EXPECT_EQ(app->recentfiles, existing);
}

// Stored paths are read only when they name regular files: a named pipe
// would block the start for ever. It counts as missing.
TEST_F(AppTest, StoredPathsThatNameAPipeAreNotOpened)
{
    // A ScratchFifo can tell whether its pipe was opened, which the checks below rely on.
    ScratchFifo picture(home.path() + s("/back.png"));
    ASSERT_TRUE(picture.made());
    ScratchFifo recent(home.path() + s("/recent.crn"));
    ASSERT_TRUE(recent.made());
    Dictionary settings;
    settings.setValue(s("picturepath"), picture.path());
    Collection recentPaths;
    recentPaths.append(recent.path());
    settings.setValue(s("recentfiles"), recentPaths);
    writePreferences(*app, settings);
    app->Event_Open();
    EXPECT_FALSE(picture.opened());
    EXPECT_TRUE(app->backgroundpict.isNull());
    EXPECT_TRUE(app->recentfiles.isEmpty());
    EXPECT_FALSE(recent.opened());

    // The preferences file itself: not read at the start, not replaced at quit.
    const FileRef file = app->getpreffolderitem();
    // The settings written above occupy this name, and a pipe cannot be made where a file exists.
    QFile::remove(file.path());
    ScratchFifo preferences(file.path());
    ASSERT_TRUE(preferences.made());
    // Differs from the default of 21, so the check below shows that openpreferences leaves the
    // fields alone when it cannot read the file.
    app->MainLeft = 77;
    ui().expectMessage(s("The preferences file ") + file.path()
                       + s(" could not be read: it is a named pipe (FIFO), not a regular file.\r"
                           "The default settings are used; they will not be written over the file."));
    app->openpreferences();
    EXPECT_FALSE(preferences.opened());
    EXPECT_EQ(app->MainLeft, 77);
    // Unlike a broken file that could not be moved, a pipe makes the save return a failure text.
    EXPECT_EQ(app->savepreferences(), s("The preferences could not be written to ") + file.path()
                                          + s(": it is a named pipe (FIFO), not a regular file"));
    struct stat node;
    // Looks at the node itself without opening it. A save that renamed a new file over the pipe
    // would leave a regular file here.
    ASSERT_EQ(lstat(QFile::encodeName(file.path()).constData(), &node), 0);
    EXPECT_TRUE(S_ISFIFO(node.st_mode));
}
