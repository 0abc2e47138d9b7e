/*
 * Keeps one window showing the current title of the front document over the chosen background. The
 * timer, window activation and Enter all lead to updateMonitor(), which asks the document for its
 * style and text and passes them on. The renderer's change key then decides between a full
 * rendering, composed on the canvas, and at most a new movie frame behind the title already there.
 * The opening flag and the canvas's activating flag mark work in progress: they hold off polling,
 * mouse presses and closing. Position and size mode go to the settings on close and come back in
 * open().
 */
#include "monitor/Monitor.h"

#include "controls/DesignedLayout.h"
#include "monitor/Canvas2.h"
#include "monitor/MonitorSettings.h"
#include "monitor/MonitorSize.h"
#include "platform/Guarded.h"
#include "platform/Interaction.h"
#include "platform/KeyState.h"
#include "platform/NilObjectError.h"
#include "platform/Screens.h"
#include "platform/Text.h"
#include "shell/MenuBarView.h"
#include "style/Subtitle.h"
#include "support/EventReceiver.h"
#include "platform/Labels.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

namespace {

QPointer<Monitor> &theMonitor()
{
    static QPointer<Monitor> monitor;
    return monitor;
}

// Timer, activation and key updates are event-loop entries: nothing may
// escape them. A nil object ends an update silently.
void guardedUpdate(const std::function<void()> &update)
{
    guarded(GuardMessages(QString(), seriousErrorMessage(QStringLiteral("Monitor.update")),
                          seriousErrorMessage(QStringLiteral("Monitor.update"))),
            update);
}

} // namespace

Monitor *Monitor::instance()
{
    if (!theMonitor()) {
        auto *monitor = new Monitor;
        // Stored before open() runs, because open() can show messages and repaint; a call to
        // instance() made meanwhile finds this window instead of building a second.
        theMonitor() = monitor;
        monitor->open();
    }
    return theMonitor();
}

Monitor *Monitor::openOne()
{
    return theMonitor();
}

Monitor::Monitor() : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint
                                          | Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Monitor"));
    setMinimumSize(160, 120);
    const QSize designedSize(720, 600);
    resize(designedSize);
    layout_ = std::make_unique<DesignedLayout>(this, designedSize);

    menuBar_ = MenuBarView::build(this);
    const int bar = menuBar_->sizeHint().height();
    layout_->place(menuBar_, QRect(0, 0, designedSize.width(), bar));
    // Black behind the frame where the menu bar is wider than the frame.
    stage_ = layout_->place(new QWidget(this), QRect(0, bar, 960, 576));
    QPalette black = stage_->palette();
    black.setColor(QPalette::Window, Qt::black);
    stage_->setPalette(black);
    stage_->setAutoFillBackground(true);
    // Made after the stage, so it is stacked above it; both share the same parent.
    test_ = layout_->place(new Canvas2(this), QRect(0, bar, 960, 576));
    arrows_ = layout_->place(new QProgressBar(test_), QRect(9, bar + 9, 16, 16));
    arrows_->setRange(0, 0); // a busy wheel
    arrows_->setTextVisible(false);
    receiver_ = new EventReceiver(this);
    // The receiver is handed to the renderer in updateMonitor(). Its signal repaints at once,
    // except during opening.
    connect(receiver_, &EventReceiver::DoEventsEvent, this, [this] {
        if (!opening)
            repaint();
    });
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] { guardedUpdate([this] { pollingUpdate(); }); });

    AddMenuHandler(QStringLiteral("FileCLose"), [this] { return _FileCLose_Action(); });
}

Monitor::~Monitor() = default;

bool Monitor::_FileCLose_Action()
{
    close();
    return false;
}

void Monitor::open()
{
    MonitorSettings &app = MonitorSettings::app();
    // The canvas opens.
    style = app.style;
    test_->Constructor();
    if (!style)
        Interaction::current().message(
            Labels::text("monitornostyle", "Error Monitor no Style available (Monitor,open)"));
    test_->state.savetitle = app.showsavetitle;

    // The window opens.
    opening = true;
    setlanguage();
    // A height above 0 means an earlier close stored its values. Only the position and the size
    // mode are restored; the window's size follows from the mode and the style.
    if (app.monitorheight > 0) {
        move(app.MonitorLeft, app.MonitorTop);
        sizeMonitor(app.monitorsize);
    } else {
        sizeMonitor(0);
    }
    show();
    timer_->start();
    guardedUpdate([this] {
        test_->activating = true;
        updateMonitor();
    });
    // Both flags are cleared outside the guarded call, so an update that ends early with an
    // exception does not leave the window refusing to close.
    test_->activating = false;
    opening = false;
}

