// The language table, the menu bar's labels and the label lookup.
#include "app/App.h"

#include "document/DocumentWindow.h"
#include "monitor/Monitor.h"
#include "platform/QtTranslations.h"
#include "shell/LanguageTarget.h"
#include "shell/Menu.h"
#include "shell/ScreenFit.h"
#include "shell/WindowOrder.h"
#include "support/DictionaryExtensions.h"
#include "support/LabelTable.h"
#include "platform/Labels.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>

#include <algorithm>

namespace {

// The menu items the language table relabels, with their label keys.
struct MenuLabel {
    const char *item;
    const char *key;
};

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
    if (!window.document.isNull() || untitled.isEmpty() || renamed.isEmpty())
        return;
    const QString title = window.windowTitle();
    if (!title.startsWith(untitled))
        return;
    const QString number = title.mid(untitled.size());
    const bool counted = !number.isEmpty() && std::all_of(number.begin(), number.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    if (counted)
        window.setWindowTitle(renamed + number);
}

// Relabels the window; one that the new texts widen stays on the screen.
void relabel(DocumentWindow &window)
{
    const int width = window.width();
    window.setlanguage();
    if (QLayout *layout = window.layout())
        layout->activate();
    if (window.width() > width)
        ScreenFit::keepInside(&window);
}

// The window system maps a window again that is resized while minimised: a
// minimised window, which the new texts may widen, is relabelled once it is
// restored, and keeps its state and size until then.
class RelabelOnRestore : public QObject {
public:
    explicit RelabelOnRestore(DocumentWindow &window) : QObject(&window), window_(&window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::WindowStateChange && !window_->isMinimized()) {
            window_->removeEventFilter(this);
            // Once the window system's restore has been handled.
            QMetaObject::invokeMethod(
                window_, [window = window_] {
                    if (window)
                        relabel(*window);
                },
                Qt::QueuedConnection);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<DocumentWindow> window_;
};

void relabelNowOrOnRestore(DocumentWindow &window)
{
    if (!window.isMinimized()) {
        relabel(window);
        return;
    }
    const QObjectList &children = window.children();
    const bool waiting = std::any_of(children.begin(), children.end(), [](const QObject *child) {
        return dynamic_cast<const RelabelOnRestore *>(child) != nullptr;
    });
    if (!waiting)
        new RelabelOnRestore(window); // goes with its window
}

} // namespace

void App::consolelog(const QString &text) const
{
    Labels::consolelog(text);
}

void App::openlanguage()
{
    consolelog(QStringLiteral("app.openlanguage"));
    languagedict = languageResource ? LabelTable::load(languageResource(), language) : LabelTable::programTable(language);
    LabelTable::install(*languagedict);
    qtTranslations_->setLanguage(language);
    setlanguage();
    consolelog(QStringLiteral("app.openlanguage success"));
}

void App::setlanguage()
{
    if (!languagedict)
        return;
    Menu &menu = Menu::instance();
    for (const MenuLabel &row : kMenuLabels) {
        QString label;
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
    const QString untitled = GetLabel(QStringLiteral("Untitled"));
    language = name;
    openlanguage();
    const QString renamed = GetLabel(QStringLiteral("Untitled"));
    for (QWidget *window : WindowOrder::instance().windows()) {
        if (auto *document = qobject_cast<DocumentWindow *>(window)) {
            retitleUntitled(*document, untitled, renamed);
            relabelNowOrOnRestore(*document);
        }
        else if (auto *monitor = qobject_cast<Monitor *>(window))
            monitor->setlanguage();
        else if (auto *target = dynamic_cast<LanguageTarget *>(window))
            target->SetLanguage();
    }
}
