// The application's own language table, resources/langxml.txt, against the
// keys that the menus, windows and dialogs look up.

#include "support/DictionaryExtensions.h"
#include "support/LabelTable.h"
#include "support/LocalizationDictClass.h"

#include "TestEnvironment.h"
#include "TestText.h"
#include "platform/Xml.h"

#include <QFile>
#include <QList>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The rows of the preferences window's language menu.
const char *const kLanguages[] = {"Bosnian", "Dutch", "English", "French", "German",
                                  "Italian", "Japanese", "Spanish", "Swedish", "Turkish"};

// Every label key looked up, spelled as its user spells it.
const char *const kKeys[] = {
    // Menu bar relabelling, the two forms of Open and new window titles.
    "appleaboutcorantine", "filefile", "filenew", "fileopen", "filerecent", "fileclose",
    "filesave", "filesaveas", "fileimport", "fileexport", "exportother", "filepagesetup",
    "fileprint", "editedit", "editundo", "editredo", "editcut", "editcopy", "editpaste",
    "editclear", "editselectall", "editselecttitle", "editfind", "editfindagain", "editreplace",
    "windowwindow", "windowmonitor", "windowpreferences", "importmovie", "removemovie",
    "helpshortcuts", "helponlineHelp", "helpmail", "spotting", "spottingplayforward",
    "spottingstop", "spottingplaybackward", "spottingmarkin", "spottingmarkout",
    "spottingnewtitle", "spottingsplittitle", "spottingjointitle", "spottingmarktitle",
    "spottingupdatetimecode", "spottingsortbytimecode", "filenewfromtemplate",
    "filesaveastemplate", "avidtitle", "importtitle", "preflighttitle", "spottingtitle",
    "styletitle", "fileopenany", "Untitled",
    // Document window: groups, check boxes, buttons, section headings, messages.
    "maintextgroup", "mainbordergroup", "mainshadowgroup", "mainboxgroup",
    "mainhorizontalgroup", "mainverticalgroup", "mainvideoformatgroup", "mainfileformatgroup",
    "movie", "maincheckbold", "maincheckitalic", "maincheckunderline", "mainexportfolderbutton",
    "mainlevel", "moviesync", "mainboxformfixed", "mainboxform1rect", "mainboxform2rect",
    "Preview", "Style", "export", "ExportLabel", "NotFound", "Changes", "print", "Page",
    // Style panel menus, colour picker, number dialog and the style summary.
    "SelectColor", "Other", "EnterValue", "TextSize", "Level", "Soft", "Leading", "Spacing",
    "Width", "Left", "Center", "Right", "Center Left", "Top", "Bottom", "NoWrap", "SimpleWrap",
    "SmartWrap", "bold", "italic", "underline", "color", "left", "center", "right",
    "centerleft", "nowrap", "simplewrap", "smartwrap", "ok", "cancel",
    // Monitor, save-changes dialog, find window.
    "monitor", "monitororiginal", "save", "dontsave", "savechanges", "find", "replace",
    "Replace", "casesensitive", "replaceall", "findfromhere", "findfromstart", "findselection",
    // Export and converter windows.
    "exporttitle", "exportcorantinedocument", "exportlistformat", "exporttextencoding",
    "exportlineending", "exportapplyoffset", "exportfolderpath", "exportpreview",
    "exportexport", "importlistformat", "importtextencoding", "importframerate",
    "importstyletemplate", "importimport", "importtitlelist", "importdocument",
    // Preferences window.
    "preferences", "picturebackground", "picturebackgroundblack", "picturebackgroundpict",
    "picturebackgroundmovie", "savetitle", "select", "Select", "preview", "editor",
    "preferenceslanguage", "preferencestextsize", "preferencessplitdistance", "windoworiginal",
    // Batch tools, preflight, style tool and Avid helper windows.
    "spottingcreatenewfile", "spottingoffsettimecode", "spottingselectiononly",
    "spottingchangeframerate", "spottingconstantframecount", "spottingconstanttime",
    "spottingfilenamecomments", "spottingfilenameadd", "spottingfilenameremove",
    "SpottingUpdateTimecodeHelp", "spottingreferencefile", "spottingrun",
    "spottingremoveunreferencedtitles", "preflightspottingerror", "preflighttitleswithouttc",
    "preflighttitlesnotchronological", "preflightoverlappingtc", "preflighttcdurationshort",
    "preflighttcdurationlong", "preflightfilenameerror", "preflightduplicatefilenames",
    "preflighttexterrors", "preflightemptylines", "preflighttextlong", "preflightrun",
    "stylecreatenewfile", "stylecopy", "stylereferencefile", "stylerun", "stylewrap",
    "stylewrapcommithelp", "stylewrapcommit", "stylewrapremovehelp", "stylewrapremove",
    "avidhelp", "avidnumberoftitles", "avidpause", "avidrun", "avidstop",
    // Spotting shortcuts window.
    "shortcutsESC", "shortcutsSPACE", "shortcutsJ", "shortcutsKJ", "shortcutsK", "shortcutsKL",
    "shortcutsL", "shortcutsLEFT", "shortcutsRIGHT", "shortcutsHOME", "shortcutsEND",
    "shortcutsI", "shortcutsO", "shortcutsD", "shortcutsF", "shortcutsG", "shortcutsQ",
    "shortcutsW", "shortcutsA", "shortcutsS", "shortcutsN", "shortcutsY", "shortcutsU",
    "shortcutsT", "shortcutsM", "shortcuts1", "shortcuts2", "shortcuts5", "shortcuts6",
    "shortcuts8", "shortcuts9",
    // Messages and the texts of the windows and menus that speak the table too.
    "documentmissing", "nowebbrowser", "nomailprogram", "aboutcredits", "spottingremoveflash",
    "spottingremoveflashhelp", "preflightreadingspeedfast", "preflightreadingspeedslow",
    "preflightrowinvalidtc", "preflightrowinvalidtcstart", "preflightrowinvalidtcend",
    "preflightrownotchronological", "preflightrowoverlapping", "preflightrowtooshort",
    "preflightrowtoolong", "preflightrowspeedfast", "preflightrowspeedslow",
    "preflightrowduplicatefilename", "preflightrowemptyline", "preflightrowlongline",
    "exportlanguage", "exportreelnumber", "exportfonttag", "exportfontfile", "exportfileempty",
    "importnotitles", "importdocumenttitle", "importselectfile", "importparsingrtf", "importpanesstopped",
    "renderexporting", "avidcannotpost", "avidclicktimeline", "mainprefix", "movieframerate",
    "movieoffset", "movieposition", "moviein", "movieout", "movieduration", "moviestatus",
    "moviestatusstop", "preferencestiffexport", "preferencespictexport", "preferencescreator",
    "preferencesextension", "preferencesnoextension", "preferencesreadingspeed", "toolstools",
    "toolsfullscreen", "helphelp", "filequit", "spottingincreasewaveform",
    "spottingreducewaveform", "jobrun",
};