void Monitor::pollingUpdate()
{
    if (opening)
        return;
    test_->activating = true;
    // The destructor clears the flag on every way out, also when updateMonitor() throws; left set,
    // it would block mouse presses and closing.
    struct Clear {
        Canvas2 *canvas;
        ~Clear() { canvas->activating = false; }
    } clear{test_};
    updateMonitor();
}

void Monitor::updateMonitor()
{
    MonitorDocument *document = MonitorSettings::app().actmain.get();
    if (!document || !document->refreshPreview())
        return;
    style = document->currentTitleStyle();
    updateMonitor(document->previewText());
}

bool Monitor::cancelPressed() const
{
    return KeyState::current().cancelKeysDown();
}

void Monitor::updateMonitor(const QString &text)
{
    // Leaves before the change key is taken, so the cancelled title still counts as new at a later
    // update.
    if (cancelPressed())
        return;
    try {
        MonitorSettings &app = MonitorSettings::app();
        MonitorDocument *document = app.actmain.get();
        if (!style)
            throw NilObjectError("Monitor.style");
        const QString format = document ? document->exportFormat() : QString();
        const QString mode = app.showbackgroundpicture;
        const bool movieBackground = Text::equalsIgnoreCase(mode, QStringLiteral("movie"));
        // The key is made of style, text, export format and background mode. The movie's frame is
        // not part of it, which is why an unchanged key still has to look at the movie.
        if (!pictures.takeKey(MonitorRenderer::changeKey(*style, text, format, mode))) {
            // The same title over a movie that moved on: only the background changes.
            if (document && movieBackground)
                followMovie(*document);
            return;
        }
        if (!document)
            return;

        // Comes before drawinto(), which composes over the background the canvas holds at that
        // moment.
        takeBackground(document);

        const std::shared_ptr<Subtitle> documentStyle = document->documentStyle();
        if (!documentStyle)
            throw NilObjectError("Main.style");
        // Another standard can mean another frame size. sizeMonitor() replaces style with the
        // document's own, so the title's style is fetched again right after.
        if (!Text::equalsIgnoreCase(style->standard, documentStyle->standard))
            sizeMonitor(PSize);
        style = document->currentTitleStyle();
        if (!style)
            throw NilObjectError("acttitle.style");
        if (pictures.needsInit(*style))
            init();
        // A failed init() reports the error but does not stop this method; the null pictures end
        // the update here.
        if (pictures.frame2.isNull() || pictures.alpha.isNull()) {
            Interaction::current().message(
                Labels::text("monitornopictures", "error monitor.update: frame or alpha nil"));
            return;
        }

        arrows_->setVisible(true);
        // Draws the busy wheel now, since the rendering that follows keeps the event loop from
        // doing it.
        repaint();
        const QString failed = pictures.render(*style, text, format, receiver_);
        arrows_->setVisible(false);
        if (!failed.isEmpty()) {
            outOfMemory(failed);
            return;
        }
        test_->drawinto(pictures.frame2, pictures.alpha);
        test_->state.dvdbuffer = pictures.dvdframe;
    } catch (const NilObjectError &) {
        // A missing object ends the update silently.
    }
}

// With any other mode, or "movie" without a document, the canvas keeps the background it had.
void Monitor::takeBackground(const MonitorDocument *document)
{
    const MonitorSettings &app = MonitorSettings::app();
    const QString &mode = app.showbackgroundpicture;
    if (Text::equalsIgnoreCase(mode, QStringLiteral("black"))) {
        test_->state.showbackgroundpicture = false;
    } else if (Text::equalsIgnoreCase(mode, QStringLiteral("pict"))) {
        test_->state.showbackgroundpicture = true;
        test_->state.bg = app.backgroundpict;
    } else if (Text::equalsIgnoreCase(mode, QStringLiteral("movie")) && document) {
        test_->state.showbackgroundpicture = true;
        test_->state.bg = document->currentMoviePicture();
    }
}

