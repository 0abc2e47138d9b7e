/*
 * Works out the window's geometry and preview proportions as plain numbers, without touching a
 * widget. The column is built from the top down: each section's room (S, E, M, P) is added to the
 * offsets of what lies below it, and the editor takes what is left. Width and header texts are
 * computed apart from this, and no state is kept between calls, so the caller has to apply the
 * results.
 */
#include "document/WindowLayout.h"

#include "platform/Numbers.h"

namespace WindowLayout {

namespace {

constexpr int kMinimumEditorHeight = 50;

// Works on its own copy of the text; without a match that copy comes back unchanged.
QString replaceFirst(QString text, const QString &what, const QString &with)
{
    const int at = int(text.indexOf(what));
    if (at >= 0)
        text.replace(at, what.size(), with);
    return text;
}

} // namespace

Result setlayout(const Input &in)
{
    Result r;
    r.styleControlsVisible = in.styleOpen;
    r.S = in.styleOpen ? 115 : 0;

    r.exportControlsVisible = in.exportOpen;
    r.exportHeaderTop = r.S + 24;
    r.exportGroupTop = r.S + 36;
    r.exportPopupTop = r.S + 55;
    r.exportButtonTop = r.S + 54;
    r.E = in.exportOpen ? 40 : 5;

    const bool m = in.movieOpen;
    r.movieHeaderTop = r.S + r.E + 38;
    r.movieVisible = m;
    r.player = in.player;
    // Left, width and height stay as given; the frame, group and strips below are derived from
    // this moved rectangle, so the move must come first.
    r.player.moveTop(r.S + r.E + 55);
    const QRect &p = r.player;
    r.movieCanvas = QRect(p.left() - 2, p.top() - 2, p.width() + 4,
                          qMax(p.height(), 180) + 4 - 16);
    r.movieGroup = QPoint(p.left() + p.width() + 10, p.top());
    r.stripsVisible = m && in.playerHasMovie;
    r.timeline = QRect(p.left(), p.top() + p.height() + 4, 600, in.timelineHeight);
    r.waveform = QRect(p.left(), r.timeline.top() + in.timelineHeight + 4, 600, in.waveformHeight);
    // The open section has a floor of 256 so that a small player still leaves room for the group
    // beside it. With the default sizes, 180 + 26 + 26 + 12 = 244 is raised to 256, and M is 272.
    r.M = m ? qMax(p.height() + in.waveformHeight + in.timelineHeight + 12, 256) + 16 : 18;

    r.P = in.previewOpen ? in.previewHeight + 8 : 0;
    r.previewHeaderTop = r.S + r.E + r.M + 38;
    r.previewPlaced = in.previewVisible;
    r.previewTop = r.S + r.E + r.M + 53;

    const int sections = r.S + r.E + r.P + r.M;
    r.titlelistTop = sections + 58;
    r.windowHeight = in.windowHeight;
    // Top and height shift by opposite amounts, so the editor's bottom stays put as sections open.
    // With the defaults the sections take 115 + 40 + 44 + 272 = 471, which gives 241 - 471 + 210 =
    // -20; the window then grows from 523 to 593 and the editor gets 50.
    r.titlelistHeight = 241 - sections + (in.windowHeight - in.windowMinimumHeight);
    if (r.titlelistHeight < kMinimumEditorHeight) {
        // The window grows by the shortfall, and the editor with it.
        r.windowHeight = in.windowHeight - r.titlelistHeight + kMinimumEditorHeight;
        r.titlelistHeight = kMinimumEditorHeight;
    }
    r.titlelistselectorTop = r.titlelistTop - 1;
    r.titlelistselectorHeight = r.titlelistHeight + 2;

    // Other formats keep the enabled states that Result starts with. Text softness is lost only
    // when border and rectangle are both showing.
    if (in.fourColour) {
        r.shadowGroupEnabled = false;
        r.textSoftEnabled = !(in.borderalpha > 0 && in.rectalpha > 0);
        r.borderSoftEnabled = false;
        r.rectSoftEnabled = false;
        r.shadowMarkerEnabled = false;
    }
    return r;
}

QString styleHeader(bool open, const QString &label, const QString &stylestring)
{
    return open ? label : label + QStringLiteral(": ") + stylestring;
}

QString exportHeader(bool open, const QString &label, const QString &closedTemplate,
                     const QString &standard, const QString &exportformat,
                     const QString &folderpath)
{
    if (open)
        return label;
    // Each step searches the result of the one before. The folder path goes in last, so a "^1" or
    // "^2" inside it is left as it is.
    QString text = replaceFirst(closedTemplate, QStringLiteral("^1"), standard);
    text = replaceFirst(text, QStringLiteral("^2"), exportformat);
    return replaceFirst(text, QStringLiteral("^3"), folderpath);
}

WidthResult setwidth(const WidthInput &in)
{
    WidthResult r;
    // A size or frame width below 1 can only come from a file; dividing by it
    // would give nothing meaningful.
    if (in.size < 1 || in.width < 1)
        return r;
    r.apply = true;
    r.right = in.right;
    if (in.left >= in.right) {
        // Keeps the text area at least one unit wide. The sum is made in 64 bits, so a left margin
        // at the top of the int range is clamped and does not wrap.
        r.right = Numbers::clampToInt32(qint64(in.left) + 1);
        r.rightChanged = true;
    }
    // Multiplied in 64 bits, since margins from a file could overflow an int. Margins 60 and 660
    // with widthreal 768 and width 720 give 600 * 768 / 720 = 640. At size 32 and text size 12 the
    // ratio is 20, the canvas is 240 by 36, and the maximum of 240 is below 700, so no maximum
    // applies.
    const qint64 product = (qint64(r.right) - in.left) * in.widthreal;
    r.textAreaWidth = Numbers::toInt32(double(product) / in.width);
    r.aspectratio = double(r.textAreaWidth) / in.size;
    const qint32 maximum = Numbers::toInt32(double(r.textAreaWidth) * in.textsize / in.size);
    r.maximumWidth = maximum < in.windowMinimumWidth ? kNoMaximumWidth : maximum;
    r.canvasWidth = Numbers::toInt32(r.aspectratio * in.textsize);
    r.canvasHeight = Numbers::toInt32(2.0 * in.textsize * 1.5);
    return r;
}

} // namespace WindowLayout