// The messages of the list formats, the import and export runs and the job
// runner, each with its places as its English text has them.
const char *const kMessageKeys[] = {
    "uncodedone", "uncodedmany", "uncodedoneintitle", "uncodedmanyintitle", "uncodedmanyintitles",
    "exportuncoded", "ebuuncodedoneleftout", "ebuuncodedmanyleftout", "ebuuncodedonequestion",
    "ebuuncodedmanyquestion", "ebutableholdsit", "ebutableholdsthem", "ebutablesholdit",
    "ebutablesholdthem", "ebutableholdssome", "ebutablesholdsome", "ebunotableholdsit",
    "ebunotableholdsthem", "listand", "fcpnoexportfolder", "exportfailed", "exportfailedattitle", "exportencoderfailed",
    "importreadfailed", "importreadfailedas", "importencodingunavailable", "importdeclaredunavailable",
    "importdeclarednotitsbytes", "importdeclaredmarked", "importreplacedone", "importreplacedmany",
    "importreplacedownone", "importreplacedownmany", "importundeclarednotutf8", "importconversionfailed",
    "importdamaged", "importebutooshort", "importebublockcount", "importebublockcountone",
    "importebublockcountreadone", "importebublockcountnone", "importebuunknownrate", "importnotiming",
    "jobconversionfailed", "jobnotitles",
    // The readers' skipped blocks and refusals.
    "srtskippedone", "srtskippedmany", "importtimesunreadableone", "importtimesunreadablemany", "importtabone", "importtabmany", "edlskippedone",
    "edlskippedmany", "stlskippedone", "stlskippedmany", "importskippedfirstone", "importskippedfirstmany",
    "ssaskippedone", "ssaskippedmany", "ssabeforeformat", "ssatoofewfields",
    "srtnonumberone", "srtnonumbermany",
    "softitrageskippedone", "softitrageskippedmany", "titra2skippedone", "titra2skippedmany", "timecodeskippedone",
    "timecodeskippedmany", "babelfishskippedone", "babelfishskippedmany", "encoreskippedone", "encoreskippedmany",
    "encoreonetimeone", "encoreonetimemany", "importtimingintextone", "importtimingintextmany",
    "titraskippedone", "titraskippedmany", "cipskipped", "eurolabskipped", "cinetypnooffsetone", "cinetypnooffsetmany",
    "eurolab2reelwordsone", "eurolab2reelwordsmany", "structuredafterendone", "structuredafterendmany",
    "importnotformat", "importnotquicktime",
    "notxmldocument", "importwrongmagic", "importunknownebuencoding", "importsendfile",
    // The writers' reasons, the export's save and the picture files.
    "tmpgnosection", "tmpgnoitem", "scantitlingnoblock", "scantitlingskippedone", "scantitlingskippedmany",
    "ebuunsupportedrate", "ebutoomanysubtitles", "ebutoomanyblocks", "ebutoomanyrowsone", "ebutoomanyrowsmany",
    "ebutitle", "ebutitles", "ebutitlesandmore", "exportmarksmore", "captionlinernocaption", "notwellformedxml", "wrongrootelement",
    "bdnnotwellformed", "softninotiming", "smilnomovie", "smiltextnomovie", "exportcancelled", "exportunknownerror",
    "exportsaveprompt", "exportcouldnotwrite", "exportcouldnotcreate", "exportcouldnotcreatefile", "picturenameempty", "picturenamehidden", "picturenomemory",
    "picturenamerefused", "picttoowide", "nopngdata", "picturecouldnotwrite", "picturecouldnotcreate",
    // The job runner: its file, its paths and its settings.
    "jobfilemissing", "jobfilefolder", "jobfilenotregular", "jobfileunreadable", "jobfilenotdictionary",
    "jobfiletoolarge", "jobfilemalformed", "jobnoinput", "jobinputfolder", "jobinputmissing", "jobinputnotregular",
    "jobinputunreadable", "jobinputtoolarge", "jobinputnotutf8", "jobnooutput", "joboutputlink", "joboutputfolder",
    "joboutputfoldermissing", "joboutputfolderunreachable", "joboutputnotutf8", "jobpathcontrol", "jobpathfolderend",
    "jobnoimportformat", "jobunknownimportformat",
    "jobunknownimportencoding", "jobunknownframerate", "jobnoexportformat", "jobunknownexportformat",
    "jobneedswindow", "jobunknownexportencoding", "jobexportencodingnotwritten", "jobvaluekind", "jobunknownlineending", "joblineendsfixed",
    "joblineendsrtf", "jobkeyrepeated", "jobkeykept", "jobkeyunknown", "jobkeysunknownmore", "jobvalueelement", "jobkeywithoutvalue",
    "jobvaluewithoutkey", "jobvalueswithoutkeymore", "joboutputisjob", "jobimportcodesfixed",
    "jobimportencodingnamed", "jobimportencodingxmlutf8", "jobimportencodingrtf", "exportlineendsfixed",
    "jobexportempty", "jobconfirmation",
    // The documents, the windows, the style and the application's folders.
    "docnotchosen", "doctoolarge", "docunreadable", "docnotadocument", "docwrongversion", "doclinessplit",
    "docnotcreated", "docxmlerror", "doccouldnotsave", "mainstyleerror", "mainfontmissing", "mainchooseexportfolder",
    "mainexportintofolder", "mainpictdepth", "mainhiddenprefix", "printcouldnotwrite", "unhandlederror",
    "unhandlederrorwhy", "monitornostyle", "monitornopictures", "monitornomemory", "fullscreennexttitle",
    "rendernomemory", "stylenotread", "softennomemory", "softennopixels", "picturenotread", "fileintheway",
    "supportfolder", "templatefolder", "preferencesnotwritten", "preferencesquitanyway", "quitanyway",
    "docwrongtype",
    // The import's broken times, Replace All's deletion and the picture files not written.
    "importtimesone", "importtimesmany", "importtimeunreadable", "importtimereversed", "replacealldeleteask",
    "replacealldeletedetail", "replacealldelete", "picturefilesfailed", "picturefilesandmore",
    "picturefilesreplaced", "picturefilereplacedby", "picturefewdescriptors",
    // The file system's reasons.
    "filekindfolder", "filekindfifo", "filekindchardevice", "filekindblockdevice", "filekindsocket",
    "filekindother", "filereasonfolder", "filereasonfifo", "filereasonchardevice", "filereasonblockdevice",
    "filereasonsocket", "filereasonother", "filereasontoolarge", "filenonegiven", "filewritingstopped",
    "filenotwritable", "savenotreplacedwith", "filenameempty", "filenamefolder", "filenameslash", "filenamecontrol", "filenofolder",
    "filefoldermissing", "filenameoutside",
    // Dialog questions and the preferences file that could not be read.
    "fileopenprompt", "filesaveprompt", "filesavetemplateprompt", "exportfolderprompt", "movieselectprompt",
    "pictureselectprompt", "exporttextprompt", "prefsmalformed", "prefsnotdictionary", "prefsunreadable",
    "prefskeptas", "prefsnotkept",
};