void Monitor::backgroundChanged()
{
    guardedUpdate([this] {
        takeBackground(MonitorSettings::app().actmain.get());
        test_->composeAgain();
    });
}

void Monitor::followMovie(const MonitorDocument &document)
{
    const QImage frame = document.currentMoviePicture();
    // QImage compares the pixels, so a paused movie costs no new composition.
    if (frame == test_->state.bg)
        return;
    test_->state.bg = frame;
    test_->composeAgain();
}

void Monitor::init()
{
    if (!style)
        throw NilObjectError("Monitor.style");
    const QString failed = pictures.init(*style);
    if (!failed.isEmpty())
        outOfMemory(failed);
}

void Monitor::outOfMemory(const QString &picture)
{
    Interaction::current().message(
        Labels::text("monitornomemory", "There is not enough memory to create the images. Try to give more "
                                        "memory to your application.  (Monitor,Open) (^1)",
                     {picture}));
    // The shell closes each document (asking to save its changes) and
    // quits only when all of them closed.
    if (MonitorSettings::app().closeAllAndQuit)
        MonitorSettings::app().closeAllAndQuit();
}

// Without a style the view stays 0 by 0: the window keeps its size, and the canvas, which takes a
// size only from 1 by 1 up, just repaints.
void Monitor::sizeMonitor(int mode)
{
    if (MonitorDocument *document = MonitorSettings::app().actmain.get())
        if (std::shared_ptr<Subtitle> documentStyle = document->documentStyle())
            style = documentStyle;
    QSize view(0, 0);
    if (style)
        view = monitorSize(mode, *style);
    if (mode < 0 || mode > 3)
        Interaction::current().message(QString::number(mode));
    // A style without area (an unknown standard) or an unknown mode keeps
    // the window's size.
    if (view.width() >= 1 && view.height() >= 1) {
        view_ = view;
        placeFrame();
    }
    PSize = mode;
    test_->Constructor(view.width(), view.height());
    repaint();
}

void Monitor::placeFrame()
{
    // The menu bar keeps the width its menus need, so none folds away; a
    // narrower frame stands in the middle of the black under it.
    const int bar = menuBar_->sizeHint().height();
    // If the menus need 800 and the bar is 24 high, a 720 by 576 frame gives a window of 800 by
    // 600 with the canvas at x = 40, y = 24.
    const int width = std::max(view_.width(), menuBar_->sizeHint().width());
    setFixedSize(width, bar + view_.height());
    layout_->place(menuBar_, QRect(0, 0, width, bar));
    layout_->place(stage_, QRect(0, bar, width, view_.height()));
    layout_->place(test_, QRect(QPoint((width - view_.width()) / 2, bar), view_));
}

void Monitor::setlanguage()
{
    if (const std::optional<QString> title = Labels::find(QStringLiteral("monitor")))
        setWindowTitle(*title);
    // The menus' new texts may need another width.
    if (!view_.isEmpty())
        placeFrame();
}

bool Monitor::event(QEvent *event)
{
    // Brings the picture up to date on return to the window, without waiting up to a second for
    // the timer.
    if (event->type() == QEvent::WindowActivate)
        guardedUpdate([this] { pollingUpdate(); });
    return QWidget::event(event);
}

void Monitor::keyPressEvent(QKeyEvent *event)
{
    // The change key applies here too, so Enter does not render an unchanged title again.
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return)
        guardedUpdate([this] { updateMonitor(); });
    QWidget::keyPressEvent(event); // the key is not consumed
}

void Monitor::closeEvent(QCloseEvent *event)
{
    // Closing deletes this window, so it is refused while opening or a polled update is still
    // working with it.
    if (opening || test_->activating) {
        Interaction::current().beep();
        event->ignore();
        return;
    }
    MonitorSettings &app = MonitorSettings::app();
    app.MonitorTop = y();
    app.MonitorLeft = x();
    app.monitorwidth = width();
    app.monitorheight = height();
    app.monitorsize = PSize;
    // A window taller than the main screen is stored with height 100. As open() only asks whether
    // the height is above 0, position and size mode are still restored.
    if (Screens::current().mainSize().height() < height())
        app.monitorheight = 100;
    timer_->stop();
    event->accept();
}
