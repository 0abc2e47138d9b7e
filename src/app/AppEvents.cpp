// The application's events: start, new and opened documents, and quit.
#include "app/App.h"

#include "dialogs/About.h"
#include "document/DocumentWindow.h"
#include "platform/Interaction.h"
#include "platform/NilObjectError.h"
#include "platform/Screens.h"
#include "platform/WaitCursor.h"
#include "shell/WindowOrder.h"
#include "style/Subtitle.h"
#include "platform/Labels.h"

#include <algorithm>
#include <utility>

// Runs the application's start, new document, open document and close, with the body of each
// passed to handleEvent under its own name. The start fills the members with defaults, lets the
// preferences replace them and then loads the language they name. A new window is placed from the
// shared Main bounds and then moved clear of the others, while an opened one is only moved clear.
// Closing writes the preferences, once per session.
void App::Event_Open()
{
    handleEvent(QStringLiteral("App.Open"), [this] {
        consolelog(QStringLiteral("app.open"));
        qtok = true;
        // The style must exist before openpreferences runs: a stored style is restored into this
        // object, and reading throws when there is none.
        style = std::make_shared<Subtitle>();
        firsttime = true;
        MainLeft = 21;
        MainTop = 48;
        MainWidth = 600;
        MainHeight = 422;
        const QSize screen = Screens::current().mainSize();
        MonitorTop = screen.height() / 2;
        MonitorLeft = screen.width() / 2;
        monitorsize = 0;
        // On a 1440 by 900 screen the find window gets top 450 - 68 = 382 and left 720 - 210 =
        // 510, and the monitor 450 and 720.
        findtop = screen.height() / 2 - 68;
        findleft = screen.width() / 2 - 210;
        setPictureDefaults();
        pictcreator = QStringLiteral("prvw");
        tiffcreator = QStringLiteral("prvw");
        editortextsize = 12;
        previewtextsize = 12;
        language = QStringLiteral("English");
        splitdistance = 3;
        readingspeed = 12;
        stltapeoffset = true;
        // The preferences come after the defaults, which stand as they are when there is no file,
        // and before openlanguage, which loads the table for the language just read.
        openpreferences();
        openlanguage();
        About *splash = About::instance();
        splash->showtemp();
        WindowOrder::instance().raise(splash);
        consolelog(QStringLiteral("app.open success"));
    });
}

void App::placeNewWindow(DocumentWindow *window)
{
    const QSize screen = Screens::current().mainSize();
    const QSize minimum = window->minimumSize();
    if (MainLeft < 0 || screen.width() < MainLeft)
        MainLeft = 0;
    if (MainTop < 48 || screen.height() < MainTop)
        MainTop = 48;
    // The window must fit the screen at its minimum size.
    if (screen.width() - MainLeft < minimum.width())
        MainLeft = std::max(0, screen.width() - minimum.width());
    if (screen.height() - MainTop < minimum.height())
        MainTop = std::max(0, screen.height() - minimum.height());
    // The size is at least the window's minimum but never more than the room left on the screen.
    // With a width of 1440, a minimum of 600 and MainLeft 1000, only 440 remain, so MainLeft has
    // become 840 and the width is 600. The members themselves change, so the next window and the
    // saved preferences start from the corrected values.
    MainWidth = std::min(screen.width() - MainLeft, std::max(MainWidth, minimum.width()));
    MainHeight = std::min(screen.height() - MainTop, std::max(MainHeight, minimum.height()));
    window->setGeometry(MainLeft, MainTop, MainWidth, MainHeight);
}

void App::offsetFromFront(DocumentWindow *window)
{
    // Down and to the right of the windows already there, so that each
    // window shows from under the next.
    constexpr int step = 24;
    QList<QPoint> corners;
    for (int n = 0; DocumentWindow *open = nthDocWindow(n); ++n) {
        if (open != window)
            corners.append(open->geometry().topLeft());
    }
    QRect bounds = window->geometry();
    // Both captures are references, so each call tests the corner as last moved. A corner at (30,
    // 60) blocks (21, 48), since 9 + 12 = 21 is under 24.
    const auto taken = [&corners, &bounds] {
        return std::any_of(corners.begin(), corners.end(), [&bounds](const QPoint &corner) {
            return (corner - bounds.topLeft()).manhattanLength() < step;
        });
    };
    // One move shifts the corner by 48 in this measure, so a given window can block only one of
    // the positions tried, and the limit on tries is enough to get past them all. With windows at
    // (21, 48) and (45, 72), a new one at (21, 48) ends at (69, 96).
    for (qsizetype tries = 0; tries <= corners.size() && taken(); ++tries)
        bounds.translate(step, step);
    window->setGeometry(bounds);
}

void App::Event_NewDocument()
{
    handleEvent(QStringLiteral("App.NewDocument"), [this] {
        openingfile = FileRef();
        DocumentWindow *window = newDocumentWindow();
        if (!window)
            throw NilObjectError();
        // Counted only once the window exists, so a failed creation uses up no number.
        ++untitledcount;
        // The digits follow the label directly; retitleUntitled depends on this form when the
        // language changes.
        window->setWindowTitle(GetLabel(QStringLiteral("Untitled")) + QString::number(untitledcount));
        placeNewWindow(window);
        offsetFromFront(window);
        window->document = FileRef();
        window->PageSetup = PageSetup;
        WindowOrder::instance().openTakingKeys(window); // the keys typed with Cmd+N are its own
        // The splash of the start, still open, stays in front of the first
        // window; once it has closed it does not come back.
        if (std::exchange(firsttime, false)) {
            if (About *splash = About::current())
                WindowOrder::instance().raise(splash);
        }
    });
}

void App::Event_OpenDocument(const FileRef &file)
{
    handleEvent(QStringLiteral("App.OpenDocument"), [this, file] {
        if (!file.isNull() && !file.exists()) {
            forgetMissing(file);
            return;
        }
        if (isJobFile(file)) {
            RunJob(file);
            return;
        }
        // A document already open gets no second window, and the recent list keeps its order.
        if (DocumentWindow *open = ReturnOpenDoc(file)) {
            WindowOrder::instance().bringToFront(open);
            return;
        }
        // A long list takes seconds to read and to lay out for its window.
        const WaitCursor waiting;
        DocumentWindow *window = documentWindowOn(file);
        if (!window)
            return;
        window->setWindowTitle(file.name());
        offsetFromFront(window);
        WindowOrder::instance().openTakingKeys(window);
        // Reached only when a window was opened, so a job file or a failed opening never enters
        // the list.
        AddRecent(file);
    });
}

void App::forgetMissing(const FileRef &file)
{
    recentfiles.removeIf([&file](const FileRef &recent) { return recent.sameFile(file); });
    Interaction::current().message(
        Labels::text("documentmissing", "The file \u201c^1\u201d cannot be found: it has been moved, renamed or deleted.")
            .replace(QStringLiteral("^1"), file.path()));
}

void App::Event_Close()
{
    // Once the event loop has ended nothing can be asked: the session ends
    // as it is.
    if (closed_)
        return;
    // Set before the steps run, so that a second call arriving during them does not save again.
    closed_ = true;
    closeSteps();
}

QString App::closeSteps()
{
    QString failure;
    handleEvent(QStringLiteral("App.Close"), [this, &failure] {
        consolelog(QStringLiteral("app.close"));
        failure = savepreferences();
        consolelog(QStringLiteral("app.close success"));
    });
    return failure;
}
