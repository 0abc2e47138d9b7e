// The movie section's panel (frame rate, movie offset, sync option, the
// movie canvas) and the timeline and waveform strips under the movie: their
// titles, their pictures, and clicks that move the movie.
#include "document/MovieSection.h"

#include "controls/PopUpMenu2.h"
#include "controls/StaticText2.h"
#include "document/MovieSectionDocument.h"
#include "movie/BetterMoviePlayer.h"
#include "movie/MovieTime.h"
#include "movie/Timeline.h"
#include "movie/WaveformCanvas.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "timecode/TimeCode.h"
#include "titles/EditTitle.h"

qint32 MovieSection::MoviePlayer1_GetOffsetFrames()
{
    return movieTime().offsetFrames();
}

void MovieSection::MovieOffsetField_GotFocus()
{
    SetMovieFocus(false);
}

bool MovieSection::MovieOffsetField_KeyDown(const QString &key)
{
    if (key != QString(QChar(27)))
        return false;
    SetMovieFocus(true);
    return true;
}

void MovieSection::MovieOffsetField_TextChange()
{
    document_->markChanged();
    // Forced: the editor announces a rebuilt map only when its titles moved,
    // and the timeline must take the new offset even when they did not.
    document_->movieTitleList().BuildTitleMap(true);
}

void MovieSection::MovieSyncOption_Action()
{
    refreshMovieSoon();
    if (document_->titleListHasKeyboard())
        SetMoviePosition(document_->movieTitleList().GetSelectedTC());
}

void MovieSection::FrameRateMenu_Open()
{
    frameRateMenu_->Init(TimeCode::rateNames());
}

void MovieSection::FrameRateMenu_Change()
{
    Subtitle &style = document_->movieStyle();
    const bool rateChanged = style.framerate != frameRateMenu_->currentText();
    style.framerate = frameRateMenu_->currentText();
    moviePlayer1_->framerate = style.GetTimeCode().GetSpeed();
    document_->markChanged();
    document_->formatChanged();
    if (!rateChanged)
        return;
    // The titles' timecode texts stay; their frames are read at the new rate.
    document_->movieTitleList().BuildTitleMap(true);
    setmovieinterestingpoints();
    // The position counts at the new rate now, not once the movie moves.
    const MovieTime time = movieTime();
    moviePositionLabel_->setText(moviePlayer1_->hasMovie() ? time.toDocument(moviePlayer1_->Position()).GetText()
                                                           : time.zero().GetText());
    refreshMovieSoon();
}

void MovieSection::MovieCanvas_GotFocus()
{
    if (!document_->movieHasKeyboard())
        SetMovieFocus(true);
}

bool MovieSection::MovieCanvas_MouseDown(int, int)
{
    if (moviePlayer1_->hasMovie())
        SetMovieFocus(true);
    return true;
}

void MovieSection::MovieCanvas_MouseUp(int, int)
{
    if (!moviePlayer1_->hasMovie())
        Fileimportmoviecommand();
}

bool MovieSection::MovieGroup_MouseDown(int, int)
{
    return false;
}

// --- The strips -----------------------------------------------------------------

void MovieSection::Titlelist_BuildTitleMapEvent()
{
    const qint32 count = timeline1_->InitMapSize();
    // The movie's length in frames at the rate's nominal number (29.97 for "29.97 DF").
    const double rate = Text::leadingNumber(document_->movieStyle().framerate);
    const qint32 frames = Numbers::toInt32(moviePlayer1_->Duration() * rate);
    timeline1_->FillMap(count, frames, movieTime().offsetFrames(), document_->movieTitleList().titlemap);
    timeline1_->BuildWaveform();
    // Shown now: the movie timer may not tick again until the movie moves.
    timeline1_->Redraw();
    moviePlayer1_->SetWaveform();
}

void MovieSection::Timeline1_MouseDownEvent()
{
    if (moviePlayer1_->hasMovie())
        SetMovieFocus(true);
}

void MovieSection::Timeline1_PositionEvent(double seconds)
{
    if (moviePlayer1_->hasMovie())
        moviePlayer1_->SetPosition(seconds);
}

void MovieSection::MoviePlayer1_WaveFormEvent(const Picture &picture)
{
    waveCanvas_->SetPicture(picture, moviePlayer1_->Position(), moviePlayer1_->samplespersecond);
}

void MovieSection::WaveCanvas_GetWaveformEvent()
{
    if (moviePlayer1_->hasMovie())
        moviePlayer1_->SetWaveform();
}

double MovieSection::WaveCanvas_GetLastPosition()
{
    return moviePlayer1_->Position();
}

void MovieSection::WaveCanvas_PositionEvent(double seconds)
{
    if (moviePlayer1_->hasMovie())
        moviePlayer1_->SetPosition(seconds);
}

void MovieSection::WaveCanvas_Mousedownevent()
{
    if (moviePlayer1_->hasMovie())
        SetMovieFocus(true);
}

bool MovieSection::_SpottingIncreaseWavefom_Action()
{
    moviePlayer1_->wavevolume *= 2;
    moviePlayer1_->SetWaveform();
    return true;
}

bool MovieSection::_SpottingReduceWaveform_Action()
{
    moviePlayer1_->wavevolume /= 2;
    moviePlayer1_->SetWaveform();
    return true;
}
