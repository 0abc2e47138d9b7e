/*
 * Takes a snapshot of a document through its ExportDocumentFacts getters, then gives its titles
 * from one of two forms: the shared source when there is one, else the list text.
 */
#include "export/StoredDocumentFacts.h"

#include "style/Subtitle.h"
#include "titles/TitleSource.h"

StoredDocumentFacts::StoredDocumentFacts() : style(std::make_shared<Subtitle>()) {}

std::shared_ptr<StoredDocumentFacts> StoredDocumentFacts::copyOf(const ExportDocumentFacts &document)
{
    auto copy = std::make_shared<StoredDocumentFacts>();
    // The document's style must not be null here; cloning into the object the constructor made
    // keeps the two styles separate.
    copy->style->clone(*document.documentStyle());
    copy->file = document.documentFile();
    copy->title = document.documentTitle();
    // Titles held as a source are shared, not written out as text.
    copy->titlesource = document.titleSource();
    // With a source, titlelist stays empty in the copy, so callers go through titleListText() or
    // titles().
    if (!copy->titlesource)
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

QString StoredDocumentFacts::titleListText() const
{
    return titlesource ? titlesource->text() : titlelist;
}

TitleSequence StoredDocumentFacts::titles() const
{
    // Chooses by the same test as titleListText(), so both answer from the same form.
    return titlesource ? TitleSequence(titlesource, style, titlefiles)
                       : TitleSequence::ofText(titlelist, style, titlefiles);
}
