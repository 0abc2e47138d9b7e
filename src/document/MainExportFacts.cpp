// What the exporters read of the document window: its facts as
// ExportDocumentFacts, which an export run copies before it starts.
#include "document/Main.h"

#include "movie/BetterMoviePlayer.h"
#include "titles/EditTitle.h"

#include <QLineEdit>

FileRef Main::documentFile() const
{
    return document;
}

QString Main::documentTitle() const
{
    return windowTitle();
}

QString Main::titleListText() const
{
    return titlelist_->textControl().text();
}

TitleListOperations::TitleFiles Main::titleFiles() const
{
    return {titlelist_->prefix, titlelist_->Suffix(), titlelist_->exportfolder};
}

QString Main::folderPath() const
{
    return folderpath;
}

QString Main::pageSetup() const
{
    return PageSetup;
}

QRect Main::windowGeometry() const
{
    return geometry();
}

QString Main::movieFileName() const
{
    return moviefilename;
}

QString Main::movieOffsetText() const
{
    return movieOffsetField_->text();
}

double Main::movieDuration() const
{
    return moviePlayer1_ && moviePlayer1_->hasMovie() ? moviePlayer1_->Duration() : 0;
}

QSize Main::movieNaturalSize() const
{
    return moviePlayer1_ && moviePlayer1_->hasMovie() ? moviePlayer1_->naturalSize() : QSize(0, 0);
}
