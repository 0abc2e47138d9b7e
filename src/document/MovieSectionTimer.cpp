// The movie section's timer: the movie labels, the strips and the
// title list follow the movie, and the movie follows the title list.
#include "document/MovieSection.h"

#include "controls/StaticText2.h"
#include "document/MovieSectionDocument.h"
#include "movie/BetterMoviePlayer.h"
#include "movie/MarksDisplay.h"
#include "movie/MovieTick.h"
#include "movie/MovieTime.h"
#include "movie/Timeline.h"
#include "movie/WaveformCanvas.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "style/Subtitle.h"
#include "titles/EditTitle.h"
#include "titles/OneTitle.h"

#include <QToolButton>

namespace {

// The editor's lines end in a bare carriage return, so line counts are counts of fields between
// these.
const QString kCR = QStringLiteral("\r");

bool isEscape(const QString &key)
{
    return key == QString(QChar(27));
}

} // namespace

// Asks for one tick, but only from a timer that is off. A repeating timer set by MoviePlayer1_Play
// must not be cut down to a single tick while the movie plays.
void MovieSection::refreshMovieSoon()
{
    if (movieTimer_->mode() == Timer::ModeOff)
        movieTimer_->setMode(Timer::ModeSingle);
}

void MovieSection::MovieTimer_Action()
{
    // With the section's header unchecked the tick does nothing, not even the status label.
    if (!headers_.open->isChecked())
        return;
    BetterMoviePlayer &player = *moviePlayer1_;
    movieStatusLabel_->settext(player.Status());
    const MovieTime time = movieTime();
    if (!player.hasMovie()) {
        // Without a movie the label shows the zero timecode, and marks, strips and title list are
        // left as they are.
        moviePositionLabel_->setText(time.zero().GetText());
        return;
    }
    if (player.keydelay > 0)
        --player.keydelay;
    MovieTick::Input input;
    input.inpoint = player.inpoint;
    input.outpoint = player.outpoint;
    // The list follows the movie only while it lacks the keyboard. With the keyboard it leads
    // through Titlelist_CurrentTC, so the two sides do not push each other at once.
    input.mayFollow = playerShown() && syncTicked() && !document_->titleListHasKeyboard();
    const MovieTick::Result tick = MovieTick::run(player.engine(), time, input, lastposition);
    moviePositionLabel_->setText(tick.position.GetText());
    if (tick.follow) {
        EditTitle &list = document_->movieTitleList();
        list.previewfromtimecode(tick.position);
        list.ShowSelectedTitle();
    }
    // The marks are shown anew on each tick with a movie, so a mark set in the player reaches the
    // labels and the duration here.
    SetMarks(tick.markIn, tick.markOut);
    timeline1_->duration = player.Duration();
    timeline1_->position = player.Position();
    timeline1_->Redraw();
    waveCanvas_->SetPosition(player.Position());
    moviePlayer1_->window()->update();
}

bool MovieSection::Titlelist_Keydown(const QString &key)
{
    if (!isEscape(key))
        return false;
    SetMovieFocus(true);
    return true;
}

// Force lets a caller move the movie even though the title list does not have the keyboard.
// SetMoviePosition still refuses when the player is hidden or sync is off.
void MovieSection::Titlelist_CurrentTC(const TimeCode &timecode, bool force)
{
    if (document_->titleListHasKeyboard() || force)
        SetMoviePosition(timecode);
}

void MovieSection::Titlelist_LostFocus()
{
    document_->setTitleListHasKeyboard(false);
    underline(headers_.titleList, false);
}

