// Spotting: the keys the movie player hands back to the window and the
// Spotting menu's commands that make and retime titles at the movie.
#include "document/Main.h"

#include "movie/BetterMoviePlayer.h"
#include "movie/MovieTime.h"
#include "movie/SpottingKeys.h"
#include "movie/TitleAtFrame.h"
#include "platform/Interaction.h"
#include "platform/KeyState.h"
#include "platform/Numbers.h"
#include "shell/Preferences.h"
#include "titles/EditTitle.h"
#include "titles/OneTitle.h"

namespace {

// The title that holds the start of the selection, its timecodes read.
std::shared_ptr<OneTitle> selectedTitle(const EditTitle &list)
{
    // GetInPoint and GetOutPoint are read by the callers right after this, so the timecodes are
    // parsed before the title is handed out.
    std::shared_ptr<OneTitle> title = list.GetTitle(list.getfirstselectedtitle());
    title->parseTimeCode();
    return title;
}

} // namespace

// The movie lets go of the keyboard before the list is focused, so the list's own focus handling
// starts with the movie side already switched off.
void Main::giveKeyboardBack()
{
    SetMovieFocus(false);
    titlelist_->setFocus(Qt::OtherFocusReason);
}

// Position and marks are converted to document timecodes before the switch. Join, Split and Trim
// therefore work at the position the key was pressed at, not at wherever the player comes to rest
// after Stop.
void Main::MoviePlayer1_KeyDownEvent(const QString &key)
{
    BetterMoviePlayer &player = *moviePlayer1_;
    const MovieTime time = movieTime();
    TimeCode position = time.toDocument(player.Position());
    const TimeCode markIn = time.toDocument(player.inpoint);
    const TimeCode markOut = time.toDocument(player.outpoint);
    const SpottingKeys::Key spot = SpottingKeys::of(key);
    const bool option = KeyState::current().option();
    using Action = SpottingKeys::Action;
    switch (spot.action) {
    case Action::None:
        break;
    case Action::NewTitle:
        player.Stop();
        // The in mark must lie strictly before the out mark: 100 to 150 inserts a title, while 100
        // to 100 only beeps and leaves the keyboard with the movie.
        if (markIn.GetFrames() < markOut.GetFrames()) {
            titlelist_->InsertWithTimecode(markIn, markOut);
            giveKeyboardBack();
        } else {
            Interaction::current().beep();
        }
        break;
    case Action::MarksFromTitle:
        marksFromSelectedTitle(time);
        break;
    case Action::UpdateTimecode:
        player.Stop();
        player.setPositionValue(player.inpoint);
        // Two marks at zero are accepted as well as an ordered pair, so 0 and 0 reach the list,
        // while 50 and 50 beep.
        if (markIn.GetFrames() < markOut.GetFrames() || (markIn.GetFrames() == 0 && markOut.GetFrames() == 0))
            titlelist_->UpdateWithTimecode(markIn, markOut);
        else
            Interaction::current().beep();
        break;
    case Action::Join:
        player.Stop();
        titlelist_->JoinFromTimecode(position);
        giveKeyboardBack();
        break;
    case Action::Split:
        player.Stop();
        titlelist_->SplitFromTimeCode(position, Preferences::installed()->splitdistance);
        // The steps of giveKeyboardBack are written out here because the title at the split has to
        // be selected between them, before the list takes the focus.
        SetMovieFocus(false);
        titlelist_->SelectFromTimecode(position);
        titlelist_->setFocus(Qt::OtherFocusReason);
        break;
    case Action::Trim:
        player.Stop();
        // Option makes the step ten times as large: a direction of -1 trims by -10 with it and by
        // -1 without.
        titlelist_->trim(position, spot.movein, spot.moveout, spot.direction * (option ? 10 : 1));
        // Only the single step moves the player back one; a trim with Option leaves it where it
        // stopped.
        if (spot.stepBack && !option)
            player.Jog(-1);
        break;
    }
}

