#pragma once

#include "platform/Color.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class CancelToken;
class Dictionary;
class EventReceiver;
class Picture;
class RenderedBlock;
class TimeCode;
class avxNumber;

// The title style: how titles look and where they sit in the video frame.
// Fields are public and read and written directly by the rest of the program.
// Positions, offsets, widths and sizes are in pixels of the stored frame
// (`width` x `height`); opacities run from 0 (invisible) to 1 (opaque);
// softness values are filter steps. A style holds its settings only: a render
// returns what it found (RenderedBlock).
//
// A style has object identity: it cannot be copied by assignment, because
// `ver`, `left` and `right` are shared with the sliders bound to them. Copy
// the settings of one style into another with clone().
class Subtitle {
public:
    QString standard;                 // video standard name (see setstandard)
    qint32 shadowx = 0;               // horizontal shadow offset, right positive
    QString font;                     // font name
    qint32 size = 0;                  // font size in pixels of the frame
    bool bold = false;
    bool italic = false;
    bool underline = false;
    qint32 halign = 0;                // 0 left, 1 centre, 2 right, 3 centre-left
    qint32 valign = 0;                // against ver: 0 top, 1 centre, 2 bottom
    Color textc;
    Color shadowc;
    double textalpha = 0;
    double shadowalpha = 0;
    std::shared_ptr<avxNumber> ver;   // value: the frame row valign refers to
    qint32 shadowy = 0;               // vertical shadow offset, down positive
    qint32 height = 0;                // frame height in rows
    qint32 width = 0;                 // stored frame width
    qint32 widthreal = 0;             // display width (square pixels); widthreal / width is the pixel aspect
    qint32 antialiasing = 0;          // supersampling factor of the renderer
    std::shared_ptr<avxNumber> left;  // value: left edge of the text area
    std::shared_ptr<avxNumber> right; // value: right edge of the text area
    qint32 wrapmethod = 0;            // 0 no wrap, 1 simple wrap, 2 smart wrap
    Color rectc;                      // background box colour
    Color borderc;                    // border (outline) colour
    qint32 borderwidth = 0;
    qint32 shadowsoft = 0;
    double borderalpha = 0;
    qint32 rectsoft = 0;
    double rectalpha = 0;             // 0 draws no box
    qint32 bordersoft = 0;
    qint32 textsoft = 0;
    bool interlaced = false;          // the renderer applies its interlace filter
    double leading = 0;               // extra space between the two lines
    double spacing = 0;               // extra space between letters
    QString framerate;                // frame-rate name, as TimeCode names them
    qint32 rectform = 1;              // box: 1 round the block, 2 per line, 3 (and 4) the text area

    // The default style for a video standard; Subtitle() is Subtitle("PAL").
    Subtitle();
    explicit Subtitle(const QString &standard);
    Subtitle(const Subtitle &) = delete;
    Subtitle &operator=(const Subtitle &) = delete;

    // The names of the 22 video standards, in the order of the menu.
    static QStringList standardNames();

    // Sets the standard's name, frame size, display width and interlace.
    // Positions and the frame rate stay; an unknown name leaves height and
    // widthreal as they were.
    void setstandard(const QString &name);

    // Copies the settings of source into this style; this style keeps its
    // own avxNumber objects.
    void clone(const Subtitle &source);

    // One-line summary: font, size, face, colour, alignment and wrapping.
    QString stylestring() const;

    // A new timecode at the style's frame rate (25 frames a second for an
    // unknown rate name).
    TimeCode GetTimeCode() const;

    bool FCPanamorphic() const;
    QString FCPpixelaspectratio() const;

    // "left", "center" (also for centre-left), "right", or "" for other values.
    QString AlignString() const;

    // Runs the construction for a standard again on this style.
    void Corantine(const QString &standard);

    // The 320-byte big-endian style block (layout version 2). restore() also
    // reads the 300-byte layout version 1; any other block is refused with a
    // message and changes nothing. What it reads is kept within limits.
    QByteArray backup() const;
    void restore(const QByteArray &block);

