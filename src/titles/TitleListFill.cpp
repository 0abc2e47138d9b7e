#include "titles/TitleListFill.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>

namespace {

// Processor time the slices of one turn of the event loop take at most
// before painting gets its turn.
constexpr qint64 turnMilliseconds = 40;

// Events that would let the user act on the half-filled text.
bool isUserInput(const QEvent &event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    case QEvent::Close:
        return event.spontaneous();
    default:
        return false;
    }
}

} // namespace

TitleListFill::TitleListFill(QPlainTextEdit &edit, QString text, std::function<void()> filled, Input input)
    : QObject(&edit)
    , edit_(edit)
    , text_(std::move(text))
    , viewport_(edit.viewport())
    , bar_(new QProgressBar(&edit))
    , filled_(std::move(filled))
    , holding_(input == Input::Held)
{
    edit_.setPlainText(QString());
    bar_->setRange(0, 1000);
    bar_->setValue(0);
    placeBar();
    bar_->show();
    if (holding_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        qApp->installEventFilter(this);
    } else {
        edit_.installEventFilter(this);
    }
    viewport_->installEventFilter(this);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &TitleListFill::fillSome);
    timer_.start();
}

TitleListFill::~TitleListFill()
{
    release();
    delete bar_;
}

void TitleListFill::release()
{
    if (!holding_)
        return;
    holding_ = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool TitleListFill::eventFilter(QObject *watched, QEvent *event)
{
    if (partial_ && watched == viewport_ && event->type() == QEvent::Paint) {
        QPainter(viewport_).fillRect(static_cast<QPaintEvent *>(event)->rect(), viewport_->palette().base());
        return true;
    }
    if (watched == &edit_ && event->type() == QEvent::Resize)
        placeBar();
    if (!holding_ || !isUserInput(*event))
        return false;
    // Accepted, so no shortcut fires instead of the swallowed key.
    if (event->type() == QEvent::ShortcutOverride)
        event->accept();
    else
        event->ignore();
    return true;
}

void TitleListFill::placeBar()
{
    const int width = edit_.width() / 2;
    bar_->setGeometry((edit_.width() - width) / 2, (edit_.height() - 20) / 2, width, 20);
}

qsizetype TitleListFill::sliceEnd(QStringView text, qsizetype from, qsizetype most)
{
    if (text.size() - from <= most)
        return text.size();
    const qsizetype lastBreak = text.sliced(from, most).lastIndexOf(QChar::ParagraphSeparator);
    if (lastBreak >= 0)
        return from + lastBreak + 1;
    const qsizetype end = from + most;
    const bool parts = (text[end - 1].isHighSurrogate() && text[end].isLowSurrogate())
        || (text[end - 1] == u'\r' && text[end] == u'\n');
    return parts ? end - 1 : end;
}

void TitleListFill::fillSome()
{
    QElapsedTimer turn;
    turn.start();
    QTextCursor cursor(edit_.document());
    while (done_ < text_.size() && turn.elapsed() < turnMilliseconds) {
        const qsizetype end = sliceEnd(text_, done_);
        // Placed, not moved, and in an edit block, so that the cursor does
        // not lay out the block it stands in: in a long paragraph, each time
        // the longer.
        cursor.beginEditBlock();
        cursor.setPosition(edit_.document()->characterCount() - 1);
        cursor.insertText(QStringView(text_).sliced(done_, end - done_).toString());
        cursor.endEditBlock();
        // The widget's caret stood where the first slice went and moved to
        // its end: it goes back to the start, where setting a text puts it.
        if (done_ == 0) {
            QTextCursor caret = edit_.textCursor();
            caret.setPosition(0);
            edit_.setTextCursor(caret);
        }
        done_ = end;
    }
    // A paragraph partly in is not painted: painting would lay it out
    // again at every turn, in a long one each time the longer.
    const bool partial = done_ < text_.size() && text_[done_ - 1] != QChar::ParagraphSeparator;
    if (partial_ && !partial)
        viewport_->update();
    partial_ = partial;
    bar_->setValue(int(done_ * 1000 / text_.size()));
    if (done_ == text_.size())
        finish();
}

void TitleListFill::stop()
{
    if (!holding_ && timer_.isActive())
        finish();
}

void TitleListFill::finish()
{
    timer_.stop();
    if (std::exchange(partial_, false) && viewport_)
        viewport_->update();
    text_.clear();
    bar_->hide();
    // The user's input counts again before the editor processes the whole
    // list: the object itself goes only when the event loop runs.
    release();
    filled_();
}
