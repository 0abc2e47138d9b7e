// The document window's movie timer: the movie labels, the strips and the
// title list follow the movie, and the movie follows the title list.
#include "document/Main.h"

#include "controls/StaticText2.h"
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

#include <QCheckBox>
#include <QToolButton>

namespace {

// Lines of title text are separated by a carriage return, so counting fields split at it counts
// lines.
const QString kCR = QStringLiteral("\r");

bool isEscape(const QString &key)
{
    return key == QString(QChar(27));
}

} // namespace

// Starts a single tick only when the timer is off. A running repeated timer must not be cut down
// to one tick, or the display would stop following a playing movie.
void Main::refreshMovieSoon()
{
    if (movieTimer_->mode() == Timer::ModeOff)
        movieTimer_->setMode(Timer::ModeSingle);
}

// One tick carries the player's state to the labels, the title list and the strips. It runs
// repeatedly during play and once after a single change.
void Main::MovieTimer_Action()
{
    if (!movieDT_->isChecked())
        return;
    BetterMoviePlayer &player = *moviePlayer1_;
    movieStatusLabel_->settext(player.Status());
    const MovieTime time = movieTime();
    // Without a movie only the status and a zero position are shown; the marks and strips are not
    // touched.
    if (!player.hasMovie()) {
        moviePositionLabel_->setText(time.zero().GetText());
        return;
    }
    // Counts ticks, not time, and stops at 0: a delay of 3 is used up after three ticks with a
    // movie.
    if (player.keydelay > 0)
        --player.keydelay;
    MovieTick::Input input;
    input.inpoint = player.inpoint;
    input.outpoint = player.outpoint;
    // The title list follows only while it lacks the keyboard. When it has it, the list moves the
    // movie through Titlelist_CurrentTC, and following at the same time would make each drive the
    // other.
    input.mayFollow = playerShown() && syncTicked() && !titlelisthasfocus;
    const MovieTick::Result tick = MovieTick::run(player.engine(), time, input, lastposition);
    moviePositionLabel_->setText(tick.position.GetText());
    if (tick.follow) {
        titlelist_->previewfromtimecode(tick.position);
        titlelist_->ScrollToSelection();
    }
    SetMarks(tick.markIn, tick.markOut);
    timeline1_->duration = player.Duration();
    timeline1_->position = player.Position();
    timeline1_->Redraw();
    waveCanvas_->SetPosition(player.Position());
    update();
}

// Only Esc is taken, to hand the keyboard to the movie; any other key returns false and is left to
// the editor.
bool Main::Titlelist_Keydown(const QString &key)
{
    if (!isEscape(key))
        return false;
    SetMovieFocus(true);
    return true;
}

// Force overrides only the focus condition. SetMoviePosition still refuses when the player is
// hidden or sync is off.
void Main::Titlelist_CurrentTC(const TimeCode &timecode, bool force)
{
    if (titlelisthasfocus || force)
        SetMoviePosition(timecode);
}

void Main::Titlelist_LostFocus()
{
    titlelisthasfocus = false;
    underline(previewLabel_, false);
}

void Main::Titlelist_GotFocus()
{
    // The movie gives up the keyboard before the list's flag is set, so the flag set below is the
    // final state.
    SetMovieFocus(false);
    titlelisthasfocus = true;
    const TimeCode position = movieTime().toDocument(moviePlayer1_->Position());
    moviePositionLabel_->setText(position.GetText());
    if (playerShown() && syncTicked()) {
        // The title at the movie position, with the empty line above its
        // block at the top of the editor.
        titlelist_->previewfromtimecode(position);
        titlelist_->SelectFromTimecode(position);
        const qint32 n = titlelist_->getfirstselectedtitle();
        int above = 0;
        if (n >= 1 && n <= titlelist_->titlecount()) {
            const std::shared_ptr<OneTitle> title = titlelist_->GetTitle(n);
            // The source has the title's heading lines and its text, so the difference is the
            // heading. With 5 source lines and 2 text lines, above is 5 - 2 + 2 = 5: three heading
            // lines, one for the empty line and one because lines counts from 1 while the top line
            // counts from 0.
            above = Text::countFields(title->source, kCR) - Text::countFields(title->GetText(), kCR) + 2;
        }
        TitleTextControl &control = titlelist_->textControl();
        // Counts the lines up to the start of the selection, which gives the caret's line.
        const int lines = Text::countFields(Text::left(control.text(), control.selStart()), kCR);
        control.setTopLine(std::max(0, lines - above));
    }
    underline(previewLabel_, true);
}

// The document counts as changed even when sync is off and the movie display is not refreshed.
void Main::Titlelist_TextChangeEvent()
{
    if (playerShown() && syncTicked())
        refreshMovieSoon();
    HasChanged(true);
}

TimeCode Main::Titlelist_GetCurrentTC()
{
    return movieTime().toDocument(moviePlayer1_->Position());
}

