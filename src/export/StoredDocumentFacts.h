#pragma once

#include "document/ExportDocumentFacts.h"
#include "platform/FileRef.h"
#include "titles/TitleSequence.h"

#include <memory>

// The facts of a document held as values: a document without a window (a
// job, a test), and the snapshot of a document window that an export run
// works on, so that the run never reaches into the window. Each field
// starts at its empty value; the style starts as a new default style.
class StoredDocumentFacts : public ExportDocumentFacts {
public:
    StoredDocumentFacts();

    // A copy of every fact of document; the style is a new copy too.
    static std::shared_ptr<StoredDocumentFacts> copyOf(const ExportDocumentFacts &document);

    // The titles an export writes: the source's, or those of the text.
    TitleSequence titles() const;

    std::shared_ptr<Subtitle> style;
    FileRef file;
    QString title;
    QString titlelist;
    // The titles as a source of their own; when set, titlelist is not read.
    std::shared_ptr<const TitleSource> titlesource;
    TitleListOperations::TitleFiles titlefiles;
    QString folderpath;
    QString exportformat;
    QString pagesetup;
    QRect geometry;
    QString moviefilename;
    QString movieoffset;
    double movieduration = 0;
    QSize moviesize{0, 0};

    std::shared_ptr<Subtitle> documentStyle() const override { return style; }
    FileRef documentFile() const override { return file; }
    QString documentTitle() const override { return title; }
    QString titleListText() const override;
    std::shared_ptr<const TitleSource> titleSource() const override { return titlesource; }
    TitleListOperations::TitleFiles titleFiles() const override { return titlefiles; }
    QString folderPath() const override { return folderpath; }
    QString exportFormat() const override { return exportformat; }
    QString pageSetup() const override { return pagesetup; }
    QRect windowGeometry() const override { return geometry; }
    QString movieFileName() const override { return moviefilename; }
    QString movieOffsetText() const override { return movieoffset; }
    double movieDuration() const override { return movieduration; }
    QSize movieNaturalSize() const override { return moviesize; }
};
