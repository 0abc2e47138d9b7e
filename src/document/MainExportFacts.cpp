/*
 * Answers the exporters' questions about an open document by asking the Main window, its title
 * list and its movie section afresh on each call. Nothing is kept here, so answers taken at
 * different moments may differ, and the object holds only a reference, so the window must outlive
 * it.
 */
#include "document/MainExportFacts.h"

#include "document/Main.h"
#include "document/MovieSection.h"
#include "movie/BetterMoviePlayer.h"
#include "titles/EditTitle.h"

#include <QLineEdit>

std::shared_ptr<Subtitle> MainExportFacts::documentStyle() const
{
    return window_.style;
}

FileRef MainExportFacts::documentFile() const
{
    return window_.document;
}

QString MainExportFacts::documentTitle() const
{
    return window_.windowTitle();
}

QString MainExportFacts::titleListText() const
{
    return window_.Titlelist()->textControl().text();
}

TitleListOperations::TitleFiles MainExportFacts::titleFiles() const
{
    const EditTitle &titlelist = *window_.Titlelist();
    return {titlelist.prefix, titlelist.Suffix(), titlelist.exportfolder};
}

QString MainExportFacts::folderPath() const
{
    return window_.folderpath;
}

QString MainExportFacts::exportFormat() const
{
    return window_.exportformat;
}

QString MainExportFacts::pageSetup() const
{
    return window_.PageSetup;
}

QRect MainExportFacts::windowGeometry() const
{
    return window_.geometry();
}

QString MainExportFacts::movieFileName() const
{
    return window_.moviefilename;
}

QString MainExportFacts::movieOffsetText() const
{
    return window_.movieSection().MovieOffsetField()->text();
}

double MainExportFacts::movieDuration() const
{
    // The player pointer may be null, so it is tested before hasMovie is called on it; in either
    // case the duration is 0, and movieNaturalSize gives a 0 by 0 size in the same way.
    const BetterMoviePlayer *player = window_.movieSection().MoviePlayer1();
    return player && player->hasMovie() ? player->Duration() : 0;
}

QSize MainExportFacts::movieNaturalSize() const
{
    const BetterMoviePlayer *player = window_.movieSection().MoviePlayer1();
    return player && player->hasMovie() ? player->naturalSize() : QSize(0, 0);
}
