/*
 * Shows a single black window that plays the linked document's titles against the clock. Linking
 * sizes the preview area, points the document's editor at it and gives the clock a timecode; a 20
 * ms timer then moves the clock, refreshes the labels and asks the document to preview that
 * position. Keys change only the clock's speed and anchor or the window's look, and the next tick
 * shows the result. The preview has to be handed back before the window goes or another document
 * takes its place, so closing and opening both unlink.
 */
#include "monitor/FullScreenWindow.h"

#include "controls/ControlPlacement.h"
#include "controls/DesignedLayout.h"
#include "platform/Clock.h"
#include "platform/Guarded.h"
#include "platform/KeyState.h"
#include "platform/Numbers.h"
#include "shell/MenuBarView.h"
#include "style/Subtitle.h"
#include "platform/Labels.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

using ControlPlacement::named;

namespace {

constexpr int previewTop = 26;
const QSize designedSize(1076, 552);

// The QPointer turns null by itself when the closed window is deleted, which is how instance()
// knows to build a new one.
QPointer<FullScreenWindow> &thePlayer()
{
    static QPointer<FullScreenWindow> player;
    return player;
}

QLabel *whiteLabel(QWidget *parent, const QString &text, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

// The colours as colours of the widget's own, so that the window's black
// does not shine through.
QPalette ownPalette(const QPalette &colours)
{
    QPalette own;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            own.setColor(g, r, colours.color(g, r));
        }
    }
    return own;
}

} // namespace

FullScreenWindow *FullScreenWindow::instance()
{
    if (!thePlayer())
        thePlayer() = new FullScreenWindow;
    return thePlayer();
}

FullScreenWindow *FullScreenWindow::openOne()
{
    return thePlayer();
}

FullScreenWindow::FullScreenWindow()
    : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowTitleHint),
      clock(Clock::current(), KeyState::current()),
      layout_(std::make_unique<DesignedLayout>(this, designedSize))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(designedSize);

    preview_ = named(layout_->place(new QWidget(this), QRect(0, previewTop, 1081, 122)), "Preview");
    preview_->setFocusPolicy(Qt::NoFocus);
    tcLabel_ = named(whiteLabel(this, QStringLiteral("00:00:00:00"), Qt::AlignLeft), "TClabel");
    speedLabel_ = whiteLabel(this, QStringLiteral("0%"), Qt::AlignLeft);
    nextLabel_ =
        named(whiteLabel(this, Labels::text("fullscreennexttitle", "next title"), Qt::AlignRight), "NextTitleLabel");

    // The timer runs from construction on, but its ticks do nothing until linking sets clock.tc
    // and a key press sets the first anchor.
    timer_ = new QTimer(this);
    timer_->setInterval(20);
    connect(timer_, &QTimer::timeout, this, [this] {
        guarded(seriousErrorMessage(QStringLiteral("FullScreenWindow.Timer1")),
                [this] { Timer1_Action(); });
    });
    timer_->start();

    menuBar_ = MenuBarView::build(this);
    menuBar_->setPalette(ownPalette(QApplication::palette())); // not the player's black
    menuBar_->setAutoFillBackground(true);
    menuBar_->hide();
    AddMenuHandler(QStringLiteral("FileCLose"), [this] { return _FileCLose_Action(); });
}

// Defaulted here because DesignedLayout is only declared in the header, and its unique_ptr needs
// the full type to delete it.
FullScreenWindow::~FullScreenWindow() = default;

bool FullScreenWindow::_FileCLose_Action()
{
    close();
    return true;
}

void FullScreenWindow::showFullScreenWithoutBar(bool fullScreen)
{
    menuBar_->setVisible(!fullScreen);
    if (fullScreen) {
        // setFixedSize() had set both limits to 1076 by 552; they are lifted first so that the
        // window can fill the screen.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showFullScreen();
    } else {
        // A window of the designed size that the user cannot resize.
        showNormal();
        setFixedSize(designedSize);
    }
}

void FullScreenWindow::open(QObject *owner, FullScreenDocument *document)
{
    // A resize event sent by this call links whatever document parent_ still holds, so the old
    // document is unlinked after it, and before parent_ changes.
    showFullScreenWithoutBar(true);
    // A document played before gets its own preview back.
    if (parent_.get() != document)
        UnlinkTitlelist();
    parent_.set(owner, document);
    // Named after the document it plays.
    if (const auto *window = qobject_cast<const QWidget *>(owner))
        setWindowTitle(window->windowTitle());
    LinkTitlelist();
}

int FullScreenWindow::Preview_Textsizeevent() const
{
    if (FullScreenDocument *document = parent_.get())
        if (const std::shared_ptr<Subtitle> style = document->documentStyle())
            return style->size;
    return 12;
}

