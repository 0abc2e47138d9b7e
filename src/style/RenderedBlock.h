#pragma once

#include <QString>
#include <QtGlobal>

// What one render found, handed back to its caller: the frame rows of the
// title's block and how the render failed, if it did. The style is left as
// it was given, so one style may serve several renders at once.
class RenderedBlock {
public:
    qint32 top = 0;       // first frame row of the title block
    qint32 bottom = 0;    // last frame row of the title block
    bool failed = false;  // some failure was reported
    bool brokeOff = false; // a nil-object failure stopped the render
    // Off the GUI thread, the first failure message the render would have
    // shown (the GUI thread shows them at once); empty otherwise.
    QString message;

    // Reports a failure: shown through Interaction on the GUI thread, kept
    // in message (the first one) on any other thread.
    void fail(const QString &text);
};
