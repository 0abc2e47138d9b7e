/*
 * Keeps a picture and a painter open on it as a pair, and draws the wrapped title there. A text
 * size fixes the control's size, and the picture follows it: settextsize() renews it when the
 * width changes, text() when the height no longer fits. text() then wraps, measures, places and
 * draws both lines before it shows and announces the result.
 */
#include "controls/Canvas3.h"

#include "platform/Numbers.h"
#include "style/QuickDrawCalls.h"
#include "style/TitleWrap.h"

#include <QPaintEvent>

#include <algorithm>

Canvas3::Canvas3(QWidget *parent, std::function<int()> textsizeHandler)
    : QWidget(parent), Textsizeevent(std::move(textsizeHandler))
{
    canvas3();
}

Canvas3::~Canvas3() = default;

void Canvas3::newBuffer()
{
    graph.reset(); // the surface ends before its picture goes
    buffer.reset();
    Picture picture(width(), height());
    if (picture.isNull())
        return;
    buffer = std::make_unique<Picture>(std::move(picture));
    // Opened on the picture in its final place on the heap, since the painter keeps pointing at
    // that image.
    graph = std::make_unique<QPainter>(&buffer->image());
}

void Canvas3::canvas3()
{
    newBuffer();
    settextsize(Textsizeevent ? Textsizeevent() : 0);
    textcolor = Color::rgb(255, 255, 255);
}

void Canvas3::settextsize(int n)
{
    textsize = n;
    const int w = TitleWrap::canvasWidth(aspectratio, n);
    // Multiplied in 64 bits so a huge n is clamped instead of overflowing; a negative n gives 0,
    // and n = 20 gives 60.
    const int h = std::max(0, Numbers::clampToInt32(3 * qint64(n)));
    setFixedSize(w, h);
    if (buffer && buffer->width() != w)
        newBuffer();
}

void Canvas3::text(const QString &s)
{
    alttext = s;
    if (!graph || !buffer || height() != buffer->height()) {
        // The title is drawn in the colour it was given, on a rebuilt canvas too.
        const Color colour = textcolor;
        canvas3();
        textcolor = colour;
    }
    // The text is already in alttext, so setformat() can draw it once the canvas has a size.
    if (width() == 0 || height() == 0 || !graph)
        return;

    graph->setFont(titleWrap().qfont());
    graph->fillRect(0, 0, width(), height(), Qt::black);
    graph->setPen(QColor(textcolor.red(), textcolor.green(), textcolor.blue()));

    wrap(s);

    const int w1 = QuickDrawCalls::StringWidthWithSpace(*graph, firstline, spacing);
    // The second line is measured with the first as context, and must be drawn with the same one
    // below or its start would not fit its width.
    const int w2 = QuickDrawCalls::StringWidthWithSpace(*graph, secondline, spacing, firstline);
    const TitleLines::Starts x = TitleLines::starts(textalign, width(), w1, w2);
    QuickDrawCalls::DrawStringWithSpace(*graph, firstline, x.x1, TitleLines::baseline1(textsize), spacing);
    QuickDrawCalls::DrawStringWithSpace(*graph, secondline, x.x2, TitleLines::baseline2(textsize),
                                        spacing, firstline);

    repaint();
    emit haspainted(*buffer);
}

void Canvas3::setformat()
{
    if (width() > 1)
        text(alttext);
}

void Canvas3::wrap(const QString &s)
{
    const TitleLines previous{firstline, secondline};
    const TitleLines lines = graph ? titleWrap().lines(s, previous) : previous;
    firstline = lines.firstline;
    secondline = lines.secondline;
}

TitleWrap Canvas3::titleWrap() const
{
    return {textfont, textsize, bold, italic, underline, spacing, wrapmethod, width()};
}

void Canvas3::paintEvent(QPaintEvent *)
{
    if (!buffer)
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, buffer->image());
}