void MovieSection::Titlelist_GotFocus()
{
    // The movie gives up its focus before the list's flag is set, so the two sides are not both
    // marked as having the keyboard.
    SetMovieFocus(false);
    document_->setTitleListHasKeyboard(true);
    const TimeCode position = movieTime().toDocument(moviePlayer1_->Position());
    moviePositionLabel_->setText(position.GetText());
    // The flag is read and cleared in one go: a search result keeps its selection for a single
    // focus change, and the next one selects by movie position again.
    const bool found = std::exchange(keepFoundText_, false);
    if (playerShown() && syncTicked() && !found) {
        // The title at the movie position, with the empty line above its
        // block at the top of the editor.
        EditTitle &list = document_->movieTitleList();
        list.previewfromtimecode(position);
        list.SelectFromTimecode(position);
        // Between two titles the movie shows none, but the caret went to the
        // next: the heading and the canvas show the title it edits.
        if (list.titleAt(position) == 0)
            list.preview();
        const qint32 n = list.getfirstselectedtitle();
        int above = 0;
        if (n >= 1 && n <= list.titlecount()) {
            const std::shared_ptr<OneTitle> title = list.GetTitle(n);
            // Source fields minus text fields gives the lines that stand above the text, plus 2
            // for the rest of the way up. A source of 3 fields with a text of 2 gives 3.
            above = Text::countFields(title->source, kCR) - Text::countFields(title->GetText(), kCR) + 2;
        }
        TitleTextControl &control = list.textControl();
        const int lines = Text::countFields(Text::left(control.text(), control.selStart()), kCR);
        // With 10 fields up to the selection and 3 above, the top line becomes 7. Near the start
        // of the text the difference may fall below zero, so it is held at 0.
        control.setTopLine(std::max(0, lines - above));
    }
    underline(headers_.titleList, true);
}

void MovieSection::Titlelist_FoundText()
{
    moveToSelectedTitle();
    // Titlelist_GotFocus uses this up; without it, returning to the editor would replace the found
    // text's selection with the title at the movie position.
    keepFoundText_ = true;
}

void MovieSection::moveToSelectedTitle()
{
    EditTitle &list = document_->movieTitleList();
    // An untimed title has no place in the movie to go to.
    if (!list.GetTitle(list.getfirstselectedtitle())->GetInPoint().isEmpty())
        SetMoviePosition(list.GetSelectedTC());
}

void MovieSection::Titlelist_CaretTitleLeads()
{
    // The last test also acts: Titlelist_FollowMovie moves the list to the movie and returns true
    // when the movie leads. Only when it declines does the title at the caret take over below.
    if (!playerShown() || !syncTicked() || Titlelist_FollowMovie())
        return;
    EditTitle &list = document_->movieTitleList();
    list.preview();
    list.ShowSelectedTitle();
    moveToSelectedTitle();
}

// Returns true only when the list was really moved to the movie's position, which
// Titlelist_CaretTitleLeads relies on.
bool MovieSection::Titlelist_FollowMovie()
{
    if (!moviePlayer1_->hasMovie() || !playerShown() || !syncTicked() || document_->titleListHasKeyboard())
        return false;
    EditTitle &list = document_->movieTitleList();
    list.previewfromtimecode(movieTime().toDocument(moviePlayer1_->Position()));
    list.ShowSelectedTitle();
    return true;
}

void MovieSection::Titlelist_TextChangeEvent()
{
    if (playerShown() && syncTicked())
        refreshMovieSoon();
}

TimeCode MovieSection::Titlelist_GetCurrentTC()
{
    return movieTime().toDocument(moviePlayer1_->Position());
}

bool MovieSection::Titlelist_SyncEnabled()
{
    return syncTicked();
}

void MovieSection::MoviePlayer1_Play()
{
    // Repeats so that labels and strips keep up during play; SetMoviePosition puts the timer back
    // to a single tick.
    movieTimer_->setMode(Timer::ModeMultiple);
}

void MovieSection::MoviePlayer1_PositionChangedEvent()
{
    refreshMovieSoon();
}

void MovieSection::MoviePlayer1_MarkInEvent(double seconds)
{
    // Seconds here are movie time; the document's offset is not applied to the strip.
    waveCanvas_->SetIn(seconds);
}