// Runs on opening and again on each resize, so it must bear repeating. Without a document or a
// style it leaves the window as it is.
void FullScreenWindow::LinkTitlelist()
{
    FullScreenDocument *document = parent_.get();
    if (!document)
        return;
    const std::shared_ptr<Subtitle> style = document->documentStyle();
    if (!style)
        return;
    // The canvas's text-size rule: two lines of 1.5 the size, the aspect
    // ratio's width per unit of size.
    const double aspectratio = document->previewAspectRatio();
    const int textsize = style->size;
    // With an aspect ratio of 20 and a text size of 30 the area is 600 by 90; in a window 1920
    // wide it starts at x = 660. The lower limit of 1 keeps the area from being empty.
    const QSize preview(std::max(Numbers::toInt32(aspectratio * textsize), 1),
                        std::max(Numbers::toInt32(2 * textsize * 1.5), 1));
    layout_->place(preview_, QRect(QPoint(Numbers::toInt32((width() - preview.width()) / 2.0), previewTop), preview));
    document->redirectPreview(preview_, aspectratio, document->previewWrapMethod(), textsize);
    // This label is also where playback begins: keyPressEvent() passes its text to the clock as
    // the new anchor.
    tcLabel_->setText(document->moviePlayerVisible() ? document->moviePositionText()
                                                     : document->currentTitleInPoint());
    // The position in this timecode does not matter, since tick() sets it from the anchor's text.
    // Linking again during play therefore goes on from the same anchor.
    clock.tc = style->GetTimeCode();
}

// parent_ stays set, so a later LinkTitlelist() can take the preview again.
void FullScreenWindow::UnlinkTitlelist()
{
    if (FullScreenDocument *document = parent_.get())
        document->redirectPreview(nullptr, 0, 0, 0);
}

// The timer comes here up to fifty times a second; comparing first spares the label needless
// updates.
void FullScreenWindow::setIfDifferent(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

void FullScreenWindow::Timer1_Action()
{
    if (!clock.tick())
        return;
    setIfDifferent(tcLabel_, clock.tc->GetText());
    setIfDifferent(speedLabel_, FullScreenClock::speedText(clock.speed));
    // The document may be closed during play. The link then reads as none, and the timecode and
    // speed labels go on without it.
    if (FullScreenDocument *document = parent_.get()) {
        document->previewFromTimecode(*clock.tc);
        setIfDifferent(nextLabel_,
                       FullScreenClock::nextTitleText(document->nextTitleFromTimecode(*clock.tc)));
    }
}

void FullScreenWindow::keyPressEvent(QKeyEvent *event)
{
    guarded(seriousErrorMessage(QStringLiteral("FullScreenWindow.KeyDown")), [&] {
        FullScreenDocument *document = parent_.get();
        const QString shown = tcLabel_->text();
        switch (event->key()) {
        case Qt::Key_Home:
            clock.home(document, shown);
            break;
        case Qt::Key_Escape:
            showFullScreenWithoutBar(!isFullScreen());
            break;
        case Qt::Key_A:
            if (document)
                clock.previousCut(*document);
            break;
        case Qt::Key_S:
            if (document)
                clock.nextCut(*document);
            break;
        case Qt::Key_H:
            // Each label is switched by its own visibility.
            for (QLabel *label : {tcLabel_, speedLabel_, nextLabel_})
                label->setVisible(!label->isVisible());
            break;
        case Qt::Key_J:
            clock.reverse(shown);
            break;
        case Qt::Key_K:
            clock.stop(shown);
            break;
        case Qt::Key_L:
            clock.forward(shown);
            break;
        default:
            break;
        }
    });
    QWidget::keyPressEvent(event); // no key is consumed
}

void FullScreenWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layout_->place(menuBar_, QRect(0, 0, width(), menuBar_->sizeHint().height()));
    const int bottom = height() - 26;
    layout_->place(tcLabel_, QRect(9, bottom, 88, 20));
    layout_->place(speedLabel_, QRect(109, bottom, 88, 20));
    // Ends 20 pixels short of the right edge: in a window 1920 wide it runs from 1365 to 1900.
    layout_->place(nextLabel_, QRect(width() - 555, bottom, 535, 20));
    // The preview is centred on the window's width, so a new size means placing it and pointing
    // the editor at it again.
    LinkTitlelist();
}

void FullScreenWindow::closeEvent(QCloseEvent *event)
{
    // preview_ is a child and is deleted with this window, so the editor must stop drawing into it
    // first.
    UnlinkTitlelist();
    QWidget::closeEvent(event);
}
