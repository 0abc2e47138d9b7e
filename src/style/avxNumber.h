#pragma once

#include <QString>

// A whole-number setting that a slider edits, such as a style's vertical
// position or text-area edges. The owner and a bound slider share one object
// (hold it through std::shared_ptr); copies between two owners go through
// clone, which copies values and keeps each object's identity. The bounds are
// informative only: nothing keeps `value` inside them.
class avxNumber {
public:
    qint32 value = 0;
    qint32 minimum = 0;
    qint32 maximum = 0;
    qint32 defaultValue = 0; // the number's default ("default" is a C++ keyword)
    qint32 bak = 0;          // a second copy of the default
    QString label;
    qint32 old = 0;          // the value held when the pointer last entered a bound slider

    avxNumber() = default;
    avxNumber(const QString &label, qint32 minimum, qint32 maximum, qint32 defaultValue);

    // Copies every field of source into this object.
    void clone(const avxNumber &source);
};