void MovieSection::MoviePlayer1_MarkOutEvent(double seconds)
{
    waveCanvas_->SetOut(seconds);
}

void MovieSection::EventReceiver1_DoEventsEvent()
{
    // A repaint draws at once, whereas update would wait for the event loop to come round.
    moviePlayer1_->window()->repaint();
}

// Stops play, then aims 0.01 s past the frame's start so rounding cannot land on the frame before.
// At 25 frames a second a frame lasts 0.04 s, so a target of 2.00 s becomes 2.01 s, still in the
// same frame.
void MovieSection::SetMoviePosition(const TimeCode &timecode)
{
    if (!playerShown() || !syncTicked())
        return;
    BetterMoviePlayer &player = *moviePlayer1_;
    player.Stop();
    // Just inside the target frame.
    player.SetPosition(movieTime().toMovie(timecode) + 0.01);
    player.update();
    player.window()->update();
    // Set without asking for the present mode, unlike refreshMovieSoon: the player has just been
    // stopped, so a repeating timer is no longer wanted.
    movieTimer_->setMode(Timer::ModeSingle);
}

void MovieSection::SetMarks(const std::optional<TimeCode> &in, const std::optional<TimeCode> &out)
{
    // The labels' present texts go in with the new marks. A text that comes back empty-handed
    // leaves its label alone, while the duration is written each time.
    const MarksDisplay::Texts texts =
        MarksDisplay::show(in, out, movieMarkInLabel_->text(), movieMarkOutLabel_->text());
    if (texts.in)
        movieMarkInLabel_->setText(*texts.in);
    if (texts.out)
        movieMarkOutLabel_->setText(*texts.out);
    movieDurationLabel_->setText(texts.duration);
}

void MovieSection::Play(double rate)
{
    BetterMoviePlayer &player = *moviePlayer1_;
    // Rate 0 means stop. For backward play from the end, a 100 s movie at 25 frames a second first
    // steps to 99.96 s.
    if (rate == 0) {
        player.Stop();
        return;
    }
    // Backward play cannot start from the very end: one frame back first.
    if (rate < 0 && player.Position() == player.Duration())
        player.setPositionValue(player.Position() - 1 / player.framerate);
    // Play comes before the rate, the same order as in _SpottingPlayForward_Action.
    player.Play();
    player.setRate(rate);
}

void MovieSection::Jog(qint32 n)
{
    // The engine reads back the position it was given, so a step that did
    // not move is one clamped at an end of the movie.
    BetterMoviePlayer &player = *moviePlayer1_;
    const double start = player.Position();
    player.setPositionValue(start + n);
    if (player.Position() == start)
        player.setPositionValue(player.Position() + 2.0 * n);
}

bool MovieSection::_SpottingPlayForward_Action()
{
    SetMovieFocus(true);
    moviePlayer1_->Play();
    moviePlayer1_->setRate(1.0);
    return true;
}

bool MovieSection::_SpottingStop_Action()
{
    SetMovieFocus(true);
    moviePlayer1_->Stop();
    // Fetched after the stop, so the waveform belongs to the place where the movie came to rest.
    moviePlayer1_->SetWaveform();
    return true;
}

bool MovieSection::_SpottingPlayBackward_Action()
{
    SetMovieFocus(true);
    // Goes through Play rather than straight to the player, because that is where a start from the
    // very end is handled.
    Play(-1.0);
    return true;
}

bool MovieSection::_SpottingMarkIn_Action()
{
    SetMovieFocus(true);
    // The mark is stored as movie seconds; the label gets its document timecode from the next
    // timer tick.
    moviePlayer1_->MarkIn(moviePlayer1_->Position());
    return true;
}

bool MovieSection::_SpottingMarkOut_Action()
{
    SetMovieFocus(true);
    moviePlayer1_->MarkOut(moviePlayer1_->Position());
    return true;
}
