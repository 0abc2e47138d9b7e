#pragma once

#include <QString>

// How the title wrap measures the parts of a text, in whole pixels, at the
// letter spacing of the canvas.
class WrapMeasure {
public:
    virtual ~WrapMeasure() = default;

    // The part as it is drawn: tags switch the face and take no room; the
    // tags of `before`, the text in front of the part, are in force at its start.
    virtual int taggedWidth(const QString &part, const QString &before) const = 0;
    // The part with its tags counted as ordinary characters, plus one
    // letter spacing per character, truncated.
    virtual int plainWidth(const QString &part) const = 0;
};