// Gives the language file exactly as it stands in the source resources, with no XML declaration
// put in front. Both the loading helper below and the test that walks the records start from this
// text, so they judge the same file.
QString resourceText()
{
    // CORANTINE_RESOURCES has to be a string literal: it is joined to the file name while
    // compiling, which a path held in a variable would not allow.
    QFile f(QStringLiteral(CORANTINE_RESOURCES "/langxml.txt"));
    // An ASSERT cannot be used in a function that returns a value, so a failed open is only
    // recorded here. The function then goes on and returns an empty text, and the tests that use
    // it fail in turn.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    return QString::fromUtf8(f.readAll());
}

// Loads the table as the application does.
LocalizationDictClass load(const QString &language)
{
    // The interaction object is shared between tests. It is reset first so that the check after
    // the load sees only what this load has shown, not something left by an earlier language or
    // test.
    TestEnvironment::interaction().reset();
    const LocalizationDictClass table = LabelTable::load(resourceText(), language);
    // A table that loads properly shows the user nothing. The failure does not stop the caller, so
    // the label checks still run and tell what the table lacks.
    EXPECT_TRUE(TestEnvironment::interaction().shown().isEmpty()) << language.toStdString();
    return table;
}

// Looks a key up as the application does. GetString leaves its argument alone when the key is
// absent, so the null string below comes back: an absent key and an empty text look the same here,
// and both fail the isEmpty checks.
QString label(const LocalizationDictClass &table, const QString &key)
{
    QString text;
    DictionaryExtensions::GetString(table, key, text);
    return text;
}

