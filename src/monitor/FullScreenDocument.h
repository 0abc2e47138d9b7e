#pragma once

#include "timecode/TimeCode.h"

#include <QString>

#include <memory>
#include <optional>

class QWidget;
class Subtitle;

// What the full-screen player needs of a document window: its style, its
// editor's lookups by timecode, and the redirection of the editor's preview.
class FullScreenDocument {
public:
    struct NextTitle {
        QString cleanText; // `OneTitle.TextClean()`
        QString inPoint;   // `OneTitle.GetInPoint()`
    };

    virtual ~FullScreenDocument() = default;

    virtual std::shared_ptr<Subtitle> documentStyle() const = 0;

    // The document preview canvas's aspect ratio and wrap method.
    virtual double previewAspectRatio() const = 0;
    virtual int previewWrapMethod() const = 0;
    // Points the editor's preview (`staticn`) at a canvas drawn inside area,
    // wrapping at the given aspect ratio, wrap method and text size; null:
    // back at the document window's own preview.
    virtual void redirectPreview(QWidget *area, double aspectratio, int wrapmethod,
                                 int textsize) = 0;

    // Whether the movie player is visible, and its position label's text.
    virtual bool moviePlayerVisible() const = 0;
    virtual QString moviePositionText() const = 0;
    // The in point of the editor's current title (`acttitle.GetInPoint()`).
    virtual QString currentTitleInPoint() const = 0;
    // The in point of title 1 (`GetTitle(1).GetInPoint()`).
    virtual QString firstTitleInPoint() const = 0;

    // `previewfromtimecode`: shows the title on screen at tc.
    virtual void previewFromTimecode(const TimeCode &tc) = 0;
    // `GetNextTitleFromTimecode`: none when tc lies outside the title map.
    virtual std::optional<NextTitle> nextTitleFromTimecode(const TimeCode &tc) = 0;
    // `GetPreviousCutFromTimecode` and `GetNextCutFromTimeCode` on tc.
    virtual void previousCutFromTimecode(TimeCode &tc) = 0;
    virtual void nextCutFromTimecode(TimeCode &tc) = 0;
};
