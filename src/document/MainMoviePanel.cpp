// The movie panel: frame rate, movie offset, sync option, the movie canvas
// and the small click areas beside the movie and the title list.
#include "document/Main.h"

#include "controls/PopUpMenu2.h"
#include "movie/BetterMoviePlayer.h"
#include "movie/MovieTime.h"
#include "style/Subtitle.h"
#include "timecode/TimeCode.h"
#include "titles/EditTitle.h"

qint32 Main::MoviePlayer1_GetOffsetFrames()
{
    return movieTime().offsetFrames();
}

void Main::MovieOffsetField_GotFocus()
{
    SetMovieFocus(false);
}

bool Main::MovieOffsetField_KeyDown(const QString &key)
{
    if (key != QString(QChar(27)))
        return false;
    SetMovieFocus(true);
    return true;
}

void Main::MovieOffsetField_TextChange()
{
    HasChanged(true);
    // Forced: the editor announces a rebuilt map only when its titles moved,
    // and the timeline must take the new offset even when they did not.
    titlelist_->BuildTitleMap(true);
}

void Main::MovieSyncOption_Action()
{
    refreshMovieSoon();
    if (titlelisthasfocus)
        SetMoviePosition(titlelist_->GetSelectedTC());
}

void Main::FrameRateMenu_Open()
{
    frameRateMenu_->Init(TimeCode::rateNames());
}

void Main::FrameRateMenu_Change()
{
    style->framerate = frameRateMenu_->currentText();
    moviePlayer1_->framerate = style->GetTimeCode().GetSpeed();
    HasChanged(true);
    setformat();
}

void Main::MovieCanvas_GotFocus()
{
    if (!moviefocus)
        SetMovieFocus(true);
}

bool Main::MovieCanvas_MouseDown(int, int)
{
    if (moviePlayer1_->hasMovie())
        SetMovieFocus(true);
    return true;
}

void Main::MovieCanvas_MouseUp(int, int)
{
    if (!moviePlayer1_->hasMovie())
        Fileimportmoviecommand();
}

bool Main::MovieGroup_MouseDown(int, int)
{
    return false;
}

bool Main::Titlelistselector_MouseDown(int, int)
{
    titlelist_->setFocus(Qt::MouseFocusReason);
    return false;
}
