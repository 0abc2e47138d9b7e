#pragma once

#include "platform/Color.h"
#include "platform/Picture.h"

#include <QPainter>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

struct TitleWrap;

// The title preview: the current title in two lines, drawn in the style's
// font, face, alignment and letter spacing at a small preview text size,
// white (or grey) on black. It is also where a title is broken into its two
// lines: after text(), firstline and secondline are the title's lines for
// every render.
//
// The canvas is a scaled model of the style's text area: it is
// trunc(aspectratio * textsize) pixels wide and 3 * textsize high, so a line
// breaks here where it breaks at full size. All drawing happens in text();
// the paint event only copies the buffer.
class Canvas3 : public QWidget {
    Q_OBJECT

public:
    // textsizeHandler answers Textsizeevent (see below); it is asked at once.
    explicit Canvas3(QWidget *parent = nullptr, std::function<int()> textsizeHandler = {});
    ~Canvas3() override;

    // The off-screen image of the preview, the size of the control; missing
    // (null) while the control has no size.
    std::unique_ptr<Picture> buffer;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    QString textfont;
    Color textcolor;
    // The surface of buffer; missing with it.
    std::unique_ptr<QPainter> graph;
    int textalign = 0;  // 0 left, 1 each line centred, 2 right, 3 centred as one block
    int wrapmethod = 0; // 0 none, 1 simple, 2 smart
    QString alttext;    // the last text given to text()
    QString firstline;
    QString secondline;
    double spacing = 0;     // letter spacing in pixels at the preview size
    double aspectratio = 0; // canvas width in pixels per point of text size

    // Asked for the preview text size whenever the canvas is (re)built;
    // without a handler the answer is 0.
    std::function<int()> Textsizeevent;

    // Rebuilds the canvas: a new buffer of the control's size, the text size
    // asked again, the text colour white.
    void canvas3();
    // Wraps s into firstline and secondline and draws them in textcolor
    // (which a rebuild on the way keeps).
    void text(const QString &s);
    // Draws alttext again after the format changed; nothing on a canvas of
    // 1 pixel width or less.
    void setformat();
    // Sets firstline and secondline from s by wrapmethod, as titleWrap()
    // breaks it; a canvas without a buffer keeps its lines.
    void wrap(const QString &s);
    // The line break of this canvas: its font, face, size, letter spacing,
    // wrap method and width.
    TitleWrap titleWrap() const;
    void settextsize(int n);
    int gettextsize() const { return textsize; }

signals:
    // After every redraw, with the buffer.
    void haspainted(const Picture &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int textsize = 0;

    // A new buffer of the control's size and its surface; both missing when
    // the control has no size.
    void newBuffer();
};
