#include "app/App.h"

#include "dialogs/About.h"
#include "document/DocumentWindow.h"
#include "platform/AltKeyFilter.h"
#include "platform/Guarded.h"
#include "platform/Interaction.h"
#include "platform/NilObjectError.h"
#include "platform/OutOfBoundsError.h"
#include "platform/QtTranslations.h"
#include "shell/Menu.h"
#include "shell/WindowOrder.h"
#include "style/Subtitle.h"
#include "platform/Labels.h"
#include "support/Version.h"
#include "tools/JobFileContent.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace {

App *running = nullptr;

// Makes app the one object behind each narrow interface the windows see of
// the application; nullptr withdraws it.
void serveWindows(App *app)
{
    MenuLists::install(app);
    Preferences::install(app);
    LanguageTable::install(app);
    ToolSettings::install(app);
    FindMemory::install(app);
    SettingsHost::install(app);
    DocumentHost::install(app);
    ExportWindowHost::install(app);
}

} // namespace

App::App()
    : openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); }),
      qtTranslations_(std::make_unique<QtTranslations>())
{
    running = this;
    serveWindows(this);
    Menu &menu = Menu::instance();
    menu.setApplicationTarget(this);
    menu.setQuitHandler([this] { Quit(); });
    menu.setUnhandledExceptionHandler(
        [this](const QString &item, const std::exception &error) { reportUnhandled(item, error); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, &App::Event_Close);
    // The program ends its session itself, so that it can ask first.
    connect(qApp, &QGuiApplication::lastWindowClosed, this, &App::lastWindowClosed);
    About::setOpenHandler([this](bool open) { aboutopen = open; });
    new AltKeyFilter(this);
}

App::~App()
{
    Menu &menu = Menu::instance();
    menu.setApplicationTarget(nullptr);
    menu.setQuitHandler({});
    menu.setUnhandledExceptionHandler({});
    Labels::setLookup({});
    About::setOpenHandler({});
    serveWindows(nullptr);
    running = nullptr;
}

App *App::instance()
{
    return running;
}

bool App::isJobFile(const FileRef &file)
{
    return file.name().endsWith(QLatin1String(".job"), Qt::CaseInsensitive) || JobFileContent::holdsJob(file);
}

QString App::shortVersion()
{
    return Version::shortVersion();
}

QString App::longVersion()
{
    return Version::longVersion();
}

int App::nonReleaseVersion()
{
    return Version::nonRelease();
}

bool App::Event_UnhandledException(const std::exception &error)
{
    return dynamic_cast<const OutOfBoundsError *>(&error) != nullptr;
}

void App::handleEvent(const QString &place, const std::function<void()> &steps)
{
    try {
        steps();
    } catch (const NilObjectError &) {
        Interaction::current().message(seriousErrorMessage(place));
    } catch (const std::exception &error) {
        reportUnhandled(place, error);
    }
}

void App::reportUnhandled(const QString &place, const std::exception &error)
{
    if (!Event_UnhandledException(error))
        Interaction::current().message(
            Labels::text("unhandlederrorwhy", "Unhandled error in ^1: ^2", {place, QString::fromUtf8(error.what())}));
}

void App::setDocumentWindowFactory(std::function<DocumentWindow *()> factory)
{
    windowFactory_ = std::move(factory);
}

DocumentWindow *App::newDocumentWindow()
{
    return windowFactory_ ? windowFactory_() : nullptr;
}

DocumentWindow *App::documentWindowOn(const FileRef &file)
{
    const QPointer<DocumentWindow> front = actmain;
    openingfile = file;
    DocumentWindow *window = newDocumentWindow();
    if (!window)
        throw NilObjectError();
    if (window->document.isNull()) {
        window->CloseAnyway();
        actmain = front;
        return nullptr;
    }
    return window;
}

void App::start(const QList<FileRef> &files)
{
    startFiles_ = files;
    // A file refused at start shows a box while no window of the program
    // may be open: its closing must not end the program.
    started_ = false;
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QTimer::singleShot(0, this, [this] {
        Event_Open();
        // The splash goes to the screen before the template folder is read,
        // and the template menu is whole before the first document window.
        QTimer::singleShot(0, this, [this] {
            handleEvent(QStringLiteral("App.Open"), [this] { ParseTemplateFolder(); });
            runStartQueue();
        });
    });
}

void App::runStartQueue()
{
    // One request per turn of the loop, as the desktop would send them.
    QTimer::singleShot(0, this, [this] {
        if (!startFiles_.isEmpty()) {
            Event_OpenDocument(startFiles_.takeFirst());
            runStartQueue();
            return;
        }
        // No file given, or none of them opened: a start without files.
        if (!nthDocWindow(0))
            Event_NewDocument();
        started_ = true;
    });
}

bool App::Quit()
{
    quitting_ = true;
    const QList<QPointer<DocumentWindow>> documents = documentWindows();
    // A question shows its document, minimised or not: Cancel minimises
    // those again.
    QList<QPointer<DocumentWindow>> minimised;
    std::ranges::copy_if(documents, std::back_inserter(minimised),
                         [](const QPointer<DocumentWindow> &document) { return document && document->isMinimized(); });
    // Every question comes before the first window closes, so that Cancel
    // at any of them leaves the windows as they were. The preferences are
    // written again once the windows have left their settings.
    const bool answered = std::ranges::all_of(documents, [](const QPointer<DocumentWindow> &document) {
        return !document || document->answerBeforeQuit();
    });
    if (!answered || (!closed_ && !preferencesLetEnd())) {
        for (const QPointer<DocumentWindow> &document : documents) {
            if (document)
                document->keepAsking();
        }
        for (const QPointer<DocumentWindow> &document : minimised) {
            if (document && !document->isMinimized())
                document->showMinimized();
        }
        quitting_ = false;
        return false;
    }
    closeall();
    // A document window still open refused to close.
    if (nthDocWindow(0)) {
        quitting_ = false;
        return false;
    }
    for (QWidget *window : WindowOrder::instance().windows())
        window->close();
    const bool end = endSession();
    quitting_ = false;
    if (!end)
        return false;
    QCoreApplication::quit();
    return true;
}

void App::lastWindowClosed()
{
    // Quit closes the windows itself, and the boxes of the start and of the
    // session's end are no last window.
    if (!started_ || quitting_)
        return;
    quitting_ = true;
    const bool end = endSession();
    quitting_ = false;
    if (end)
        QCoreApplication::quit();
}

bool App::endSession()
{
    if (closed_)
        return true;
    if (!preferencesLetEnd()) {
        // A window to work on in, and to quit from again.
        if (!nthDocWindow(0))
            Event_NewDocument();
        return false;
    }
    closed_ = true;
    return true;
}

bool App::preferencesLetEnd()
{
    const QString failure = closeSteps();
    if (failure.isEmpty())
        return true;
    Question question;
    question.text = failure;
    question.detail = Labels::text("preferencesquitanyway",
                                   "Quit anyway, and the settings, recent documents and tool settings of this "
                                   "session are lost; Cancel keeps the program open.");
    question.buttons = {{QStringLiteral("quit"), Labels::text("quitanyway", "Quit Anyway")},
                        {QStringLiteral("cancel"), Labels::text("cancel", "Cancel")}};
    question.defaultButton = QStringLiteral("cancel");
    question.cancelButton = QStringLiteral("cancel");
    question.caution = true;
    if (Interaction::current().ask(question) != QStringLiteral("quit"))
        return false;
    // Quit Anyway: the session ends without them, and nothing asks again.
    closed_ = true;
    return true;
}