// Both timecodes are checked before anything is set, so a title lacking either one leaves the old
// marks untouched.
bool Main::marksFromSelectedTitle(const MovieTime &time)
{
    const std::shared_ptr<OneTitle> title = selectedTitle(*titlelist_);
    if (title->GetInPoint().isEmpty() || title->GetOutPoint().isEmpty())
        return false;
    const TimeCode in = time.fromText(title->GetInPoint());
    const TimeCode out = time.fromText(title->GetOutPoint());
    // The marks are kept twice: SetMarks takes document timecodes, while the player takes the same
    // points converted to movie time.
    SetMarks(in, out);
    moviePlayer1_->MarkIn(time.toMovie(in));
    moviePlayer1_->MarkOut(time.toMovie(out));
    return true;
}

// Unlike the player's key, the command does not compare the marks. MovieSection::EnableMenuItems
// enables its menu item when the in mark lies before the out mark.
void Main::NewTitle()
{
    const MovieTime time = movieTime();
    BetterMoviePlayer &player = *moviePlayer1_;
    const TimeCode markIn = time.toDocument(player.inpoint);
    const TimeCode markOut = time.toDocument(player.outpoint);
    player.Stop();
    titlelist_->InsertWithTimecode(markIn, markOut);
    giveKeyboardBack();
}

// The keyboard stays where it is, unlike after NewTitle, SplitTitle and JoinTitle.
void Main::UpdateTimecode()
{
    const MovieTime time = movieTime();
    BetterMoviePlayer &player = *moviePlayer1_;
    const TimeCode markIn = time.toDocument(player.inpoint);
    const TimeCode markOut = time.toDocument(player.outpoint);
    player.Stop();
    player.setPositionValue(player.inpoint);
    titlelist_->UpdateWithTimecode(markIn, markOut);
}

void Main::SplitTitle()
{
    const MovieTime time = movieTime();
    BetterMoviePlayer &player = *moviePlayer1_;
    const qint32 distance = Preferences::installed()->splitdistance;
    TimeCode point = time.zero();
    if (player.hasMovie() && syncTicked()) {
        point = time.toDocument(player.Position());
        player.Stop();
    } else {
        // The middle of the selected title, the gap included.
        const std::shared_ptr<OneTitle> title = selectedTitle(*titlelist_);
        // The frames are summed in 64 bits and clamped afterwards, so two large timecodes cannot
        // overflow. With in 100, out 200 and a distance of 4 the point is (300 - 4) / 2 = 148,
        // which centres a gap of 148 to 152 on frame 150.
        const qint64 in = time.fromText(title->GetInPoint()).GetFrames();
        const qint64 out = time.fromText(title->GetOutPoint()).GetFrames();
        point.SetFrames(Numbers::clampToInt32((in + out - distance) / 2));
    }
    titlelist_->SplitFromTimeCode(point, distance);
    giveKeyboardBack();
}

// The point is the movie's position when a movie is attached and Sync is ticked; otherwise it is
// the in point of the selected title.
void Main::JoinTitle()
{
    const MovieTime time = movieTime();
    BetterMoviePlayer &player = *moviePlayer1_;
    TimeCode point = time.zero();
    if (player.hasMovie() && syncTicked()) {
        point = time.toDocument(player.Position());
        player.Stop();
    } else {
        point = time.fromText(selectedTitle(*titlelist_)->GetInPoint());
    }
    titlelist_->JoinFromTimecode(point);
    giveKeyboardBack();
}

bool Main::_SpottingNewTitle_Action()
{
    NewTitle();
    return true;
}

bool Main::_SpottingSplitTitle_Action()
{
    SplitTitle();
    return true;
}

bool Main::_SpottingJoinTitle_Action()
{
    JoinTitle();
    return true;
}

// The waveform is refreshed only when the marks were really taken from the title.
bool Main::_SpottingMarkTitle_Action()
{
    if (marksFromSelectedTitle(movieTime()))
        moviePlayer1_->SetWaveform();
    return true;
}

bool Main::_SpottingUpdateTimecode_Action()
{
    UpdateTimecode();
    return true;
}

bool Main::_SpottingSortbyTimecode_Action()
{
    Interaction::current().setWaitCursor(true);
    titlelist_->SortTitles();
    Interaction::current().setWaitCursor(false);
    return true;
}

// Answers from the list's title map and its reading speeds, so the result is only as fresh as the
// last time those were built.
qint32 Main::MoviePlayer1_HasTitleEvent(double frame)
{
    return TitleAtFrame::readingSpeed(titlelist_->titlemap, titlelist_->titlereadingspeed, frame);
}
