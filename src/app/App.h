#pragma once

#include "dialogs/FindMemory.h"
#include "dialogs/SettingsHost.h"
#include "document/DocumentHost.h"
#include "export/ExportWindowHost.h"
#include "platform/FileRef.h"
#include "platform/Value.h"
#include "shell/LanguageTable.h"
#include "shell/MenuLists.h"
#include "shell/MenuTarget.h"
#include "shell/Preferences.h"
#include "shell/ToolSettings.h"
#include "support/PreferencesChanges.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class DocumentWindow;
class QtTranslations;

// The application object: everything that outlives one document window
// (settings, tool-window dictionaries, the language table, the default
// style, the front document, the recent documents and the templates) and
// the application's events and menu commands. One exists per run, beside
// the QApplication; the properties are plain public members. Windows see
// it only through the narrow interfaces it derives from, which it installs
// while it exists.
class App : public QObject,
            public MenuTarget,
            public MenuLists,
            public Preferences,
            public LanguageTable,
            public ToolSettings,
            public FindMemory,
            public SettingsHost,
            public DocumentHost,
            public ExportWindowHost {
    Q_OBJECT
public:
    App();
    ~App() override;

    // The running application object; nullptr outside a run.
    static App *instance();

    // Properties, with their construction values; Event_Open sets the defaults.
    qint32 MonitorTop = 0;
    qint32 MonitorLeft = 0;
    qint32 untitledcount = 0;
    qint32 monitorwidth = 0;
    qint32 monitorheight = 0;
    bool firsttime = false;
    bool openany = false;
    QList<FileRef> recentfiles;
    bool stltapeoffset = false;
    bool qtok = false;
    bool aboutopen = false;

    // Events.
    void Event_OpenDocument(const FileRef &file);
    void Event_NewDocument();
    void Event_Close();
    void Event_Open();
    void Event_EnableMenuItems() override;
    bool Event_UnhandledException(const std::exception &error);
    // A failure that left the steps at place: reported unless
    // Event_UnhandledException takes it.
    void reportUnhandled(const QString &place, const std::exception &error);

    // Menu handlers (bound to the item of the name before "_Action").
    bool WindowsDocument_Action(int index);
    bool FileNew_Action();
    bool AppleAboutCorantine_Action();
    bool FileOpen_Action();
    bool RecentDocumentMenu_Action(int index);
    bool HelpOnlineHelp_Action();
    bool HelpMail_Action();
    bool TemplateMenuItem_Action(int index);
    bool WindowsMonitor_Action();
    bool WindowsSettings_Action();
    bool HelpSpottingShortcuts_Action();

    // Preferences file. savepreferences gives why the file could not be
    // written, naming it; "" when it was, or when there is nowhere to write.
    QString savepreferences();
    void openpreferences();
    FileRef getpreffolderitem();
    Dictionary getdocdict(const QString &typeCode, const std::optional<Date> &creationDate) const override;

    // What an export run may read of the application.
    ExportApplicationFacts exportApplicationFacts() const override;

    // Open document windows, front to back.
    DocumentWindow *nthDocWindow(int n) const;
    DocumentWindow *ReturnOpenDoc(const FileRef &file) const;
    void closeall();

    // What the menu bar's run-time lists show.
    const QList<FileRef> &recentDocuments() const override { return recentfiles; }
    const QList<FileRef> &templateDocuments() const override { return templatefiles; }
    QWidget *documentWindow(int n) const override;

    // Language.
    void consolelog(const QString &text) const;
    // Loads the table of `language` and Qt's own translations for it.
    void openlanguage();
    void setlanguage();
    QString GetLabel(const QString &key) const;
    // Makes name the interface language: the table is loaded for it, the
    // menu bar relabelled, and then every open window relabels itself,
    // front to back, keeping its state: a minimised document window once it
    // is restored. A window the new texts widen stays on the screen.
    void switchLanguage(const QString &name) override;

    // Support folder, templates and recent documents.
    FileRef getsupportfolder();
    FileRef GetTemplatesFolder() override;
    void ParseTemplateFolder() override;
    void AddRecent(const FileRef &file) override;

    // --- The Linux shell around the events ---

    // Binds the application's menu handlers (the windows of later subsystems
    // bind theirs with setWindowAccessor).
    void ApplicationAddMenuHandlers();
    // What makes a document window (the document window class).
    void setDocumentWindowFactory(std::function<DocumentWindow *()> factory);
    // A new document window from the factory, not yet titled, placed or
    // shown; nullptr without a factory.
    DocumentWindow *newDocumentWindow() override;
    // Moves a new document window, not yet shown, off the corners of the
    // open document windows, so that it does not hide one exactly.
    void offsetFromFront(DocumentWindow *window) override;

    // Raises Open once the event loop runs, reads the template folder a
    // turn later, then raises Open Document for each file one by one, and
    // New Document when that leaves no document window open. From then on
    // closing the last window ends the session.
    void start(const QList<FileRef> &files);
    // The Quit command: asks each changed document whether to save it, then
    // writes the preferences (asking when they cannot be written), and only
    // then closes every window, document windows first. A refusal at any
    // question stops the quit with every window as it was.
    bool Quit();
    // The last window has closed: the session ends, unless a refusal to quit
    // without the preferences keeps it going.
    void lastWindowClosed();
    bool quitting() const override { return quitting_; }

    // Reads the file as the monitor's background picture (backgroundpict);
    // false, and nothing changed, when it holds no picture.
    bool readBackgroundPicture(const FileRef &file) override;
    // The monitor's copy of the settings follows a change of showsavetitle,
    // showbackgroundpicture, backgroundpict or monitorsize.
    void shareMonitorSettings() override;

    // Whether a file is a job file: its name ends in ".job", letter case
    // ignored, or it holds a job whatever its name (JobFileContent).
    static bool isJobFile(const FileRef &file);
    // Runs a job file opened from the desktop after asking, showing the paths
    // it reads and writes (a job file comes from outside). A job asked for
    // while one runs waits for it: jobs are queued, never nested.
    void RunJob(const FileRef &file);
    static QString shortVersion();
    static QString longVersion();
    // The build's non-release number (0 for a release).
    static int nonReleaseVersion();

    // The seams of what leaves the program: the language resource text
    // (unset: the program's own table, LabelTable::programTable) and
    // opening a web address or mail message (false: nothing could open it).
    std::function<QString()> languageResource;
    std::function<bool(const QUrl &)> openUrl;

private:
    // Runs an event's steps: a missing object stops them with the place's
    // "Serious error" message; any other failure goes to
    // Event_UnhandledException, and is reported when that does not take it.
    void handleEvent(const QString &place, const std::function<void()> &steps);
    // A document window on the file, or nullptr when the window could not
    // read it: the window has told why, and is closed before it is shown.
    DocumentWindow *documentWindowOn(const FileRef &file);
    void placeNewWindow(DocumentWindow *window);
    // The settings as the preferences file holds them.
    Dictionary currentSettings();
    // Takes the preferences file's settings; one that cannot be read is
    // told, and put aside where it can be (keepUnreadPreferences_ where not).
    void readPreferencesFile();
    // The document windows, front to back, held weakly.
    QList<QPointer<DocumentWindow>> documentWindows() const;
    // A file asked for that is not there: says so and takes it off the
    // recent documents.
    void forgetMissing(const FileRef &file);
    void runStartQueue();
    // Opens the address; when nothing can, shows failure with the address
    // in place of "^1".
    void openLink(const QUrl &url, const QString &failure);
    // The monitor keeps its own copy of the settings it reads and of the
    // bounds it stores when it closes: lent before it opens, taken back
    // before the preferences are written.
    void lendMonitorSettings();
    void takeMonitorSettings();
    // Close's steps: the preferences written; why they could not be, or "".
    QString closeSteps();
    // Writes the preferences as Close does. When they cannot be written,
    // says why and asks whether to quit without them: false for Cancel.
    bool preferencesLetEnd();
    // The session's end after its windows have closed: preferencesLetEnd,
    // and on Cancel the program goes on in a new document window. True when
    // the program may end.
    bool endSession();

    std::function<DocumentWindow *()> windowFactory_;
    QList<FileRef> startFiles_;
    bool quitting_ = false;
    QList<FileRef> jobQueue_;
    bool runningJobs_ = false;
    bool closed_ = false;
    bool started_ = false;
    // Qt's own dialogs speak the language of the table.
    std::unique_ptr<QtTranslations> qtTranslations_;
    bool monitorLent_ = false;
    // A preferences file that could not be read and could not be put aside:
    // the defaults are not written over it.
    bool keepUnreadPreferences_ = false;
    // The settings this instance began with: at quit it writes only those it
    // changed over what another instance may have written since.
    PreferencesChanges preferencesBegun_;
};
