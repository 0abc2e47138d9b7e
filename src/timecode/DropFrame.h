#pragma once

#include <QtGlobal>

// Drop-frame counting at 29.97 (nominal 30) and 59.94 (nominal 60): the
// first 2 (or 4) labels of second 00 are skipped in every minute whose number
// is not divisible by ten, so ten minutes of labels hold 17982 (35964) real
// frames. A label count is the number of labels from 00:00:00:00 as if none
// were skipped.
namespace DropFrame {

// Labels skipped at the start of a dropped minute: 2 at nominal 30, 4 at 60,
// 0 at any other nominal rate.
qint32 droppedLabels(qint32 nominal);

// Label count -> real frame count. A skipped label gives a frame near the end
// of the minute before. `nominal` is 30 or 60.
qint64 labelsToFrames(qint64 labels, qint32 nominal);

// Real frame count -> label count; the exact inverse of labelsToFrames on
// every frame. `nominal` is 30 or 60.
qint64 framesToLabels(qint64 frames, qint32 nominal);

} // namespace DropFrame