// Returns the first text node directly inside the element. Text in nested elements and any later
// text node are not looked at, so a field of the language file is expected to hold one plain run
// of text.
QString fieldValue(const XmlNode &element)
{
    for (const XmlNode &child : element.children())
        if (child.isText())
            return child.text();
    // A field with no text gives a null string, which counts as empty in the check on each field.
    return {};
}

} // namespace

// Shows that each key has a record, not that it is translated: a record without a text in the
// chosen language gives its English one, and a record with nothing but a key gives the key itself.
// Only a key with no record comes back empty. EveryRecordIsTranslatedIntoEveryLanguage covers the
// translations.
TEST(LangXmlTable, EveryLanguageHasEveryKey)
{
    for (const char *language : kLanguages) {
        const LocalizationDictClass table = load(s(language));
        // A malformed file leaves the table empty. This check puts that cause ahead of the long
        // run of missing keys that would follow it.
        EXPECT_GT(table.count(), 0) << language;
        for (const char *key : kKeys)
            EXPECT_FALSE(label(table, s(key)).isEmpty()) << language << " lacks " << key;
        // The messages have a list of their own because the next test compares their places as
        // well; a new message with places belongs in kMessageKeys, not in kKeys.
        for (const char *key : kMessageKeys)
            EXPECT_FALSE(label(table, s(key)).isEmpty()) << language << " lacks " << key;
    }
}

