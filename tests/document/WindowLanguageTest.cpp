// Every text a window shows comes from the language table: shown in German,
// no control keeps the text it shows in English, unless German writes that
// text alike. Rows that are data (format names, rates, fonts, documents)
// are left out.
#include "DocumentWindowsFixture.h"
#include "MessageCapture.h"
#include "NamedControl.h"
#include "TestText.h"
#include "export/ExportFixture.h"
#include "import/ConverterHarness.h"
#include "tools/JobFolder.h"

#include "controls/StaticText2.h"
#include "shell/Menu.h"
#include "shell/MenuItem.h"
#include "dialogs/About.h"
#include "dialogs/FindWindow.h"
#include "dialogs/SettingsWindow.h"
#include "document/DocumentFile.h"
#include "document/MainMonitorDocument.h"
#include "document/MovieSection.h"
#include "document/StylePanel.h"
#include "export/DocumentSelector.h"
#include "export/ExportWindow.h"
#include "export/SwedishListExporterQV.h"
#include "import/TitleListConverterWindow.h"
#include "monitor/FullScreenWindow.h"
#include "monitor/Monitor.h"
#include "pictures/PictureExport.h"
#include "pictures/PictureFile.h"
#include "pictures/PictureFormat.h"
#include "pictures/RenderWindow.h"
#include "support/DictionaryExtensions.h"
#include "support/LocalizationDictClass.h"
#include "import/BinaryImport.h"
#include "import/ImportSession.h"
#include "tools/AvidHelperTool.h"
#include "tools/JobRunner.h"
#include "tools/PreflightWindow.h"
#include "tools/SpottingWindow.h"
#include "tools/StyleWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

namespace {

// One text as read from a window. Only text takes part in the comparison; where names the control
// in the failure message, so that a maintainer can find the one that kept its English.
struct Shown {
    QString where;
    QString text;
};

// Single letters (an axis, a side), file-name extensions and the product's
// name read alike in every language.
bool hasWords(const QString &text)
{
    // At least two letters make a text worth comparing: "X" or "50 %" passes without a
    // translation, while "OK" counts as words and needs an equal entry in both tables to pass.
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }) > 1
           && !text.startsWith(u'.') && !text.startsWith(QStringLiteral("Quoravista Corantine"));
}