bool Main::Titlelist_SyncEnabled()
{
    return syncTicked();
}

void Main::MoviePlayer1_Play()
{
    // Set without looking at the current mode, so a pending single tick becomes a repeated one.
    movieTimer_->setMode(Timer::ModeMultiple);
}

void Main::MoviePlayer1_PositionChangedEvent()
{
    refreshMovieSoon();
}

void Main::MoviePlayer1_MarkInEvent(double seconds)
{
    waveCanvas_->SetIn(seconds);
}

void Main::MoviePlayer1_MarkOutEvent(double seconds)
{
    waveCanvas_->SetOut(seconds);
}

void Main::EventReceiver1_DoEventsEvent()
{
    // Unlike update, repaint draws at once instead of waiting for the event loop.
    repaint();
}

void Main::SetMoviePosition(const TimeCode &timecode)
{
    if (!playerShown() || !syncTicked())
        return;
    BetterMoviePlayer &player = *moviePlayer1_;
    player.Stop();
    // Just inside the target frame.
    player.SetPosition(movieTime().toMovie(timecode) + 0.01);
    player.update();
    update();
    // Set directly and not through refreshMovieSoon, because the repeated mode left from playing
    // must end here; one tick is enough for a stopped movie.
    movieTimer_->setMode(Timer::ModeSingle);
}

void Main::SetMarks(const std::optional<TimeCode> &in, const std::optional<TimeCode> &out)
{
    const MarksDisplay::Texts texts =
        MarksDisplay::show(in, out, movieMarkInLabel_->text(), movieMarkOutLabel_->text());
    // A mark label is rewritten only when there is a new text for it, while the duration is set
    // every time.
    if (texts.in)
        movieMarkInLabel_->setText(*texts.in);
    if (texts.out)
        movieMarkOutLabel_->setText(*texts.out);
    movieDurationLabel_->setText(texts.duration);
}

// Rate 0 means stop, a negative rate plays backward. At the end of a 10 second movie with 25
// frames a second, backward play starts from 10 - 0.04 = 9.96. The comparison is exact, so any
// other position is left as it is.
void Main::Play(double rate)
{
    BetterMoviePlayer &player = *moviePlayer1_;
    if (rate == 0) {
        player.Stop();
        return;
    }
    // Backward play cannot start from the very end: one frame back first.
    if (rate < 0 && player.Position() == player.Duration())
        player.setPositionValue(player.Position() - 1 / player.framerate);
    player.Play();
    player.setRate(rate);
}

// The step is added straight to the position, which Play handles in seconds: from 4, a step of -1
// goes to 3. If the position reads back unchanged, a second attempt asks for twice the step.
void Main::Jog(qint32 n)
{
    // The engine reads back the position it was given, so a step that did
    // not move is one clamped at an end of the movie.
    BetterMoviePlayer &player = *moviePlayer1_;
    const double start = player.Position();
    player.setPositionValue(start + n);
    if (player.Position() == start)
        player.setPositionValue(player.Position() + 2.0 * n);
}

bool Main::_SpottingPlayForward_Action()
{
    SetMovieFocus(true);
    moviePlayer1_->Play();
    // The rate is set explicitly so that an earlier backward rate does not carry over.
    moviePlayer1_->setRate(1.0);
    return true;
}

bool Main::_SpottingStop_Action()
{
    SetMovieFocus(true);
    moviePlayer1_->Stop();
    // Renews the waveform after the stop, so it belongs to the place where the movie came to rest.
    moviePlayer1_->SetWaveform();
    return true;
}

bool Main::_SpottingPlayBackward_Action()
{
    SetMovieFocus(true);
    // Goes through Play for its step back from the end of the movie, which forward play does not
    // need.
    Play(-1.0);
    return true;
}

bool Main::_SpottingMarkIn_Action()
{
    SetMovieFocus(true);
    // The mark is taken at the position at the time of the command, whether or not the movie is
    // playing.
    moviePlayer1_->MarkIn(moviePlayer1_->Position());
    return true;
}

bool Main::_SpottingMarkOut_Action()
{
    SetMovieFocus(true);
    moviePlayer1_->MarkOut(moviePlayer1_->Position());
    return true;
}

// --- The editor's movie events ------------------------------------------------

bool Main::Keydown(const QString &key)
{
    return Titlelist_Keydown(key);
}

void Main::CurrentTC(const TimeCode &timecode, bool force)
{
    Titlelist_CurrentTC(timecode, force);
}

void Main::LostFocus()
{
    Titlelist_LostFocus();
}

void Main::GotFocus()
{
    Titlelist_GotFocus();
}

// The optional always holds a value here, since the position can be converted even when sync is
// off.
std::optional<TimeCode> Main::GetCurrentTC()
{
    return Titlelist_GetCurrentTC();
}

bool Main::SyncEnabled()
{
    return Titlelist_SyncEnabled();
}
