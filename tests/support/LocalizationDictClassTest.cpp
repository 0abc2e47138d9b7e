#include "support/LocalizationDictClass.h"

#include "support/DictionaryExtensions.h"
#include "support/LabelTable.h"
#include "support/LangXml.h"
#include "support/XMLDictionary.h"

#include "MessageCapture.h"
#include "TestEnvironment.h"
#include "TestText.h"
#include "platform/ScratchFifo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>

namespace {

QString tableText()
{
    QFile f(TestEnvironment::fixture(s("langxml-test.txt")));
    f.open(QIODevice::ReadOnly);
    return s("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE lang>")
           + QString::fromUtf8(f.readAll());
}

QString label(const LocalizationDictClass &table, const char *key)
{
    QString text = s("(missing)");
    DictionaryExtensions::GetString(table, s(key), text);
    return text;
}

} // namespace

TEST(LocalizationDictClass, FallsBackPerRecord)
{
    struct Case {
        const char *key, *english, *deutsch;
    } cases[] = {
        {"filenew", "New", "Neu"},
        {"fileopen", "Open...", "Open..."},     // empty own text: the record's English; form feed dropped
        {"monitor", "Monitor", "Bildschirm"},   // names in capitals
        {"bare", "bare", "bare"},               // nothing but the key: the key itself
        {"twice", "Second", "Second"},          // the later record wins
        {"lastwins", "lastwins", "Voll"},       // the later, empty "english" counts
        {"entity", "Fish & Chips", "Fish & Chips"},
        {" spaced ", "  two\rlines ", "  two\rlines "}, // blanks and line breaks kept
    };
    for (const char *language : {"English", "ENGLISH", "deutsch"}) {
        MessageCapture capture;
        LocalizationDictClass table;
        table.Load(tableText(), s(language));
        EXPECT_TRUE(capture.messages().isEmpty());
        EXPECT_EQ(table.count(), 8) << language;
        const bool english = QString::fromUtf8(language).compare(s("english"), Qt::CaseInsensitive) == 0;
        for (const Case &c : cases)
            EXPECT_EQ(label(table, c.key), s(english ? c.english : c.deutsch)) << language << " " << c.key;
        EXPECT_EQ(label(table, "spaced"), s("(missing)"));
    }
}

TEST(LocalizationDictClass, AddsWithoutClearingAndIgnoresOtherRoots)
{
    LocalizationDictClass table;
    table.setValue(s("earlier"), s("kept"));
    table.Load(s("<notlang><record><key>a</key><english>A</english></record></notlang>"), s("English"));
    EXPECT_EQ(table.keys(), QStringList{s("earlier")});
    table.Load(s("<lang><record><key>a</key><english>A</english></record></lang>"), s("English"));
    EXPECT_EQ(table.keys(), (QStringList{s("earlier"), s("a")}));
}

TEST(LocalizationDictClass, ReportsMalformedTablesAndStaysEmpty)
{
    for (const QString &text : {tableText().replace(s("</lang>"), s("</lan>")),
                                s("<?xml version=\"1.0\"?><!DOCTYPE lang><?xml version=\"1.0\"?><lang/>"),
                                s("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE lang>")}) {
        MessageCapture capture(1);
        LocalizationDictClass table;
        table.Load(text, s("English"));
        EXPECT_EQ(table.count(), 0);
        ASSERT_EQ(capture.messages().size(), 1);
        EXPECT_TRUE(capture.messages().first().startsWith(s("Error XMLDictionary.LoadXML XMLException\r")));
    }
}

