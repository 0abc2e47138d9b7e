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
    return MovieOffsetField()->text();
}

double Main::movieDuration() const
{
    return MoviePlayer1() && MoviePlayer1()->hasMovie() ? MoviePlayer1()->Duration() : 0;
}

QSize Main::movieNaturalSize() const
{
    return MoviePlayer1() && MoviePlayer1()->hasMovie() ? MoviePlayer1()->naturalSize() : QSize(0, 0);
}
