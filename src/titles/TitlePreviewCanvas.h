#pragma once

#include "platform/Color.h"

#include <QString>

// The canvas that previews the current title: it takes the face,
// alignment, font and colour of the title and draws (and wraps) its text.
class TitlePreviewCanvas {
public:
    struct Face {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int textalign = 0; // the style's horizontal alignment
        QString textfont;
        Color textcolor;
    };

    virtual ~TitlePreviewCanvas() = default;

    // Takes the face, then draws the text.
    virtual void showTitle(const Face &face, const QString &text) = 0;
};