// The texts of the window and its shown controls, in a fixed order; the
// controls named in data, text fields and document popups are left out.
QList<Shown> textsIn(QWidget &window, const QStringList &data)
{
    // The result is compared by position with the same window built in the other language, so
    // nothing may be left out here on account of the text itself. An empty text is added like any
    // other.
    QList<Shown> texts;
    // "title" stands for no control: in the data list it leaves out the title of the window
    // itself, for windows whose title is a document's or a product's name.
    if (!data.contains(QStringLiteral("title")))
        texts.append({QStringLiteral("window title"), window.windowTitle()});
    // Counts only the controls that are not skipped below. The number tells controls apart that
    // share a class and an object name, or that have no object name at all.
    int n = 0;
    for (QWidget *control : window.findChildren<QWidget *>()) {
        // isVisibleTo asks whether the control would show if the window did, so a control in a
        // closed section is left out whatever the state of the window itself.
        if (!control->isVisibleTo(&window) || data.contains(control->objectName())
            || qobject_cast<DocumentSelector *>(control))
            continue;
        const QString where = QString::fromLatin1(control->metaObject()->className()) + u' '
                              + control->objectName() + u'#' + QString::number(n++);
        // A popup or a table calls this once for each row, so several entries can carry the same
        // where.
        const auto add = [&](const QString &text) { texts.append({where, text}); };
        if (auto *label = qobject_cast<QLabel *>(control))
            add(label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            add(button->text());
        else if (auto *group = qobject_cast<QGroupBox *>(control))
            add(group->title());
        else if (auto *popup = qobject_cast<QComboBox *>(control)) {
            for (int row = 0; row < popup->count(); ++row)
                add(popup->itemText(row));
        } else if (auto *table = qobject_cast<QTableWidget *>(control)) {
            // Only the first column is read. A row without an item there adds an empty string
            // instead of nothing, which keeps the rows after it at the same position in both
            // languages.
            for (int row = 0; row < table->rowCount(); ++row)
                add(table->item(row, 0) ? table->item(row, 0)->text() : QString());
        } else if (auto *area = qobject_cast<QPlainTextEdit *>(control); area && area->isReadOnly()) {
            // A read-only area shows what the program writes, so it is compared; one that can be
            // edited holds the user's text and falls through without an entry.
            add(area->toPlainText());
        }
    }
    return texts;
}

// Gives the tests the two-language comparison, a document with timing troubles and the set of
// texts that may stay as they are. SetUp fills that set from the two language tables themselves,
// so a word that is spelled alike in both needs no exception in a test.
class WindowLanguageTest : public DocumentWindowsFixture {
protected:
    void SetUp() override
    {
        DocumentWindowsFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // What English and German write alike may stand in both.
        const LocalizationDictClass english = table(QStringLiteral("English"));
        const LocalizationDictClass german = table(QStringLiteral("German"));
        for (const QString &key : english.keys()) {
            // Declared inside the loop, so that both start empty for each key and no text of the
            // key before can be taken for this one's.
            QString inEnglish, inGerman;
            DictionaryExtensions::GetString(english, key, inEnglish);
            DictionaryExtensions::GetString(german, key, inGerman);
            // The text is stored and not its key: once one entry reads alike in both tables, that
            // wording is accepted wherever a window shows it, even if it comes from another key.
            if (inEnglish == inGerman)
                alike.insert(inEnglish);
        }
    }

    // Loads a language through the app and hands its table back by value, since the English one is
    // still read after the app has gone on to load the German one. The app's language is not put
    // back: after SetUp it is German, and the comparisons choose their language themselves.
    LocalizationDictClass table(const QString &language)
    {
        app->language = language;
        app->openlanguage();
        return *app->languagedict;
    }

    // Builds the window in English and in German and compares what they show.
    void expectGerman(const char *name, const std::function<QWidget *()> &make, const QStringList &data = {})
    {
        QList<Shown> shown[2];
        int i = 0;
        for (const QString &language : {QStringLiteral("English"), QStringLiteral("German")}) {
            // Switched before make, so that the window is also built in the language and not just
            // relabelled afterwards.
            app->switchLanguage(language);
            QWidget *window = make();
            window->show();
            // The window is known here only as a QWidget. dynamic_cast can step sideways to
            // LanguageTarget at run time, and gives null for a window that does not implement it.
            if (auto *target = dynamic_cast<LanguageTarget *>(window))
                target->SetLanguage();
            // Lets events that showing and relabelling have queued run before the texts are read.
            QApplication::processEvents();
            shown[i++] = textsIn(*window, data);
            // Closed before the next round, so that the German run does not read the window which
            // the English run has left behind.
            closeNow(window);
        }
        // The loop below uses one index for both lists, so lengths that differ must end the
        // comparison here. ASSERT leaves only this function: the calling test goes on with its
        // next window.
        ASSERT_EQ(shown[0].size(), shown[1].size()) << name;
        QStringList untranslated;
        for (qsizetype k = 0; k < shown[0].size(); ++k) {
            const QString &text = shown[1][k].text;
            // Three things must meet for a report: the same text in both languages, more than one
            // letter in it, and no table entry that is spelled alike in both. A control showing
            // "12" passes by the second condition.
            if (text == shown[0][k].text && hasWords(text) && !alike.contains(text))
                untranslated << shown[1][k].where + QStringLiteral(": \"") + text.left(80) + u'"';
        }
        // All the texts of a window are gathered first and reported in one failure, each cut to 80
        // characters, so that one run shows everything that is left to translate.
        EXPECT_TRUE(untranslated.isEmpty()) << name << ":\n  " << untranslated.join(QStringLiteral("\n  ")).toStdString();
    }

    // Opens the document on the first call and returns the same one until it is closed. Its titles
    // give the checks something to find: the first has a long line and stands for five frames, the
    // second begins at 00:00:01:02 before the first ends at 00:00:01:05 and then stands for almost
    // 29 seconds, an empty block follows, and the last ends one second before it begins.
    Main *film()
    {
        if (!film_) {
            film_ = document(QStringLiteral("Film.crn"),
                             QStringLiteral("/tc 00:00:01:00 00:00:01:05\rA long line that is far too long to be read "
                                            "in the time it stands\r\r/tc 00:00:01:02 00:00:30:00\rSlow\r\r"
                                            "\r\r/tc 00:00:40:00 00:00:39:00\rBack"));
        }
        return film_;
    }

    // The wordings that both tables share, not their keys.
    QSet<QString> alike;
    QTemporaryDir folder;
    // A QPointer turns null when the window is deleted, so film() then opens a new document
    // instead of returning a dangling pointer.
    QPointer<Main> film_;
};

// The menu exists once and is relabelled by switchLanguage, so the same items are read twice here
// instead of a window being built twice as in expectGerman.
TEST_F(WindowLanguageTest, TheMenuBar)
{
    QStringList texts[2];
    int i = 0;
    for (const QString &language : {QStringLiteral("English"), QStringLiteral("German")}) {
        app->switchLanguage(language);
        // Separators and list members get an empty string instead of being skipped. Position k so
        // means the same item in both lists, and an empty text has no words to report.
        for (const MenuItem *item : Menu::instance().allItems())
            texts[i].append(item->kind() == MenuItem::Kind::Separator || item->kind() == MenuItem::Kind::ListMember
                                ? QString() // document and file names
                                : item->text());
        ++i;
    }
    QStringList untranslated;
    for (qsizetype k = 0; k < texts[0].size(); ++k) {
        if (texts[0][k] == texts[1][k] && hasWords(texts[1][k]) && !alike.contains(texts[1][k]))
            untranslated << texts[1][k];
    }
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(QStringLiteral(", ")).toStdString();
}

TEST_F(WindowLanguageTest, TheDocumentWindow)
{
    // The rows that are data, passed by their controls' names: fonts, video
    // standards, picture formats, rates.
    expectGerman("document window", [this] {
        Main *window = film();
        // The triangles are checked before the texts are read, because textsIn passes over
        // controls that are hidden in a closed section.
        for (QToolButton *triangle : {namedControl<QToolButton>(window, "StyleDT"), namedControl<QToolButton>(window, "ExportDT"), namedControl<QToolButton>(window, "MovieDT"), namedControl<QToolButton>(window, "PreviewDT")})
            triangle->setChecked(true);
        window->setlanguage();
        film_ = nullptr; // closed with the run
        return window;
    }, {"title", "FontMenu", "VideoFormatMenu", "ExportFormatMenu", "FrameRateMenu"});
}

TEST_F(WindowLanguageTest, TheToolWindows)
{
    // Opened first and kept open for the whole test, so that the tool windows have a document to
    // work on. expectGerman closes only the window that make returns, so both language runs find
    // this same document.
    film();
    expectGerman("batch tools", [] { return SpottingWindow::instance(); }, {"TCMenu"});
    expectGerman("preflight", [] {
        PreflightWindow *window = PreflightWindow::instance();
        // Run before the window is handed back, so that what the checks write about the titles of
        // film() is compared as well as the fixed labels.
        window->RunButton_Action();
        return window;
    });
    expectGerman("style tool", [] { return StyleWindow::instance(); });
    expectGerman("Avid helper", [] { return AvidHelperTool::instance(); });
}

TEST_F(WindowLanguageTest, TheExportWindowWithEachFormatsOptions)
{
    film();
    // The rows or contents of these controls are values, not wording. A format name is the same in
    // both languages and would be reported as untranslated.
    const QStringList data = {"ListFormatMenu", "TextEncodingMenu", "LineEndingMenu", "TextField",
                              "TapeOffsetOption"};
    for (const char *format : {"DLP Cinema", "Subrip", "EBU (stl binary)", "Final Cut Pro XML"}) {
        expectGerman(format, [format] {
            ExportWindow *window = ExportWindow::instance();
            // The format is chosen anew in each run, so that the comparison sees the window with
            // the options that belong to this format.
            namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QString::fromLatin1(format));
            return window;
        }, data);
    }
    // A preview of nothing says so in German too.
    expectGerman("empty preview", [this] {
        ExportWindow *window = ExportWindow::instance();
        namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Subrip"));
        // A document without titles, made anew in each language run, so that the preview has
        // nothing to write and has to say so.
        namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(document(QStringLiteral("Empty.crn")));
        window->Preview();
        // The preview goes on after Preview() returns. qWait keeps the event loop turning while it
        // waits, and the window is read only once the run has ended; earlier, the message might
        // not be there yet. TextField is missing from the names to leave out this time, so what
        // stands in it is compared.
        while (window->isRunning())
            QTest::qWait(5);
        return window;
    }, {"ListFormatMenu", "TextEncodingMenu", "LineEndingMenu"});
}

