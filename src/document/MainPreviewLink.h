#pragma once

#include "titles/TitlePreviewCanvas.h"
#include "titles/TitlePreviewLabel.h"

class Canvas3;
class StaticText2;

// Hands the title-list editor's preview to the window's preview canvas and
// its description to the preview label.
class MainPreviewLink : public TitlePreviewCanvas, public TitlePreviewLabel {
public:
    MainPreviewLink(Canvas3 &canvas, StaticText2 &label) : canvas_(canvas), label_(label) {}

    void showTitle(const Face &face, const QString &text) override;
    QString text() const override;
    void setText(const QString &text) override;

private:
    Canvas3 &canvas_;
    StaticText2 &label_;
};
