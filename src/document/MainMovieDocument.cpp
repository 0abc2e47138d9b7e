/*
 * Gives the movie section access to the window without exposing the window itself. Reads and
 * writes go straight to the window's members, so both sides share one state and nothing has to be
 * synchronised.
 */
#include "document/MainMovieDocument.h"

#include "controls/StaticText2.h"
#include "document/Main.h"

Subtitle &MainMovieDocument::movieStyle()
{
    // The window must have a style by now, as the pointer is dereferenced unchecked.
    return *window_.style;
}

EditTitle &MainMovieDocument::movieTitleList()
{
    return *window_.Titlelist();
}

FileRef MainMovieDocument::documentFile() const
{
    return window_.document;
}

QString MainMovieDocument::moviePath() const
{
    return window_.moviepath;
}

void MainMovieDocument::movieAttached(const QString &path, const QString &fileName)
{
    window_.moviepath = path;
    window_.moviefilename = fileName;
    // An empty path leaves the bare caption; otherwise a space and the path follow it.
    window_.MovieLabel()->settext(path.isEmpty() ? window_.pmovie : window_.pmovie + QLatin1Char(' ') + path);
}

bool MainMovieDocument::movieHasKeyboard() const
{
    return window_.moviefocus;
}

void MainMovieDocument::setMovieHasKeyboard(bool movie)
{
    window_.moviefocus = movie;
}

bool MainMovieDocument::titleListHasKeyboard() const
{
    return window_.titlelisthasfocus;
}

void MainMovieDocument::setTitleListHasKeyboard(bool titleList)
{
    window_.titlelisthasfocus = titleList;
}

void MainMovieDocument::markChanged()
{
    window_.HasChanged(true);
}

void MainMovieDocument::formatChanged()
{
    window_.setformat();
}

void MainMovieDocument::layoutChanged()
{
    window_.setlayoutKeepingTitleList();
}
