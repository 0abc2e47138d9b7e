#pragma once

#include <QString>

// The label under the preview that describes the title.
class TitlePreviewLabel {
public:
    virtual ~TitlePreviewLabel() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
};
