#pragma once

#include "document/ExportDocumentFacts.h"

class Main;

// The document window as the exporters see it: its style, file, title list,
// export settings, geometry and movie, read live while the window is open.
class MainExportFacts final : public ExportDocumentFacts {
public:
    explicit MainExportFacts(const Main &window) : window_(window) {}

    std::shared_ptr<Subtitle> documentStyle() const override;
    FileRef documentFile() const override;
    QString documentTitle() const override;
    QString titleListText() const override;
    TitleListOperations::TitleFiles titleFiles() const override;
    QString folderPath() const override;
    QString exportFormat() const override;
    QString pageSetup() const override;
    QRect windowGeometry() const override;
    // A missing or empty movie player is no movie.
    QString movieFileName() const override;
    QString movieOffsetText() const override;
    double movieDuration() const override;
    QSize movieNaturalSize() const override;

private:
    const Main &window_;
};
