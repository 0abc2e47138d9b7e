/*
 * Holds one colour, paints it as a framed swatch and lets a mouse press replace it through the
 * colour picker. A press works on a copy, and only a differing result is stored, painted and then
 * reported.
 */
#include "controls/RGBSelect.h"

#include "platform/Interaction.h"
#include "platform/Labels.h"

#include <QMouseEvent>
#include <QPainter>

RGBSelect::RGBSelect(QWidget *parent) : QWidget(parent) {}

void RGBSelect::selcolor(Color colour)
{
    actcolor = colour;
    repaint();
}

bool RGBSelect::Event_MouseDown(int, int)
{
    Color c = actcolor;
    // Cancel leaves c as it was, so the answer itself is not needed.
    Interaction::current().chooseColor(Labels::GetLabel(QStringLiteral("SelectColor")), c);
    if (c != actcolor) {
        // Stored before the signal, so a slot that reads selcolor gets the new colour.
        actcolor = c;
        repaint();
        emit ColorChange(c);
    }
    return false;
}

void RGBSelect::Event_Paint(QPainter &g)
{
    // The swatch and its frame leave the last column and row to the background.
    const QRect swatch(0, 0, width() - 1, height() - 1);
    // A widget one pixel wide or high has no swatch left to paint.
    if (swatch.isEmpty())
        return;
    g.fillRect(swatch, QColor(actcolor.red(), actcolor.green(), actcolor.blue()));
    const QColor frame = isEnabled() ? QColor(0, 0, 0) : QColor(127, 127, 127);
    g.fillRect(swatch.left(), swatch.top(), swatch.width(), 1, frame);
    // QRect's bottom and right are the last row and column inside it: in a widget 20 wide the
    // swatch covers columns 0 to 18 and the right edge is drawn at 18.
    g.fillRect(swatch.left(), swatch.bottom(), swatch.width(), 1, frame);
    g.fillRect(swatch.left(), swatch.top(), 1, swatch.height(), frame);
    g.fillRect(swatch.right(), swatch.top(), 1, swatch.height(), frame);
}

void RGBSelect::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint at = event->position().toPoint();
    Event_MouseDown(at.x(), at.y());
}

void RGBSelect::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Event_Paint(g);
}
