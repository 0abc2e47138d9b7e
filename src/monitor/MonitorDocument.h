#pragma once

#include <QImage>
#include <QString>

#include <memory>

class Subtitle;

// What the monitor needs of a document window: its style and export format,
// its editor's current title (after a preview refresh) and its movie frame.
class MonitorDocument {
public:
    virtual ~MonitorDocument() = default;

    // The document's style (`Main.style`).
    virtual std::shared_ptr<Subtitle> documentStyle() const = 0;
    // The document's picture export format (`Main.exportformat`).
    virtual QString exportFormat() const = 0;
    // Refreshes the editor's preview from its selection (`EditTitle.preview()`);
    // false when the document has no editor or no preview canvas.
    virtual bool refreshPreview() = 0;
    // The effective style of the editor's current title (`acttitle.style()`);
    // null when there is no current title.
    virtual std::shared_ptr<Subtitle> currentTitleStyle() const = 0;
    // The preview canvas's two wrapped lines joined by the line end.
    virtual QString previewText() const = 0;
    // The movie frame at the player's current position; null for none.
    virtual QImage currentMoviePicture() const = 0;
};
