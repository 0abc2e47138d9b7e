// Spotting: the keys the movie player hands back to the section and the
// Spotting menu's commands that make and retime titles at the movie.
#include "document/MovieSection.h"

#include "document/MovieSectionDocument.h"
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
    // The title is parsed before it is handed out because the callers go straight on to GetInPoint
    // and GetOutPoint. The selection has to name a title the list really holds, since the pointer
    // is used at once.
    std::shared_ptr<OneTitle> title = list.GetTitle(list.getfirstselectedtitle());
    title->parseTimeCode();
    return title;
}

} // namespace

// Two steps: the section drops the movie's focus first, then the editor takes Qt's focus, so
// Titlelist_GotFocus runs with the movie side already released.
void MovieSection::giveKeyboardBack()
{
    SetMovieFocus(false);
    document_->movieTitleList().setFocus(Qt::OtherFocusReason);
}

// Position and marks are turned into document timecodes up front, before a branch stops the player
// or moves it, so the edits use the moment of the key press.
void MovieSection::MoviePlayer1_KeyDownEvent(const QString &key)
{
    EditTitle &list = document_->movieTitleList();
    BetterMoviePlayer &player = *moviePlayer1_;
    const MovieTime time = movieTime();
    TimeCode position = time.toDocument(player.Position());
    const TimeCode markIn = time.toDocument(player.inpoint);
    const TimeCode markOut = time.toDocument(player.outpoint);
    const SpottingKeys::Key spot = SpottingKeys::of(key);
    // A value in keyModifiers_ decides on Option; without one the live keyboard state is asked.
    const bool option = keyModifiers_ ? keyModifiers_->testFlag(Qt::AltModifier) : KeyState::current().option();
    using Action = SpottingKeys::Action;
    switch (spot.action) {
    case Action::None:
        break;
    case Action::NewTitle:
        player.Stop();
        // The in mark must lie at least one frame before the out mark. Marks at frames 100 and 100
        // beep, and the keyboard then stays with the movie.
        if (markIn.GetFrames() < markOut.GetFrames()) {
            list.InsertWithTimecode(markIn, markOut);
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
        // Unlike a new title, an update also accepts both marks at frame 0. So 0 and 0 go through
        // to the list, while 100 and 100 beep.
        if (markIn.GetFrames() < markOut.GetFrames() || (markIn.GetFrames() == 0 && markOut.GetFrames() == 0))
            list.UpdateWithTimecode(markIn, markOut);
        else
            Interaction::current().beep();
        break;
    case Action::Join:
        player.Stop();
        list.JoinFromTimecode(position);
        giveKeyboardBack();
        // This has to follow giveKeyboardBack: while the title list lacks the keyboard,
        // Titlelist_CaretTitleLeads would let the list follow the movie instead of leading it.
        Titlelist_CaretTitleLeads();
        break;
    case Action::Split:
        player.Stop();
        list.SplitFromTimeCode(position, Preferences::installed()->splitdistance);
        // The steps of giveKeyboardBack are spelled out here so that the title at the split is
        // selected before the editor takes the focus.
        SetMovieFocus(false);
        list.SelectFromTimecode(position);
        list.setFocus(Qt::OtherFocusReason);
        break;
    case Action::Trim:
        player.Stop();
        // The key gives the side and the direction, and Option makes the step ten times larger:
        // direction -1 trims by -1 frame plain and by -10 with Option.
        list.trim(position, spot.movein, spot.moveout, spot.direction * (option ? 10 : 1));
        if (spot.stepBack && !option)
            player.Jog(-1);
        break;
    }
}

// Returns false and changes nothing when either timecode is empty, so a half-timed title never
// replaces just one mark.
bool MovieSection::marksFromSelectedTitle(const MovieTime &time)
{
    const std::shared_ptr<OneTitle> title = selectedTitle(document_->movieTitleList());
    if (title->GetInPoint().isEmpty() || title->GetOutPoint().isEmpty())
        return false;
    const TimeCode in = time.fromText(title->GetInPoint());
    const TimeCode out = time.fromText(title->GetOutPoint());
    // The labels take document timecodes, the player takes movie seconds, hence the conversion
    // through toMovie below.
    SetMarks(in, out);
    moviePlayer1_->MarkIn(time.toMovie(in));
    moviePlayer1_->MarkOut(time.toMovie(out));
    return true;
}

// The marks come back in document time, movie offset applied, ready for the title list.
std::pair<TimeCode, TimeCode> MovieSection::stopAtMarks()
{
    const MovieTime time = movieTime();
    BetterMoviePlayer &player = *moviePlayer1_;
    const std::pair<TimeCode, TimeCode> marks{time.toDocument(player.inpoint), time.toDocument(player.outpoint)};
    player.Stop();
    return marks;
}

// Empty when there is no movie or the sync option is off. The player is not stopped in that case,
// and the callers fall back on the selected title.
std::optional<TimeCode> MovieSection::stopAtPosition(const MovieTime &time)
{
    BetterMoviePlayer &player = *moviePlayer1_;
    if (!player.hasMovie() || !syncTicked())
        return std::nullopt;
    const TimeCode position = time.toDocument(player.Position());
    player.Stop();
    return position;
}

void MovieSection::NewTitle()
{
    const auto [markIn, markOut] = stopAtMarks();
    document_->movieTitleList().InsertWithTimecode(markIn, markOut);
    giveKeyboardBack();
}

void MovieSection::UpdateTimecode()
{
    // The marks are taken before the player jumps to its in point, the same order as in the key
    // handler.
    const auto [markIn, markOut] = stopAtMarks();
    moviePlayer1_->setPositionValue(moviePlayer1_->inpoint);
    document_->movieTitleList().UpdateWithTimecode(markIn, markOut);
}

void MovieSection::SplitTitle()
{
    EditTitle &list = document_->movieTitleList();
    const MovieTime time = movieTime();
    const qint32 distance = Preferences::installed()->splitdistance;
    TimeCode point = time.zero();
    if (const std::optional<TimeCode> position = stopAtPosition(time)) {
        point = *position;
    } else {
        // The middle of the selected title, the gap included.
        const std::shared_ptr<OneTitle> title = selectedTitle(list);
        // 64-bit sums keep two large frame numbers from overflowing. With in 100, out 200 and a
        // distance of 10 the point is (300 - 10) / 2 = 145, so a gap from 145 to 155 leaves 45
        // frames on either side.
        const qint64 in = time.fromText(title->GetInPoint()).GetFrames();
        const qint64 out = time.fromText(title->GetOutPoint()).GetFrames();
        point.SetFrames(Numbers::clampToInt32((in + out - distance) / 2));
    }
    list.SplitFromTimeCode(point, distance);
    giveKeyboardBack();
}

void MovieSection::JoinTitle()
{
    EditTitle &list = document_->movieTitleList();
    const MovieTime time = movieTime();
    const std::optional<TimeCode> position = stopAtPosition(time);
    // The selected title is read only when stopAtPosition gave no position; its in point then
    // stands for the place to join.
    list.JoinFromTimecode(position ? *position : time.fromText(selectedTitle(list)->GetInPoint()));
    giveKeyboardBack();
    Titlelist_CaretTitleLeads();
}

bool MovieSection::_SpottingNewTitle_Action()
{
    NewTitle();
    return true;
}

bool MovieSection::_SpottingSplitTitle_Action()
{
    SplitTitle();
    return true;
}

bool MovieSection::_SpottingJoinTitle_Action()
{
    JoinTitle();
    return true;
}

bool MovieSection::_SpottingMarkTitle_Action()
{
    // The waveform is asked for again only if the marks really changed; an untimed title leaves it
    // alone.
    if (marksFromSelectedTitle(movieTime()))
        moviePlayer1_->SetWaveform();
    return true;
}

bool MovieSection::_SpottingUpdateTimecode_Action()
{
    UpdateTimecode();
    return true;
}

bool MovieSection::_SpottingSortbyTimecode_Action()
{
    Interaction::current().setWaitCursor(true);
    document_->movieTitleList().SortTitles();
    Interaction::current().setWaitCursor(false);
    return true;
}

// The answer is a reading speed for the title at the frame, looked up in the list's map, rather
// than a yes or no.
qint32 MovieSection::MoviePlayer1_HasTitleEvent(double frame)
{
    EditTitle &list = document_->movieTitleList();
    return TitleAtFrame::readingSpeed(list.titlemap, list.titlereadingspeed, frame);
}
