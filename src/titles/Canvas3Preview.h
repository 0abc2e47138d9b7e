#pragma once

#include "titles/TitlePreviewCanvas.h"

class Canvas3;

// The document window's preview canvas as the editor's preview: the face
// goes into the canvas's properties, then the canvas wraps and draws the text.
class Canvas3Preview : public TitlePreviewCanvas {
public:
    explicit Canvas3Preview(Canvas3 &canvas);

    void showTitle(const Face &face, const QString &text) override;

private:
    Canvas3 &canvas_;
};
