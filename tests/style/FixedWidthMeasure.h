#pragma once

#include "style/QuickDrawCalls.h"
#include "style/WrapMeasure.h"

#include <QString>

// Widths by a table instead of a font: a space and an 'i' are 5 pixels, a
// line end 0, every other character 10. Tags take no room when drawn but
// count as characters in the plain width. Letter spacing 0.
class FixedWidthMeasure : public WrapMeasure {
public:
    int taggedWidth(const QString &part, const QString &) const override
    {
        QString drawn;
        for (const QString &token : QuickDrawCalls::TokenizeTaggedString(part))
            if (!QuickDrawCalls::tags().contains(token))
                drawn += token;
        return plainWidth(drawn);
    }

    int plainWidth(const QString &part) const override
    {
        int width = 0;
        for (QChar c : part)
            width += c == u' ' || c == u'i' ? 5 : c == u'\r' ? 0 : 10;
        return width;
    }
};
