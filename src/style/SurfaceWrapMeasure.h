#pragma once

#include "style/WrapMeasure.h"

class QPainter;

// Measures on a drawing surface with the font, size and face it has now.
class SurfaceWrapMeasure : public WrapMeasure {
public:
    SurfaceWrapMeasure(QPainter &surface, double spacing) : surface_(surface), spacing_(spacing) {}

    int taggedWidth(const QString &part, const QString &before) const override;
    int plainWidth(const QString &part) const override;

private:
    QPainter &surface_;
    double spacing_;
};
