#pragma once

#include "monitor/FullScreenDocument.h"
#include "monitor/MonitorDocument.h"

#include <QPointer>

class Canvas3;
class Canvas3Preview;
class Main;
class TitlePreviewCanvas;

// The document window as the monitor and the full-screen player see it: its
// style and export format, its editor's titles by timecode, its preview and
// its movie. It keeps the canvas the player shows the preview in while the
// editor previews there; a missing or hidden movie player is no movie.
class MainMonitorDocument final : public MonitorDocument, public FullScreenDocument {
public:
    explicit MainMonitorDocument(Main &window);
    ~MainMonitorDocument() override;

    std::shared_ptr<Subtitle> documentStyle() const override;

    // MonitorDocument
    QString exportFormat() const override;
    bool refreshPreview() override;
    std::shared_ptr<Subtitle> currentTitleStyle() const override;
    QString previewText() const override;
    QImage currentMoviePicture() const override;

    // FullScreenDocument
    double previewAspectRatio() const override;
    int previewWrapMethod() const override;
    void redirectPreview(QWidget *area, double aspectratio, int wrapmethod, int textsize) override;
    bool moviePlayerVisible() const override;
    QString moviePositionText() const override;
    QString currentTitleInPoint() const override;
    QString firstTitleInPoint() const override;
    void previewFromTimecode(const TimeCode &tc) override;
    std::optional<NextTitle> nextTitleFromTimecode(const TimeCode &tc) override;
    void previousCutFromTimecode(TimeCode &tc) override;
    void nextCutFromTimecode(TimeCode &tc) override;

    // The editor previews into the window's own canvas again.
    void restoreOwnPreview();

private:
    Main &window_;
    // The editor's preview before it was redirected; null while it is not.
    TitlePreviewCanvas *ownPreview_ = nullptr;
    QPointer<Canvas3> fullScreenCanvas_; // a child of the player's preview area
    std::unique_ptr<Canvas3Preview> fullScreenPreview_;
};
