// The timeline and waveform strips under the movie: their titles, their
// pictures, and clicks that move the movie.
#include "document/Main.h"

#include "movie/BetterMoviePlayer.h"
#include "movie/MovieTime.h"
#include "movie/Timeline.h"
#include "movie/WaveformCanvas.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "titles/EditTitle.h"

// The map's size comes from the timeline first, since FillMap needs that count. The waveforms are
// renewed after the map.
void Main::Titlelist_BuildTitleMapEvent()
{
    const qint32 count = timeline1_->InitMapSize();
    // The movie's length in frames at the rate's nominal number (29.97 for "29.97 DF").
    const qint32 frames = Numbers::toInt32(moviePlayer1_->Duration() * Text::leadingNumber(style->framerate));
    // The frame count is duration times rate: a 10 second movie at "25" gives 250 frames.
    timeline1_->FillMap(count, frames, movieTime().offsetFrames(), titlelist_->titlemap);
    timeline1_->BuildWaveform();
    moviePlayer1_->SetWaveform();
}

void Main::BuildTitleMapEvent()
{
    Titlelist_BuildTitleMapEvent();
}

void Main::Timeline1_MouseDownEvent()
{
    // Without a movie the keyboard stays where it is.
    if (moviePlayer1_->hasMovie())
        SetMovieFocus(true);
}

void Main::Timeline1_PositionEvent(double seconds)
{
    if (moviePlayer1_->hasMovie())
        moviePlayer1_->SetPosition(seconds);
}

// The picture is stored with the player's position and sample rate at the moment it arrives.
void Main::MoviePlayer1_WaveFormEvent(const Picture &picture)
{
    waveCanvas_->SetPicture(picture, moviePlayer1_->Position(), moviePlayer1_->samplespersecond);
}

void Main::WaveCanvas_GetWaveformEvent()
{
    if (moviePlayer1_->hasMovie())
        moviePlayer1_->SetWaveform();
}

double Main::WaveCanvas_GetLastPosition()
{
    return moviePlayer1_->Position();
}

void Main::WaveCanvas_PositionEvent(double seconds)
{
    if (moviePlayer1_->hasMovie())
        moviePlayer1_->SetPosition(seconds);
}

void Main::WaveCanvas_Mousedownevent()
{
    if (moviePlayer1_->hasMovie())
        SetMovieFocus(true);
}

bool Main::_SpottingIncreaseWavefom_Action()
{
    // Doubles the volume factor, so one Reduce exactly takes back one Increase. SetWaveform has to
    // follow for the new factor to reach the picture.
    moviePlayer1_->wavevolume *= 2;
    moviePlayer1_->SetWaveform();
    return true;
}

bool Main::_SpottingReduceWaveform_Action()
{
    moviePlayer1_->wavevolume /= 2;
    moviePlayer1_->SetWaveform();
    return true;
}
