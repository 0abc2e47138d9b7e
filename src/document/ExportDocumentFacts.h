#pragma once

#include "titles/TitleListOperations.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class FileRef;
class Subtitle;
class TitleSource;

// What the exporters read of a document: the narrow view of the document
// window (`Main`) that an export run sees as `TitleExporterQV::documentfacts`.
// The document window answers it through MainExportFacts; StoredDocumentFacts holds the same
// facts as values for a document without a window (jobs, tests) and as the
// snapshot an export run works on.
//
// Without a document window an exporter has no facts object at all; the
// base operations then answer each fact's empty value, given below.
class ExportDocumentFacts {
public:
    virtual ~ExportDocumentFacts() = default;

    // The document's style (`Main.style`); never null. Exporters get a copy.
    virtual std::shared_ptr<Subtitle> documentStyle() const = 0;
    // The document's file (`Main.document`); null for a document never saved.
    virtual FileRef documentFile() const = 0;
    // The window's title, the document's name as shown ("Film.crn").
    virtual QString documentTitle() const = 0;

    // The title-list text, CR line ends, exactly as the editor holds it.
    virtual QString titleListText() const = 0;
    // The titles themselves, where the document holds them as a source of
    // their own rather than as text (a job's import); null: the titles are
    // those of titleListText().
    virtual std::shared_ptr<const TitleSource> titleSource() const { return nullptr; }
    // What every title of the list carries for its picture name: the
    // document's prefix, the picture extension of its export format and the
    // editor's export folder (`EditTitle.GetAllTitles`).
    virtual TitleListOperations::TitleFiles titleFiles() const = 0;

    // The export folder's absolute path (`Main.folderpath`); "" for none.
    virtual QString folderPath() const = 0;
    // The picture export format name (`Main.exportformat`); "" for none.
    virtual QString exportFormat() const = 0;
    // The printer page setup text (`Main.PageSetup`); "" for none.
    virtual QString pageSetup() const = 0;
    // The window's left, top, width and height (`Main.Left` ... `Main.Height`).
    virtual QRect windowGeometry() const = 0;

    // The attached movie's file name without folder (`Main.moviefilename`);
    // "" when none is attached.
    virtual QString movieFileName() const = 0;
    // The text of the movie offset field (`Main.MovieOffsetField`): the title
    // timecode at which the movie starts.
    virtual QString movieOffsetText() const = 0;
    // The loaded movie's length in seconds; 0 when no movie is loaded.
    virtual double movieDuration() const = 0;
    // The loaded movie's natural frame size; 0 x 0 when no movie is loaded.
    virtual QSize movieNaturalSize() const = 0;
};