TEST_F(WindowLanguageTest, TheImportWindowAndItsDocument)
{
    // A file with the right extension but no times in it, so that the import ends in a message
    // instead of a document. It is closed before the import reads it, since written bytes may
    // still sit in the buffer until then.
    const QString file = folder.filePath(QStringLiteral("notes.srt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("no titles here\n");
    out.close();
    expectGerman("import", [file] {
        TitleListConverterWindow *window = TitleListConverterWindow::instance();
        namedControl<PopUpMenu2>(window, "ImportFileFormatMenu")->Settext(QStringLiteral("Subrip (.srt)"));
        window->FileImport(FileRef(file));
        // FileImport may return before the import has ended; only after this wait does the window
        // show the outcome that is to be compared.
        window->waitForRun();
        return window;
    }, {"ImportFileFormatMenu", "TextEncodingMenu", "FPSmenu", "ImportField", "TextField"});

    // The second half imports a file that does hold titles and looks at the document made from it.
    // Its window title begins with the file's name, followed by words that depend on the language,
    // so the two titles are compared directly instead of through expectGerman.
    QStringList titles;
    for (const QString &language : {QStringLiteral("English"), QStringLiteral("German")}) {
        app->switchLanguage(language);
        TitleListConverterWindow *window = TitleListConverterWindow::instance();
        namedControl<PopUpMenu2>(window, "ImportFileFormatMenu")->Settext(QStringLiteral("Subrip (.srt)"));
        window->FileImport(FileRef(TestEnvironment::fixture(QStringLiteral("import/subrip/ffmpeg.srt"))));
        window->CreateCorantineFile();
        // ASSERT and not EXPECT, because the next lines dereference the pointer.
        ASSERT_NE(window->lastmain, nullptr);
        // The title is read before the document is closed, and the document is closed before the
        // import window through which it is reached.
        titles << window->lastmain->windowTitle();
        closeNow(window->lastmain);
        closeNow(window);
    }
    EXPECT_TRUE(titles[1].startsWith(QStringLiteral("ffmpeg.srt")));
    // The file name is the same in both, so a difference can come only from the words after it.
    EXPECT_NE(titles[0], titles[1]);
}

TEST_F(WindowLanguageTest, ThePlayerTheProgressWindowAndTheDialogs)
{
    expectGerman("preferences", [] {
        SettingsWindow *window = SettingsWindow::instance();
        // Language names and picture programs are the settings' values.
        return window;
    }, {"LanguageMenu", "TIFFCreatorMenu", "PICTCreatorMenu"});
    expectGerman("find", [] {
        FindWindow *window = FindWindow::instance();
        // Called with true and a text, so that the window is compared in its replace state.
        window->showreplace(true, QStringLiteral("Some title"));
        return window;
    });
    expectGerman("about box", [] { return About::instance(); }, {"title"});
    expectGerman("monitor", [] { return Monitor::instance(); });

    // The player shows the title of the document it plays.
    Main *played = film();
    // Checked apart from expectGerman: "Film.crn" has to stay the same in every language, which
    // the comparison would report as untranslated.
    FullScreenWindow *player = FullScreenWindow::instance();
    player->open(played, &played->monitorDocument());
    EXPECT_EQ(player->windowTitle(), QStringLiteral("Film.crn"));
    closeNow(player);

    // Parent of both progress windows. It stands on the stack outside the lambda, so it outlives
    // each of them; expectGerman has closed both before it goes out of scope.
    QWidget owner;
    expectGerman("export progress", [this, &owner] {
        const PictureExportRun run(*PictureFormat::find(QStringLiteral("PNG")), FileRef(folder.path()), QString(),
                                   QStringLiteral(".tif"), QStringLiteral(".pct"));
        auto *window = new RenderWindow(run, {}, &owner);
        // This window comes from new and not from an instance() function, so closing it has to
        // delete it as well.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->SetLanguage();
        return window;
    });
}

// The messages that the list formats, the import and export runs and the job
// runner write, which the windows show and a job prints, in German.
TEST_F(WindowLanguageTest, TheMessagesOfTheFormatsAndTheRuns)
{
    app->switchLanguage(QStringLiteral("German"));
    // Returns a function that exports the given titles and hands back the messages; nothing runs
    // until it is called. It copies the three pointers, which is enough because the callers pass
    // string literals.
    const auto exported = [](const char *label, const char *titles, const char *encoding) {
        return [=] {
            QStringList timed;
            // A bar separates titles, and each gets the same one second of time. "a|Жé" so makes
            // two titles, and the message about the character that cannot be written names title
            // 2.
            for (const QString &text : s(titles).split(u'|'))
                timed << QStringLiteral("/tc 00:00:01:00 00:00:02:00\r") + text;
            const MessageCapture capture(1);
            ExportSession session;
            ExportFixture::preview(session, s(label), ExportFixture::document(timed.join(QStringLiteral("\r\r"))),
                                   {{"textencoding", s(encoding)}});
            return capture.messages();
        };
    };
    const QByteArray prose("Just some\nprose.\n\nNo times here.\n");
    // Each case names a way to provoke messages and the exact German wording. The wording changes
    // with the counts: the six Cyrillic letters of one title give "1 Titel (Titel 1)", while two
    // Cyrillic and four Greek letters in titles 1 and 3 give "2 Titeln" and name the first. The
    // unknown code table "Klingon" is reported as "Latin", the table used in its place.
    const struct {
        const char *name;
        std::function<QStringList()> provoke; // what is shown or handed to the window
        QStringList german;
    } cases[] = {
        {"EBU STL, one table holds them", exported("EBU (stl binary)", "Привет", "Latin"),
         {s("6 Zeichen in 1 Titel (Titel 1) können in der Codetabelle \"Latin\" nicht codiert werden und wurden "
            "weggelassen; die Codetabelle \"LatinCyrillic\" enthält sie.")}},
        {"EBU STL, two tables each hold some", exported("EBU (stl binary)", "Да!|ok|Καλή!", "Latin"),
         {s("6 Zeichen in 2 Titeln (der erste ist Titel 1) können in der Codetabelle \"Latin\" nicht codiert werden "
            "und wurden weggelassen; die Codetabellen \"LatinCyrillic\" und \"LatinGreek\" enthalten je einige "
            "davon.")}},
        {"EBU STL, one character written as ?", exported("EBU (stl binary)", "Жé", "LatinCyrillic"),
         {s("1 Zeichen in 1 Titel (Titel 1) kann in der Codetabelle \"LatinCyrillic\" nicht codiert werden und "
            "wurde als „?“ geschrieben; die Codetabelle \"Latin\" enthält es.")}},
        {"EBU STL, no table holds them", exported("EBU (stl binary)", "日本 ok", "Klingon"),
         {s("2 Zeichen in 1 Titel (Titel 1) können in der Codetabelle \"Latin\" nicht codiert werden und wurden "
            "weggelassen; keine der Codetabellen des Formats enthält sie.")}},
        {"a text format's encoding", exported("Text", "a|Жé", "Windows Latin1"),
         {s("1 Zeichen in 1 Titel (Titel 2) kann nicht in „Windows Latin1“ geschrieben werden; jedes wurde als „?“ "
            "geschrieben.")}},
        {"Final Cut Pro without an export folder", exported("Final Cut Pro XML", "a", "UTF-8"),
         {s("Der Export als „Final Cut Pro XML“ ist fehlgeschlagen: Fehler: Es wurde kein Exportordner festgelegt\n\n"
            "Final Cut Pro importiert die Datei möglicherweise nicht richtig. Der Exportordner wird mit der Taste "
            "Exportordner im Bereich Export des Dokumentfensters festgelegt.")}},
        {"an import that finds no timing", [&prose] {
             ImportSession session;
             return ConverterHarness::importBytes(session, s("Subrip (.srt)"), s("Windows Latin1"), s("ls.srt"), prose)
                 .messages;
         },
         {s("Die Datei \"ls.srt\" konnte nicht als \"Subrip (.srt)\" umgewandelt werden: kein Titel darin hat eine "
            "Zeitangabe.")}},
        {"an XML file in an encoding this system cannot read", [] {
             // UTF-8 is what the caller asks for, yet the message names the encoding in the XML
             // declaration: the file's own statement is the one that counts.
             ImportSession session;
             return ConverterHarness::importBytes(session, s("DLP Cinema"), s("UTF-8"), s("film.xml"),
                                                  "<?xml version=\"1.0\" encoding=\"x-no-such-code\"?><DCSubtitle/>")
                 .messages;
         },
         {s("Die Datei \"film.xml\" gibt die Textkodierung \"x-no-such-code\" an, die auf diesem System nicht "
            "gelesen werden kann.")}},
        {"a reel's title without text", [] {
             // The second title has times but nothing after them. The export leaves it out and
             // names it by its number in the document, 2.
             const MessageCapture capture(1);
             ExportSession session;
             ExportFixture::preview(session, s("Digital Cinema Distribution Master Subtitle"),
                                    ExportFixture::document(s("/tc 00:00:01:00 00:00:02:00\rA\r\r/tc 00:00:03:00 00:00:04:00\r")));
             return capture.messages();
         },
         {s("Ein Untertitel dieses Formats enthält Text, daher wurde Titel 2, der keinen hat, ausgelassen.")}},
        {"a short EBU STL file", [] {
             // 100 bytes are fewer than the 1024 of the header, so the length alone is enough to
             // refuse the file.
             ImportSession session;
             return ConverterHarness::importBytes(session, s("EBU (STL Binary)"), s("Mac Roman"), s("short.stl"),
                                                  QByteArray(100, '0'))
                 .messages;
         },
         {s("short.stl ist keine EBU-STL-Datei: sie ist kürzer als die 1024 Byte ihres Kopfes.")}},
        {"a SubRip file with damaged blocks", [] {
             ImportSession session;
             return ConverterHarness::importBytes(session, s("Subrip (.srt)"), s("UTF-8"), s("cut.srt"),
                                                  "1\n00:00:01,000 --> 00:00:02,000\nHallo\n\n"
                                                  "2\n00:00:03,000\nno arrow\n\n3\nno timing\nx\n")
                 .messages;
         },
         {s("cut.srt: 2 Blöcke wurden übersprungen: Sie beginnen nicht mit einer Nummernzeile und einer "
            "Zeitzeile. Zuerst betroffen ist Zeile 5: „2“.")}},
        {"a SubRip entry without its number line", [] {
             // Unlike the case before, no entry is left that could be read, so the whole import
             // fails and the message gives the reason for the only entry.
             ImportSession session;
             return ConverterHarness::importBytes(session, s("Subrip (.srt)"), s("UTF-8"), s("e.srt"),
                                                  "00:00:01,000 --> 00:00:02,000\nHallo\n")
                 .messages;
         },
         {s("Die Datei \"e.srt\" konnte nicht als \"Subrip (.srt)\" umgewandelt werden: ihrem einzigen Eintrag "
            "fehlt die Nummernzeile vor seiner Zeitzeile.")}},
        {"a SubStation Alpha line that does not fit", [] {
             // The empty first line counts, which puts the Dialogue line at 3. The section has no
             // Format line of its own, so ten columns are expected; the one comma in
             // "0,0:00:01.00" yields two.
             ImportSession session;
             return ConverterHarness::importBytes(session, s("Substation Alpha (.ssa)"), s("UTF-8"), s("film.ass"),
                                                  "\n[Events]\nDialogue: 0,0:00:01.00\n")
                 .messages;
         },
         {s("film.ass: 1 Dialogue-Zeile wurde übersprungen: Sie passt nicht zur Format-Zeile des Abschnitts. "
            "Betroffen ist Zeile 3: „Dialogue: 0,0:00:01.00“. Sie enthält 2 der 10 Spalten der Format-Zeile.")}},
        {"a text that is no Quicktime text", [] {
             ImportSession session;
             return ConverterHarness::importBytes(session, s("QuickTime"), s("UTF-8"), s("plain.txt"), "plain")
                 .messages;
         },
         {s("Die Datei \"plain.txt\" konnte nicht als \"QuickTime\" umgewandelt werden: Dies ist keine "
            "Quicktime-Textdatei.")}},
        {"a writer that needs the document's movie", exported("QuickTime SMIL", "a", "UTF-8"),
         {s("Der Export als „QuickTime SMIL“ ist fehlgeschlagen: Das Dokument hat keinen Film: Eine "
            "QuickTime-SMIL-Präsentation zeigt die Titelbilder über dem Film des Dokuments. Verknüpfen Sie zuerst "
            "den Film mit dem Dokument.")}},
        {"a reading writer's skipped blocks", [] {
             SwedishListExporterQV reader;
             ExportFixture::importText(reader, s("1.  10:00:01.12  10:00:03.00\nHallo\n\n2.  x  y\nLost\n\nx  y  z\nLost"));
             return reader.warnings;
         },
         {s("2 Blöcke wurden übersprungen: Ihre ersten Zeilen enthalten keine Nummer, In-Zeit und Out-Zeit. "
            "Zuerst betroffen ist Zeile 4: „2.  x  y“.")}},
        {"a picture file that cannot be made", [] {
             // The messages are asked for directly, so no disk has to be full for the test. The
             // system's reason goes in with a small letter and without a full stop, and comes out
             // as "No space left on device."
             return QStringList{PictureFile::couldNotCreateMessage(s("0001.tif"), s("no space left on device")),
                                PictureExport::notEnoughMemoryMessage()};
         },
         {s("Die Datei 0001.tif konnte nicht erstellt werden\n\nNo space left on device."),
          s("ExportTitle: Nicht genug Speicher, um Bild und Alpha zu erstellen")}},
        {"a file that is no document", [] {
             QTemporaryDir dir;
             const QString path = dir.filePath(QStringLiteral("notes.crn"));
             QFile file(path);
             // EXPECT, because ASSERT can only be used in a function that returns nothing, and
             // this lambda returns the messages. Writing takes place inside the condition, so the
             // file is filled by this line.
             EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("just notes") > 0);
             file.close();
             DocumentState state;
             return QStringList{DocumentFile::opendocument(state, FileRef(path), QSize(1920, 1080)).message};
         },
         {s("Dies ist kein Corantine-Dokument (Main,OpenDocument)")}},
    };
    // Each list is joined into one string, so a message too many, too few or in the wrong order
    // fails as well, and the failure prints both texts in full.
    for (const auto &c : cases)
        EXPECT_EQ(c.provoke().join(u'|').toStdString(), c.german.join(u'|').toStdString()) << c.name;
    EXPECT_EQ(BinaryImport::damagedMessage(s("cut.cap")),
              s("Die Datei „cut.cap“ ist beschädigt: ihre Daten enden mitten in einem Datensatz, und kein Titel "
                "konnte gelesen werden."));

    // A job says why it stopped, in the same words.
    JobFolder folder;
    folder.put(QStringLiteral("prose.srt"), prose);
    const JobFile job = folder.job({{QStringLiteral("importformat"), QStringLiteral("Subrip (.srt)")},
                                    {QStringLiteral("importpath"), folder.path(QStringLiteral("prose.srt"))},
                                    {QStringLiteral("exportformat"), QStringLiteral("EBU (stl binary)")},
                                    {QStringLiteral("exportpath"), folder.path(QStringLiteral("prose.stl"))}});
    const MessageCapture capture(5);
    const JobRunner::Outcome outcome = JobRunner().run(job);
    // Two messages in this order: first the importer's reason with the bare file name, then the
    // job's own conclusion with the full path of the input.
    EXPECT_EQ(outcome.messages,
              (QStringList{s("Die Datei \"prose.srt\" konnte nicht als \"Subrip (.srt)\" umgewandelt werden: kein Titel "
                             "darin hat eine Zeitangabe."),
                           s("Die Eingabedatei ") + folder.path(QStringLiteral("prose.srt"))
                               + s(" konnte nicht als \"Subrip (.srt)\" umgewandelt werden.")}));
    // Its file, its paths and its settings.
    const struct {
        JobFolder::Keys keys;
        QString german;
    } jobs[] = {
        {{{QStringLiteral("importformat"), QStringLiteral("Nothing")}}, s("Kein Importformat heißt \"Nothing\".")},
        {{{QStringLiteral("importformat"), QStringLiteral("Subrip (.srt)")},
          {QStringLiteral("importpath"), folder.path(QStringLiteral("gone.srt"))}},
         s("Die Eingabedatei ") + folder.path(QStringLiteral("gone.srt")) + s(" existiert nicht.")},
    };
    for (const auto &j : jobs)
        EXPECT_EQ(JobRunner().run(folder.job(j.keys)).messages, QStringList{j.german});
    // Opening a job file that does not exist raises no complaint here; it is run() that reports
    // it.
    EXPECT_EQ(JobRunner().run(JobFile::open(FileRef(folder.path(QStringLiteral("none.job"))))).messages,
              QStringList{s("Die Auftragsdatei ") + folder.path(QStringLiteral("none.job")) + s(" existiert nicht.")});
    // Puts the language back for whatever runs next. The checks above are EXPECTs, which do not
    // end the test, so this line is reached even when one of them fails.
    app->switchLanguage(QStringLiteral("English"));
}

} // namespace

