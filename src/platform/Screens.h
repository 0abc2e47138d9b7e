#pragma once

#include <QRect>
#include <QSize>

// The screens: how many, their sizes and the main screen's colour depth.
class Screens {
public:
    virtual ~Screens() = default;

    virtual int count() const = 0;
    // Screen index (0 is the main screen); an empty size outside the range.
    virtual QSize size(int index) const = 0;
    // Bits per pixel of the main screen.
    virtual int depth() const = 0;

    QSize mainSize() const { return size(0); }
    // The part of the main screen that windows may take (panels left out);
    // the whole main screen unless the screens say otherwise.
    virtual QRect mainAvailable() const { return QRect(QPoint(0, 0), mainSize()); }

    // The installed screens; the system's (SystemScreens) when none is.
    static Screens &current();
    // Installs one (not owned; nullptr: the system's) and returns the one it replaces.
    static Screens *setCurrent(Screens *screens);
};