// A message is filled by place number: each language has each place of the
// English text, once, and no other.
TEST(LangXmlTable, EveryMessageHasTheEnglishPlaces)
{
    // Collects each caret together with the character after it. "^2 of ^1" gives "^2" and "^1",
    // sorted to "^1", "^2". The mark is always two characters long, so "^12" would count as "^1"
    // followed by an ordinary 2.
    const auto places = [](const QString &text) {
        QList<QString> found;
        // The test on at + 1 leaves out a caret that ends the text, since no character follows to
        // make a place. The search resumes one character further on, so "^^1" yields both "^^" and
        // "^1".
        for (qsizetype at = text.indexOf(u'^'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'^', at + 1))
            found << text.mid(at, 2);
        // Sorting lets a translation put its places in another order than English does. Repeats
        // stay in the list, so a place used twice in one language and once in the other still
        // makes the lists differ.
        std::sort(found.begin(), found.end());
        return found;
    };
    // Loaded once, before the loop, as the measure for all languages. English is also compared
    // with itself, which cannot fail.
    const LocalizationDictClass english = load(s("English"));
    for (const char *language : kLanguages) {
        const LocalizationDictClass table = load(s(language));
        // A key missing from both tables would give two equal empty lists and pass, and so would
        // an untranslated text that falls back to English. Those cases are left to the test before
        // this one and the one after it.
        for (const char *key : kMessageKeys)
            EXPECT_EQ(places(label(table, s(key))), places(label(english, s(key)))) << language << " " << key;
    }
}

// Load falls back to English for a missing translation, so each record is
// read directly: every language has a text of its own.
TEST(LangXmlTable, EveryRecordIsTranslatedIntoEveryLanguage)
{
    XmlParseError error;
    const XmlNode root = Xml::parse(resourceText(), &error).firstChildElement();
    // The parser's message is printed along with the failure, so that a file that does not parse
    // can be told from one with another root. The test has to stop here: with no records to walk,
    // the loop below would check nothing and pass.
    ASSERT_EQ(root.name(), s("lang")) << error.message.toStdString();
    // Holds the lower-case form of the keys met so far, because the table finds its keys without
    // regard to case.
    QSet<QString> keys;
    for (const XmlNode &record : root.children()) {
        // The line breaks between records are text nodes, and comments may stand there too; only
        // elements are records.
        if (!record.isElement())
            continue;
        ASSERT_EQ(record.name(), s("record"));
        // Gathers the element names of the record other than "key". Being a set, it counts a
        // language given twice only once.
        QSet<QString> languages;
        // Filled when the key field is reached. The messages for fields standing before it would
        // name no key, so the file is easiest to check with the key first in each record.
        QString key;
        for (const XmlNode &field : record.children()) {
            if (!field.isElement())
                continue;
            if (field.name() == s("key")) {
                key = fieldValue(field);
                continue;
            }
            // Read from the XML and not through the table, where an empty field would be hidden by
            // the English text. A text of blanks alone is not empty and passes.
            EXPECT_FALSE(fieldValue(field).isEmpty()) << key.toStdString() << " " << field.name().toStdString();
            // Entered even when its text is empty, so that such a field is reported as empty and
            // not a second time as a missing language.
            languages.insert(field.name());
        }
        // When two records share a key, the later one wins in the loaded table and the earlier is
        // lost without a message. Keys differing only in case clash too: "Select" and "select" in
        // kKeys are answered by one record.
        EXPECT_FALSE(keys.contains(key.toLower())) << "twice: " << key.toStdString();
        keys.insert(key.toLower());
        // Together with the loop below this makes the set exactly the languages of kLanguages: the
        // loop finds a missing one, the count finds an extra or misspelt one. A language added to
        // the file needs both this number and kLanguages changed.
        EXPECT_EQ(languages.size(), 10) << key.toStdString();
        // The menu name is lowered before it is compared, "German" to "german", while the element
        // name is taken as written. The file must therefore spell its language elements in lower
        // case, although the loader also accepts capitals.
        for (const char *language : kLanguages)
            EXPECT_TRUE(languages.contains(s(language).toLower())) << key.toStdString() << " " << language;
    }
}

