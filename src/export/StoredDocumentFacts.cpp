#include "export/StoredDocumentFacts.h"

#include "style/Subtitle.h"

StoredDocumentFacts::StoredDocumentFacts() : style(std::make_shared<Subtitle>()) {}

std::shared_ptr<StoredDocumentFacts> StoredDocumentFacts::copyOf(const ExportDocumentFacts &document)
{
    auto copy = std::make_shared<StoredDocumentFacts>();
    copy->style->clone(*document.documentStyle());
    copy->file = document.documentFile();
    copy->title = document.documentTitle();
    copy->titlelist = document.titleListText();
    copy->titlefiles = document.titleFiles();
    copy->folderpath = document.folderPath();
    copy->exportformat = document.exportFormat();
    copy->pagesetup = document.pageSetup();
    copy->geometry = document.windowGeometry();
    copy->moviefilename = document.movieFileName();
    copy->movieoffset = document.movieOffsetText();
    copy->movieduration = document.movieDuration();
    copy->moviesize = document.movieNaturalSize();
    return copy;
}
