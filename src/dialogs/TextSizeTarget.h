#pragma once

#include <QtGlobal>

// A window that shows titles at the text sizes the settings window sets
// (the document window): a changed size reaches every open one.
class TextSizeTarget {
public:
    virtual ~TextSizeTarget() = default;

    virtual void setEditorTextSize(qint32 size) = 0;
    // A preview already at the size is left as it is.
    virtual void setPreviewTextSize(qint32 size) = 0;
};
