#pragma once

#include "platform/Picture.h"

#include <QByteArray>
#include <QString>

class EventReceiver;
class Subtitle;

// The monitor's pictures and change key: renders a title at the style's
// full frame size only when something that shapes the picture changed.
class MonitorRenderer {
public:
    Picture frame2;    // colour picture, style width x height
    Picture alpha;     // its mask
    Picture dvdframe;  // the DVD key-colour picture; null after a non-DVD render
    QString ststring;  // the standard the pictures were made for
    QByteArray laststyle; // the change key of the last update

    // The whole style block, the text, the export format and the background
    // mode: everything that changes what the monitor shows.
    static QByteArray changeKey(const Subtitle &style, const QString &text,
                                const QString &exportformat, const QString &backgroundMode);
    // Stores key; false when it equals the stored one (nothing to do).
    bool takeKey(const QByteArray &key);

    // Whether init() is due for style: its standard is not the pictures' one.
    bool needsInit(const Subtitle &style) const;
    // Makes the three pictures at the style's size and records its standard.
    // Returns the name of the picture that could not be made ("frame2",
    // "alpha", "dvdframe"), or "" when all were made. A style without area
    // (an unknown standard) leaves the pictures null and is not a failure.
    QString init(const Subtitle &style);

    static bool isDVDFormat(const QString &exportformat);

    // Renders text by the export format on a copy of style (the DVD render
    // forces settings on its style, which must stay the document's own).
    // Returns "" when done, else the name of the picture that init() could
    // not make on the way. Throws NilObjectError as the renderer does.
    QString render(const Subtitle &style, const QString &text, const QString &exportformat,
                   EventReceiver *receiver);
};