// Checks what the callers rely on beyond a text being present: the places they fill, blanks that
// matter, and labels that must differ from one another. Most of these keys are in kKeys, whose
// places are not compared with the English ones, so a translation that drops a place is caught
// here.
TEST(LangXmlTable, TextsFitTheirUses)
{
    for (const char *language : kLanguages) {
        const LocalizationDictClass table = load(s(language));
        // Refers to the table of the current language, so it must not be used beyond this pass of
        // the loop.
        const auto text = [&](const char *key) { return label(table, s(key)); };
        // A new window's title is this text directly followed by its number.
        EXPECT_TRUE(text("Untitled").endsWith(QLatin1Char(' '))) << language;
        // The movie heading is replaced up to the first blank of its label.
        EXPECT_FALSE(text("movie").contains(QLatin1Char(' '))) << language;
        // The place takes the document's name, as in the English text, where it stands between
        // quotation marks. A translation without it would ask about an unnamed document.
        EXPECT_TRUE(text("savechanges").contains(s("^1"))) << language;
        // All three places must be there, in whatever order the language needs.
        for (const char *placeholder : {"^1", "^2", "^3"})
            EXPECT_TRUE(text("ExportLabel").contains(s(placeholder))) << language;
        // Messages that take a file, an address or a format in their places.
        for (const char *key : {"documentmissing", "nowebbrowser", "nomailprogram", "importdocumenttitle"})
            EXPECT_EQ(text(key).count(s("^1")), 1) << language << " " << key;
        // Unlike the four messages above, this one has two places, and a repeated place is
        // accepted.
        EXPECT_TRUE(text("importnotitles").contains(s("^1")) && text("importnotitles").contains(s("^2"))) << language;
        // Rows and captions told apart by their text.
        EXPECT_NE(text("avidrun"), text("avidstop")) << language;
        EXPECT_NE(text("spottingconstantframecount"), text("spottingconstanttime")) << language;
        // Equal texts fall together in a set, so its size tells whether all three differ: if two
        // of the backgrounds had the same label, the set would hold 2 and not 3. The find choices
        // and the box forms below are compared in the same way.
        const QSet<QString> backgrounds{text("picturebackgroundblack"), text("picturebackgroundpict"),
                                        text("picturebackgroundmovie")};
        EXPECT_EQ(backgrounds.size(), 3) << language;
        const QSet<QString> findKinds{text("findfromhere"), text("findfromstart"), text("findselection")};
        EXPECT_EQ(findKinds.size(), 3) << language;
        const QSet<QString> boxForms{text("mainboxform1rect"), text("mainboxform2rect"),
                                     text("mainboxformfixed")};
        EXPECT_EQ(boxForms.size(), 3) << language;
    }
}

// Compares a few texts letter by letter, so that a table that is complete but read wrongly is
// noticed, for instance with languages mixed up or letters beyond ASCII damaged.
TEST(LangXmlTable, SampleTexts)
{
    // Some rows are there for a rule. "Untitled " keeps its closing blank, so labels are not
    // trimmed; "HELPONLINEHELP" finds a key spelled otherwise, so case does not matter in keys;
    // "english" shows the same for language names.
    struct Case {
        const char *language, *key, *text;
    } cases[] = {
        {"English", "filenew", "New"},
        {"English", "fileopen", "Open..."},
        {"English", "Untitled", "Untitled "},
        {"English", "savechanges", "Save changes to \u201c^1\u201d before closing?"},
        {"German", "filenew", "Neu"},
        {"German", "fileopen", "\u00d6ffnen..."},
        {"French", "editundo", "Annuler"},
        {"Japanese", "filesave", "\u4fdd\u5b58"},
        {"Swedish", "HELPONLINEHELP", "Onlinehj\u00e4lp"},
        {"english", "Preview", "Preview"},
    };
    // Each row loads its table afresh, so rows can be added or reordered freely, and each load is
    // also checked for showing no message.
    for (const Case &c : cases)
        EXPECT_EQ(label(load(s(c.language)), s(c.key)), s(c.text)) << c.language << " " << c.key;
    // The help text keeps its eleven lines, with the table's line ends.
    EXPECT_EQ(label(load(s("English")), s("avidhelp")).split(QLatin1Char('\r')).size(), 11);
}