namespace {

// A language change keeps each document window's state: a minimised one is
// neither restored nor resized (resizing it would map it again on an X
// display) and takes the new texts once it is restored; a shown one that the
// longer texts widen stays on the screen.
TEST_F(WindowLanguageTest, ALanguageChangeKeepsEachDocumentWindowsState)
{
    struct Case {
        const char *what;
        bool minimised;
        bool atRightEdge; // the window's right edge at the screen's
    };
    const Case cases[] = {
        {"a minimised window", true, false},
        {"a minimised window at the right edge", true, true},
        {"a shown window at the right edge", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        app->switchLanguage(QStringLiteral("English"));
        Main *window = document(QStringLiteral("Film.crn"), QStringLiteral("/tc 00:00:01:00 00:00:02:00\rA"));
        const QRect screen = Screens::current().mainAvailable();
        // The window starts at the smallest width its English texts allow, so that longer German
        // texts have to widen it.
        const int width = window->minimumWidth();
        // QRect::right() is the last pixel inside, one less than left plus width. On a screen from
        // 0 to 1919, a window 700 wide goes to 1919 + 1 - 700 = 1220 and covers the pixels up to
        // 1919.
        window->setGeometry(c.atRightEdge ? screen.right() + 1 - width : 40, 80, width, 540);
        QTest::qWait(1);
        // Taken before the window is minimised, as the geometry which the language change must
        // leave alone.
        const QRect shown = window->geometry();
        if (c.minimised)
            window->showMinimized();
        const QString englishHeading = window->PreviewLabel()->text();

        app->switchLanguage(QStringLiteral("German"));
        QTest::qWait(1);
        // These checks come before the window is restored: state, geometry and the English heading
        // must all have survived the change. Bringing the window to the front then restores it,
        // and only after that may the heading differ.
        if (c.minimised) {
            EXPECT_TRUE(window->isMinimized());
            EXPECT_EQ(window->geometry(), shown);
            EXPECT_EQ(window->PreviewLabel()->text(), englishHeading);
            WindowOrder::instance().bringToFront(window);
            QTest::qWait(1);
            EXPECT_FALSE(window->isMinimized());
        }
        EXPECT_NE(window->PreviewLabel()->text(), englishHeading);
        // minimumWidth() is asked again here, since the German texts may have raised it since the
        // window was placed.
        EXPECT_GE(window->width(), window->minimumWidth());
        // A window at the right edge that grows has to move left by as much: one that goes from
        // 700 to 760 at x 1220 would otherwise end 60 pixels beyond the screen.
        EXPECT_TRUE(screen.contains(window->geometry())) << window->geometry().x() << "+" << window->width();
        closeNow(window);
    }
}

} // namespace
