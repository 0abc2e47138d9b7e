#include "pictures/RenderWindow.h"

#include "controls/ControlPlacement.h"
#include "controls/DesignedLayout.h"
#include "platform/Clock.h"
#include "platform/SignalProgress.h"
#include "platform/Labels.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QThread>

#include <algorithm>

RenderWindow::RenderWindow(const PictureExportRun &run, QList<PictureExportTitle> titles,
                           QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      run_(run), titles_(std::move(titles)), signalProgress_(new SignalProgress(this)),
      progress_(new QProgressBar(this)), timeLabel_(new QLabel(this)),
      cancelButton_(ControlPlacement::named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton"))
{
    setWindowTitle(QStringLiteral("Exporting"));
    setWindowModality(Qt::WindowModal);

    progress_->setMaximum(100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    timeLabel_->setAlignment(Qt::AlignCenter);
    QFont small = timeLabel_->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    timeLabel_->setFont(small);
    cancelButton_->setAutoDefault(false);
    cancelButton_->setDefault(false);
    fitTitle();

    connect(cancelButton_, &QPushButton::clicked, this, &RenderWindow::CancelButton_Action);
    auto *commandPeriod = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Period), this);
    connect(commandPeriod, &QShortcut::activated, this, &RenderWindow::CancelButton_Action);
    // The workers' reports arrive folded into the latest (SignalProgress):
    // the bar and the time left show where the run is, not a queue behind it.
    connect(signalProgress_, &SignalProgress::reported, this, &RenderWindow::showProgress);
}

void RenderWindow::fitTitle()
{
    // The window system draws the title in a bold face beside the window's
    // icon and three buttons, with room around them: the designed 144
    // pixels would show it cut.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int title = QFontMetrics(bold).horizontalAdvance(windowTitle())
        + 5 * style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int width = std::max(144, title);
    // The controls stay centred, from their designed places, and as low as
    // designed: only widths grow.
    const int shift = (width - 144) / 2;
    setFixedSize(width, 91);
    layout_ = std::make_unique<DesignedLayout>(this, QSize(width, 91), DesignedLayout::OnlyWidths);
    layout_->place(progress_, QRect(21 + shift, 14, 100, 12));
    layout_->place(timeLabel_, QRect(20 + shift, 32, 100, 20));
    layout_->place(cancelButton_, QRect(20 + shift, 59, 100, 20));
    layout_->fit();
}

RenderWindow::~RenderWindow()
{
    cancelAndWait();
}

void RenderWindow::Event_Open()
{
    SetLanguage();
    if (QWidget *owner = parentWidget()) {
        const QRect frame = owner->geometry();
        move(static_cast<int>(frame.left() + frame.width() / 2.0 - width() / 2.0), frame.top());
    }
    show();
    if (thread_ || refused_)
        return;
    // The run's thread takes a wakeup for its event loop, and a thread that
    // finds none ends the program with its documents: short of descriptors,
    // the run ends before it starts, with the reason.
    if (std::optional<PictureExportRun::Result> refused =
            run_.refusal(titles_, PictureExportRun::descriptorsPerThread)) {
        result_ = *std::move(refused);
        refused_ = true;
        QMetaObject::invokeMethod(this, &RenderWindow::WindowThread1_CloseEvent, Qt::QueuedConnection);
        return;
    }
    thread_.reset(QThread::create([this] {
        result_ = run_.run(titles_, cancel_, signalProgress_, Clock::current());
    }));
    connect(thread_.get(), &QThread::finished, this, &RenderWindow::WindowThread1_CloseEvent,
            Qt::QueuedConnection);
    thread_->start();
}

void RenderWindow::SetLanguage()
{
    if (const std::optional<QString> title = Labels::find(QStringLiteral("renderexporting")))
        setWindowTitle(*title);
    if (const std::optional<QString> caption = Labels::find(QStringLiteral("cancel")))
        cancelButton_->setText(*caption);
    fitTitle();
}

void RenderWindow::CancelButton_Action()
{
    cancel_.cancel();
    cancelButton_->setEnabled(false);
}

void RenderWindow::reject()
{
    CancelButton_Action();
}

void RenderWindow::cancelAndWait()
{
    cancel_.cancel();
    if (thread_)
        thread_->wait();
}

bool RenderWindow::isRunning() const
{
    return thread_ && !thread_->isFinished();
}

void RenderWindow::showProgress(int value, int maximum, const QString &timeLeft)
{
    progress_->setMaximum(maximum);
    progress_->setValue(value);
    // Until an estimate can be made the label keeps its text.
    if (!timeLeft.isEmpty())
        timeLabel_->setText(timeLeft);
}

void RenderWindow::WindowThread1_CloseEvent()
{
    if (thread_)
        thread_->wait();
    done(QDialog::Accepted);
    result_.report();
    emit runFinished();
}
