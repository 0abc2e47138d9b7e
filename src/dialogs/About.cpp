#include "dialogs/About.h"

#include "controls/ControlPlacement.h"
#include "controls/DesignedLayout.h"
#include "platform/Screens.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "platform/Labels.h"
#include "support/Version.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>

using ControlPlacement::named;

namespace {

constexpr int kWidth = 329;
constexpr int kHeight = 333;

QPointer<About> &openBox()
{
    static QPointer<About> box;
    return box;
}

std::function<void(bool)> &openHandler()
{
    static std::function<void(bool)> handler;
    return handler;
}

void tellOpen(bool open)
{
    if (openHandler())
        openHandler()(open);
}

QLabel *whiteLabel(DesignedLayout &layout, QWidget *parent, const QRect &bounds, int points)
{
    auto *label = layout.place(new QLabel(parent), bounds);
    label->setFont(QFont(QStringLiteral("Geneva"), points));
    label->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

void About::setOpenHandler(std::function<void(bool open)> handler)
{
    openHandler() = std::move(handler);
}

About *About::instance()
{
    QPointer<About> &box = openBox();
    if (!box)
        box = new About;
    return box;
}

About *About::current()
{
    return openBox();
}

About::About() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    DesignedLayout layout(this, QSize(kWidth, kHeight));
    staticText1_ = named(whiteLabel(layout, this, QRect(10, 9, 299, 124), 24), "StaticText1");
    timer1_ = named(new Timer(this), "Timer1");
    timer1_->setPeriod(3000);
    connect(timer1_, &Timer::Action, this, &About::Timer1_Action);
    staticText2_ = named(whiteLabel(layout, this, QRect(16, 150, 296, 169), 9), "StaticText2");
    staticText2_->setText(Text::toLF(Labels::text("aboutcredits",
                                                  "Subtitles for film, video, DVD, Blu-ray, digital cinema "
                                                  "and broadcast.\n\nThanks to everyone who translated the "
                                                  "user interface.")));
    StaticText1_Open();
    StaticText2_Open();
    layout.fit();
    Event_Open();
}

void About::StaticText1_Open()
{
    staticText1_->setText(QStringLiteral("Quoravista Corantine ") + Version::shortVersion());
}

void About::StaticText2_Open()
{
    staticText2_->setText(staticText2_->text() + QLatin1Char('\n') + Version::longVersion());
}

void About::Event_Open()
{
    const QSize screen = Screens::current().mainSize();
    move((screen.width() - kWidth) / 2, (screen.height() - kHeight) / 2);
    tellOpen(true);
}

void About::showtemp()
{
    // Typing goes on to the window the user works in.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                   | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Nor does it keep the program running once the last window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    timer1_->setMode(Timer::ModeSingle);
    qApp->installEventFilter(this);
}

void About::showbox()
{
    timer1_->setMode(Timer::ModeOff);
    qApp->removeEventFilter(this);
    hide();
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    setAttribute(Qt::WA_QuitOnClose, true);
    setWindowModality(Qt::ApplicationModal);
}

void About::Timer1_Action()
{
    // A message box opened while the splash is in front is the splash's
    // child, and its event loop runs this timer: closing now would delete the
    // box from inside that loop. The splash closes once the box is gone.
    if (QWidget *box = modalChild()) {
        connect(box, &QObject::destroyed, this, &About::Timer1_Action, Qt::QueuedConnection);
        return;
    }
    close();
}

bool About::eventFilter(QObject *watched, QEvent *event)
{
    // A message shown at start-up must not sit under the splash for its
    // remaining seconds. A box of the splash's own shows above it already.
    if (event->type() == QEvent::Show && watched != this) {
        auto *window = qobject_cast<QWidget *>(watched);
        if (window && window->isWindow() && window->isModal() && !owns(window)) {
            timer1_->setMode(Timer::ModeOff);
            close();
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool About::owns(const QObject *object) const
{
    for (const QObject *owner = object ? object->parent() : nullptr; owner; owner = owner->parent()) {
        if (owner == this)
            return true;
    }
    return false;
}

QWidget *About::modalChild() const
{
    QWidget *modal = QApplication::activeModalWidget();
    return owns(modal) ? modal : nullptr;
}

void About::keyPressEvent(QKeyEvent *event)
{
    timer1_->setMode(Timer::ModeOff);
    close();
    event->ignore();
}

void About::mousePressEvent(QMouseEvent *event)
{
    timer1_->setMode(Timer::ModeOff);
    close();
    event->ignore();
}

void About::closeEvent(QCloseEvent *event)
{
    tellOpen(false);
    QWidget::closeEvent(event);
    // Closed, the box waits for its deletion: it is no longer the open one.
    qApp->removeEventFilter(this);
    if (openBox() == this)
        openBox() = nullptr;
}
