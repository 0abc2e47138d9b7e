// The language table, the menu bar's labels and the label lookup.
#include "app/App.h"

#include "app/LanguageRelabel.h"
#include "document/DocumentWindow.h"
#include "monitor/Monitor.h"
#include "platform/QtTranslations.h"
#include "shell/LanguageTarget.h"
#include "shell/Menu.h"
#include "shell/WindowOrder.h"
#include "support/DictionaryExtensions.h"
#include "support/LabelTable.h"
#include "platform/Labels.h"

#include <algorithm>

namespace {

// The menu items the language table relabels, with their label keys.
struct MenuLabel {
    // The name handed to Menu::find, while key is looked up in the language table.
    const char *item;
    const char *key;
};

// setlanguage uses the item that find returns without a check, so each name here must belong to an
// item of the menu, spelled exactly as it is there. Two items may share a key, as FileExportother
// and ToolsExport do.
const MenuLabel kMenuLabels[] = {
    {"AppleAboutCorantine", "appleaboutcorantine"},
    {"FileMenu", "filefile"},
    {"FileNew", "filenew"},
    {"FileOpen", "fileopen"},
    {"RecentFileMenu", "filerecent"},
    {"FileCLose", "fileclose"},
    {"FileSave", "filesave"},
    {"FileSaveAs", "filesaveas"},
    {"FileImport", "fileimport"},
    {"FileExport", "fileexport"},
    {"FileExportother", "exportother"},
    {"FilePageSetup", "filepagesetup"},
    {"FilePrint", "fileprint"},
    {"editmenu", "editedit"},
    {"EditUndo", "editundo"},
    {"EditRedo", "editredo"},
    {"EditCut", "editcut"},
    {"EditCopy", "editcopy"},
    {"EditPaste", "editpaste"},
    {"EditClear", "editclear"},
    {"EditSelectAll", "editselectall"},
    {"EditSelectTitle", "editselecttitle"},
    {"EditFind", "editfind"},
    {"EditFindAgain", "editfindagain"},
    {"EditReplace", "editreplace"},
    {"windowmenu", "windowwindow"},
    {"WindowsMonitor", "windowmonitor"},
    {"WindowsSettings", "windowpreferences"},
    {"FileImportMovie", "importmovie"},
    {"FileRemoveMovie", "removemovie"},
    {"HelpSpottingShortcuts", "helpshortcuts"},
    {"HelpOnlineHelp", "helponlineHelp"},
    {"HelpMail", "helpmail"},
    {"SpottingMenu", "spotting"},
    {"SpottingPlayForward", "spottingplayforward"},
    {"SpottingStop", "spottingstop"},
    {"SpottingPlayBackward", "spottingplaybackward"},
    {"SpottingMarkIn", "spottingmarkin"},
    {"SpottingMarkOut", "spottingmarkout"},
    {"SpottingNewTitle", "spottingnewtitle"},
    {"SpottingSplitTitle", "spottingsplittitle"},
    {"SpottingJoinTitle", "spottingjointitle"},
    {"SpottingMarkTitle", "spottingmarktitle"},
    {"SpottingUpdateTimecode", "spottingupdatetimecode"},
    {"SpottingSortbyTimecode", "spottingsortbytimecode"},
    {"FileNewfromTemplate", "filenewfromtemplate"},
    {"FileSaveasTemplate", "filesaveastemplate"},
    {"ToolsAvidHelper", "avidtitle"},
    {"ToolsExport", "exportother"},
    {"ToolsTitleListConverter", "importtitle"},
    {"ToolsPreflight", "preflighttitle"},
    {"ToolsSpotting", "spottingtitle"},
    {"ToolsStyle", "styletitle"},
    {"ToolsMenu", "toolstools"},
    {"ToolsFullScreen", "toolsfullscreen"},
    {"HelpMenu", "helphelp"},
    {"FileQuit", "filequit"},
    {"SpottingIncreaseWavefom", "spottingincreasewaveform"},
    {"SpottingReduceWaveform", "spottingreducewaveform"},
};

// An untitled window keeps the number the program gave it under the new
// language's word ("Untitled 1" becomes "Unbenannt 1"). Only the name the
// program gave: a window with a file, or one the user named, keeps its title.
void retitleUntitled(DocumentWindow &window, const QString &untitled, const QString &renamed)
{
    // An empty label has to stop here: every title starts with an empty string, so a window titled
    // "12" would otherwise pass as untitled.
    if (!window.document.isNull() || untitled.isEmpty() || renamed.isEmpty())
        return;
    const QString title = window.windowTitle();
    if (!title.startsWith(untitled))
        return;
    const QString number = title.mid(untitled.size());
    // What follows the label must be digits 0 to 9 and at least one of them. With the label
    // "Untitled ", the title "Untitled 3" leaves "3" and is renamed, while "Untitled draft" and
    // the bare label stay.
    const bool counted = !number.isEmpty() && std::all_of(number.begin(), number.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    if (counted)
        window.setWindowTitle(renamed + number);
}

} // namespace

void App::consolelog(const QString &text) const
{
    Labels::consolelog(text);
}

void App::openlanguage()
{
    consolelog(QStringLiteral("app.openlanguage"));
    // When languageResource is set, its result is the source of the table; otherwise the program's
    // own table for the language is used.
    languagedict = languageResource ? LabelTable::load(languageResource(), language) : LabelTable::programTable(language);
    // Installed before anything is relabelled. switchLanguage relies on it too, as its second
    // GetLabel has to answer in the new language.
    LabelTable::install(*languagedict);
    qtTranslations_->setLanguage(language);
    setlanguage();
    consolelog(QStringLiteral("app.openlanguage success"));
}

void App::setlanguage()
{
    // There is no table until openlanguage has run, and the menu then keeps its texts.
    if (!languagedict)
        return;
    Menu &menu = Menu::instance();
    for (const MenuLabel &row : kMenuLabels) {
        QString label;
        // An item whose key is not in the table keeps the text it has, which after a switch may be
        // that of the language before.
        if (DictionaryExtensions::GetString(*languagedict, QString::fromLatin1(row.key), label))
            menu.find(QString::fromLatin1(row.item))->setText(label);
    }
}

QString App::GetLabel(const QString &key) const
{
    return Labels::GetLabel(key);
}

void App::switchLanguage(const QString &name)
{
    // Read before openlanguage replaces the table: afterwards the old word, needed to recognise
    // the untitled windows, can no longer be looked up.
    const QString untitled = GetLabel(QStringLiteral("Untitled"));
    // openlanguage takes the name from this member, not from a parameter, and currentSettings
    // stores it from here.
    language = name;
    openlanguage();
    const QString renamed = GetLabel(QStringLiteral("Untitled"));
    const QList<QWidget *> windows = WindowOrder::instance().windows();
    // Every document has its new name before a window that lists documents
    // is relabelled.
    for (QWidget *window : windows) {
        if (auto *document = qobject_cast<DocumentWindow *>(window))
            retitleUntitled(*document, untitled, renamed);
    }
    for (QWidget *window : windows) {
        // The first type that matches decides, so a window is relabelled once even if it also fits
        // a later case. A window that is none of the three is left alone.
        if (auto *document = qobject_cast<DocumentWindow *>(window))
            LanguageRelabel::nowOrOnRestore(*document);
        else if (auto *monitor = qobject_cast<Monitor *>(window))
            monitor->setlanguage();
        else if (auto *target = dynamic_cast<LanguageTarget *>(window))
            target->SetLanguage();
    }
}
