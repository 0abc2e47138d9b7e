#pragma once

#include "platform/Screens.h"

#include <QList>

// Screens for tests: one 1920 x 1080 screen of 32 bits until set otherwise.
class ScriptedScreens : public Screens {
public:
    void setSizes(const QList<QSize> &sizes) { sizes_ = sizes; }
    void setDepth(int bits) { depth_ = bits; }
    // What windows may take of the main screen; the whole screen until set.
    void setAvailable(const QRect &area) { available_ = area; }

    int count() const override { return int(sizes_.size()); }
    QSize size(int index) const override;
    int depth() const override { return depth_; }
    QRect mainAvailable() const override;

private:
    QList<QSize> sizes_{QSize(1920, 1080)};
    int depth_ = 32;
    QRect available_;
};