TEST(LangXml, FindsResourcesBesideTheProgramFolderElseTheFallback)
{
    QTemporaryDir dir;
    QDir root(dir.path());
    root.mkpath(s("bundle/MacOS"));
    root.mkpath(s("bundle/Resources"));
    root.mkpath(s("fallback"));
    const QString program = root.filePath(s("bundle/MacOS/corantine"));
    const QString fallback = root.filePath(s("fallback"));

    EXPECT_TRUE(x_langxml::locate(program, fallback).isNull());
    QFile(fallback + s("/langxml.txt")).open(QIODevice::WriteOnly);
    EXPECT_EQ(x_langxml::locate(program, fallback).path(), fallback + s("/langxml.txt"));
    QFile(root.filePath(s("bundle/Resources/langxml.txt"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(x_langxml::locate(program, fallback).path(), root.filePath(s("bundle/Resources/langxml.txt")));

    // A pipe or a folder in the table's place counts as no table.
    QFile::remove(root.filePath(s("bundle/Resources/langxml.txt")));
    ScratchFifo pipe(root.filePath(s("bundle/Resources/langxml.txt")));
    ASSERT_TRUE(pipe.made());
    EXPECT_EQ(x_langxml::locate(program, fallback).path(), fallback + s("/langxml.txt"));
    QFile::remove(fallback + s("/langxml.txt"));
    ASSERT_TRUE(root.mkpath(s("fallback/langxml.txt")));
    EXPECT_TRUE(x_langxml::locate(program, fallback).isNull());
    EXPECT_FALSE(pipe.opened());
}

TEST(LangXml, TheProgramCarriesItsOwnTable)
{
    // The test program has no "Resources" folder beside it, as a program
    // copied away from its build has none: the table comes from inside it.
    QFile shipped(s(CORANTINE_RESOURCES "/langxml.txt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    EXPECT_EQ(x_langxml::langxml(), QString::fromUtf8(shipped.readAll()));

    QTemporaryDir moved;
    const QString program = moved.filePath(s("bin/corantine"));
    EXPECT_EQ(x_langxml::locate(program, x_langxml::compiledInFolder()).path(),
              x_langxml::compiledInFolder() + s("/langxml.txt"));
}

// The table made on a worker while the program starts, in the language the
// preferences name, is the table read at once, in that language and every
// other; what is wrong with it is said when it is loaded, on the loading
// thread.
TEST(LabelTable, ATablePreparedInTheBackgroundIsTheTableReadAtOnce)
{
    const QString shipped = x_langxml::langxml();
    std::atomic<int> reads = 0;
    std::atomic<int> languageReads = 0;
    LabelTable::prepareInBackground(
        [&] {
            ++reads;
            return shipped;
        },
        [&] {
            ++languageReads;
            return s("German");
        });
    for (const char *language : {"German", "English", "japanese", "German"}) {
        const LocalizationDictClass prepared = LabelTable::load(shipped, s(language));
        LocalizationDictClass direct;
        direct.Load(s("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE lang>") + shipped, s(language));
        ASSERT_EQ(prepared.keys(), direct.keys()) << language;
        for (const QString &key : direct.keys())
            EXPECT_EQ(label(prepared, key.toUtf8().constData()), label(direct, key.toUtf8().constData())) << language;
    }
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(languageReads, 1);
    // Another text is read as it is.
    EXPECT_EQ(label(LabelTable::load(s("<lang><record><key>a</key><english>A</english></record></lang>"), s("English")), "a"),
              s("A"));

    const QString broken = s("<lang><record><key>a</key></lang>");
    LabelTable::prepareInBackground([&] { return broken; }, [] { return s("English"); });
    MessageCapture capture(1);
    EXPECT_EQ(LabelTable::load(broken, s("English")).count(), 0);
    ASSERT_EQ(capture.messages().size(), 1);
    EXPECT_TRUE(capture.messages().first().startsWith(s("Error XMLDictionary.LoadXML XMLException\r")));
}

namespace {

void expectSameTables(const LocalizationDictClass &made, const LocalizationDictClass &expected, const QString &what)
{
    ASSERT_EQ(made.keys(), expected.keys()) << what.toStdString();
    for (const QString &key : expected.keys())
        EXPECT_EQ(label(made, key.toUtf8().constData()), label(expected, key.toUtf8().constData()))
            << what.toStdString() << " " << key.toStdString();
}

} // namespace

// The one-pass reading of the start makes the table Load makes, in every
// language of the shipped file and for the plain forms a file can take.
TEST(LocalizationDictClass, ThePlainReadingIsTheLoad)
{
    const QString shipped = s("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE lang>") + x_langxml::langxml();
    const QStringList languages{s("english"), s("Bosnian"), s("dutch"), s("French"), s("german"), s("ITALIAN"),
                                s("japanese"), s("spanish"), s("swedish"), s("turkish"), s("klingon")};
    const QStringList plainTexts{
        shipped,
        s("<lang><!-- c --><record><key>a</key><english>A</english><german> </german></record>"
          "<record><key>b</key></record><record><english>no key</english></record>"
          "<record><key>c</key><German>C &amp; ç</German><german>last</german></record>text</lang>"),
    };
    for (const QString &text : plainTexts) {
        for (const QString &language : languages) {
            LocalizationDictClass plain, loaded;
            ASSERT_TRUE(plain.LoadPlain(text, language)) << language.toStdString();
            loaded.Load(text, language);
            expectSameTables(plain, loaded, language);
        }
    }
}

// The table the build compiled from the language file is the table Load
// makes of that file, in every language, and the one the program takes
// when no "Resources" folder beside it holds another file.
TEST(LocalizationDictClass, TheCompiledTableIsTheLoadOfTheLanguageFile)
{
    QFile file(s(CORANTINE_RESOURCES "/langxml.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = s("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE lang>") + QString::fromUtf8(file.readAll());
    ASSERT_TRUE(x_langxml::isCompiledIn());
    for (const QString &language : {s("english"), s("Bosnian"), s("dutch"), s("French"), s("german"), s("ITALIAN"),
                                    s("japanese"), s("spanish"), s("swedish"), s("turkish"), s("klingon")}) {
        LocalizationDictClass compiled, loaded;
        compiled.LoadCompiled(language);
        loaded.Load(text, language);
        EXPECT_GT(compiled.count(), 400) << language.toStdString();
        expectSameTables(compiled, loaded, language);
        expectSameTables(LabelTable::programTable(language), loaded, language);
    }
}

// Any other form is left to Load, which reads it whole; nothing is added.
TEST(LocalizationDictClass, ThePlainReadingLeavesEveryOtherFormToLoad)
{
    const char *const texts[] = {
        "<lang><record><key>a</key><german><![CDATA[A]]></german></record></lang>",
        "<lang><record><!-- c --><key>a</key></record></lang>",
        "<lang><record><key>a</key><german>A<!-- c -->B</german></record></lang>",
        "<lang><record><key>a</key><german><b>A</b></german></record></lang>",
        "<lang><record><key id=\"1\">a</key></record></lang>",
        "<lang><entry><key>a</key></entry></lang>",
        "<other><record><key>a</key></record></other>",
        "<lang><record><key>a</key>loose</record></lang>",
        "<lang><record><key>a</key><?pi x?></record></lang>",
        "<lang><record><key>a</key></lang>",
        "",
    };
    for (const char *text : texts) {
        LocalizationDictClass table;
        EXPECT_FALSE(table.LoadPlain(s(text), s("German"))) << text;
        EXPECT_EQ(table.count(), 0) << text;
    }
}