    // The 36 settings as a dictionary, and back from whichever of its keys
    // hold a value of the expected kind, kept within limits.
    Dictionary BackupToDict() const;
    void RestoreFromDict(const Dictionary &dictionary);

    // Clamps the settings that decide a render's cost or that no control can
    // show to what the style panel and the video standards can set
    // (InputLimits): frame size, font size, antialiasing, softness, border
    // width, shadow offset, opacities, leading, spacing and the positions;
    // a box form no form stands for becomes the first, as the panel shows it.
    // Every reader of stored or typed style values ends with it.
    void keepWithinLimits();

    // ---- Title rendering: SubtitleRender.cpp, SubtitleMetrics.cpp, SubtitleDVD.cpp,
    //      SubtitleFastRender.cpp (stages in TitleRender, layout in TitleLayout) ----

    // Renders a title of at most two lines (joined by TitleLayout::lineEnd())
    // into the colour picture (plain colour, black where nothing shows) and
    // the mask picture (white transparent, black opaque), both of the style's
    // frame size, and returns the block's rows and how the render failed.
    // Failures are shown on the GUI thread and kept in the result on others.
    // The receiver is told after each stage (null: nobody to tell, as on a
    // worker thread); cancel, when given, is polled in the border, softening
    // and last stages, and a cancelled render draws no further layer.
    RenderedBlock render(const QString &text, Picture &picture, Picture &mask,
                         EventReceiver *receiver = nullptr, const CancelToken *cancel = nullptr) const;

    // The four-colour DVD subpicture: forces the DVD settings on this style,
    // renders, and reduces the colour picture to white, black, red and blue.
    RenderedBlock RenderDVD(const QString &text, Picture &picture, Picture &mask,
                            EventReceiver *receiver = nullptr, const CancelToken *cancel = nullptr);
    // RenderDVD, a copy of the key-coloured picture into preview, then the
    // picture and mask repainted in the DVD palette's colours and contrasts.
    RenderedBlock renderDVDpreview(const QString &text, Picture &picture, Picture &mask, Picture &preview,
                                   EventReceiver *receiver = nullptr, const CancelToken *cancel = nullptr);
    // Palette entries, contrasts, colours and masks of the DVD subpicture by
    // key (letter case ignored); "" for an unknown key.
    QString DVDinfo(const QString &key) const;

    // Box and text only: no shadow, border, softening or demultiply.
    RenderedBlock RenderFast(const QString &text, Picture &picture, Picture &mask) const;
    // Scales this style's sizes and positions to the picture, then render().
    RenderedBlock RenderSmall(const QString &text, Picture &picture, Picture &mask,
                              EventReceiver *receiver = nullptr, const CancelToken *cancel = nullptr);
    // The pattern's ink stamped over a disc of the radius: black on white.
    Picture CreateBorderPattern(const Picture &pattern, int radius) const;

    // Ink extent of "Tg" with its baseline at row size: rows from the top of
    // a 2size x 2size picture, widened by 0.14 size above and 0.07 size below.
    void GetTopBottom(const QString &fontName, int fontSize, int &topRow, int &bottomRow) const;
    // Rows above the T plus rows of the g below the baseline.
    int GetTsize(const QString &fontName, int fontSize) const;
    int TextHeight() const;
    int CalculateCharactersPerLine() const;

    // A width x height picture of pure black and white sampled from picture
    // (public so that its thresholds can be tested directly).
    static Picture reducebits(const Picture &picture, int width, int height);

    // ---- end of title rendering ----

protected:
    // Reads the colour text form "(r,g,b) "; black with fewer than three parts.
    static Color string2RGBColor(const QString &text);

private:
    // "(r,g,b) " with a trailing blank.
    static QString color2RGBString(const Color &colour);

    void construct(const QString &standard);
    void restoreVersion1(const QByteArray &block);
    void restoreVersion2(const QByteArray &block);
};
