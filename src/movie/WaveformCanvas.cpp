/*
 * Shows a supplied waveform picture with second ticks, marks and a cursor drawn over it.
 * SetPicture ties the picture's middle to a time, and conversions between columns and seconds
 * start from that origin and scale. SetPosition asks for another picture by signal when there is
 * none or the position leaves it. The setters store values and schedule a repaint; painting then
 * composes a fresh copy, so the stored picture stays unmarked.
 */
#include "movie/WaveformCanvas.h"

#include "movie/StripDrawing.h"
#include "platform/Numbers.h"

#include <QMouseEvent>
#include <QPainter>

WaveformCanvas::WaveformCanvas(QWidget *parent) : QWidget(parent) {}

void WaveformCanvas::SetPicture(const Picture &picture, double seconds, double pixelsPerSecond)
{
    buffer = picture;
    origin = seconds;
    // Storing the position as well keeps a following SetPosition to the same time from asking for
    // a picture again.
    position = seconds;
    pixelspersecond = pixelsPerSecond;
    Draw();
}

void WaveformCanvas::SetPosition(double seconds)
{
    if (seconds == position)
        return;
    position = seconds;
    if (buffer.isNull()) {
        emit GetWaveformEvent();
        return;
    }
    const int column = columnOf(seconds);
    // A directly connected handler may replace the picture before Draw runs below.
    if (column < 0 || column >= buffer.width())
        emit GetWaveformEvent();
    Draw();
}

void WaveformCanvas::SetIn(double seconds)
{
    if (seconds != markin) {
        markin = seconds;
        Draw();
    }
}

void WaveformCanvas::SetOut(double seconds)
{
    if (seconds != markout) {
        markout = seconds;
        Draw();
    }
}

void WaveformCanvas::Draw()
{
    if (!buffer.isNull())
        update();
}

int WaveformCanvas::columnOf(double seconds) const
{
    // With width 400, origin 10 and 25 pixels a second, 12 seconds falls on column 200 + 50 = 250.
    return Numbers::toInt32(buffer.width() / 2.0 + (seconds - origin) * pixelspersecond);
}

QImage WaveformCanvas::composed() const
{
    QImage image = buffer.image().copy();
    const int bw = buffer.width();
    const int bh = buffer.height();
    const Color black = Color::rgb(0, 0, 0);
    const Color red = Color::rgb(255, 0, 0);
    for (int x = 0; x <= bw;) {
        StripDrawing::line(image, x, bh - 1, x, bh, black);
        const int next = Numbers::toInt32(x + pixelspersecond);
        if (next <= x)
            break; // a scale below one pixel a second draws one tick
        x = next;
    }
    // A mark at 0 or below counts as unset and is not drawn.
    if (markin > 0) {
        const int x = columnOf(markin);
        StripDrawing::line(image, x, bh - 4, x, bh - 1, red, 2);
        // The foot points right for the in mark and left for the out mark, towards the stretch
        // between them.
        StripDrawing::line(image, x, bh - 1, x + 4, bh - 1, red, 2);
    }
    if (markout > 0) {
        const int x = columnOf(markout);
        StripDrawing::line(image, x, bh - 4, x, bh - 1, red, 2);
        StripDrawing::line(image, x, bh - 1, x - 4, bh - 1, red, 2);
    }
    // The cursor's time is fetched at each paint and may differ from position; without the
    // callback it is 0.
    const int x = columnOf(GetLastPosition ? GetLastPosition() : 0);
    StripDrawing::line(image, x, 0, x, bh, Color::rgb(128, 128, 255));
    return image;
}

bool WaveformCanvas::Event_MouseDown(int, int)
{
    emit Mousedownevent();
    return true;
}

void WaveformCanvas::Event_MouseUp(int x, int)
{
    // The inverse of columnOf: in its example, x 250 gives 10 + 50 / 25 = 12 seconds.
    if (!buffer.isNull())
        emit PositionEvent(origin + (x - buffer.width() / 2.0) / pixelspersecond);
}

void WaveformCanvas::Event_Paint(QPainter &painter)
{
    if (!buffer.isNull())
        painter.drawImage(0, 0, composed());
}

void WaveformCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (Event_MouseDown(at.x(), at.y()))
        event->accept();
    else
        event->ignore();
}

void WaveformCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    Event_MouseUp(at.x(), at.y());
}

void WaveformCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Event_Paint(painter);
}
