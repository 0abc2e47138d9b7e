// The window's side of its movie section (MovieSection): creating it, the
// stored movie, and the window's names for the section's controls and
// handlers, which menus, the editor and other windows call.
#include "document/Main.h"

#include "document/MainMovieDocument.h"
#include "document/MovieSection.h"
#include "movie/BetterMoviePlayer.h"
#include "movie/ControlHooks.h"
#include "movie/FocusCanvas.h"
#include "titles/EditTitle.h"

#include <QLineEdit>

void Main::CreateMovieControls()
{
    movie_ = new MovieSection(std::make_unique<MainMovieDocument>(*this), *layout_,
                              {movieDT_, movieLabel_, previewLabel_}, this);
    setTabOrder(titlelist_, MovieOffsetField());
    setTabOrder(MovieOffsetField(), MovieCanvas());
    setTabOrder(MovieCanvas(), exportPrefixField_);
    (new ControlHooks(titlelistselector_))->MouseDown = [this](int x, int y) {
        return Titlelistselector_MouseDown(x, y);
    };
}

void Main::AddMovieMenuHandlers()
{
    const std::pair<const char *, bool (Main::*)()> handlers[] = {
        {"FileImportMovie", &Main::_FileImportMovie_Action},
        {"SpottingPlayForward", &Main::_SpottingPlayForward_Action},
        {"SpottingStop", &Main::_SpottingStop_Action},
        {"SpottingPlayBackward", &Main::_SpottingPlayBackward_Action},
        {"SpottingMarkIn", &Main::_SpottingMarkIn_Action},
        {"SpottingMarkOut", &Main::_SpottingMarkOut_Action},
        {"SpottingNewTitle", &Main::_SpottingNewTitle_Action},
        {"SpottingSplitTitle", &Main::_SpottingSplitTitle_Action},
        {"SpottingJoinTitle", &Main::_SpottingJoinTitle_Action},
        {"SpottingUpdateTimecode", &Main::_SpottingUpdateTimecode_Action},
        {"SpottingSortbyTimecode", &Main::_SpottingSortbyTimecode_Action},
        {"FileRemoveMovie", &Main::_FileRemoveMovie_Action},
        {"SpottingMarkTitle", &Main::_SpottingMarkTitle_Action},
        {"SpottingIncreaseWavefom", &Main::_SpottingIncreaseWavefom_Action},
        {"SpottingReduceWaveform", &Main::_SpottingReduceWaveform_Action},
    };
    for (const auto &entry : handlers) {
        // A named copy: clang 14 cannot capture a structured binding.
        const auto handler = entry.second;
        AddMenuHandler(QString::fromLatin1(entry.first), [this, handler] { return (this->*handler)(); });
    }
}

void Main::restoreMovie()
{
    if (!moviepath.isEmpty()) {
        const FileRef file(moviepath);
        if (file.exists())
            SetMovieFile(file);
    }
    if (!MoviePlayer1()->hasMovie())
        moviepath.clear();
}

// --- The section's controls -------------------------------------------------------

MovieSection &Main::movieSection() const { return *movie_; }
// None until the section exists, as the exporters may ask before.
BetterMoviePlayer *Main::MoviePlayer1() const { return movie_ ? movie_->MoviePlayer1() : nullptr; }
QGroupBox *Main::MovieGroup() const { return movie_->MovieGroup(); }
QLineEdit *Main::MovieOffsetField() const { return movie_->MovieOffsetField(); }
QCheckBox *Main::MovieSyncOption() const { return movie_->MovieSyncOption(); }
PopUpMenu2 *Main::FrameRateMenu() const { return movie_->FrameRateMenu(); }
StaticText2 *Main::StaticText7() const { return movie_->StaticText7(); }
StaticText2 *Main::StaticText4() const { return movie_->StaticText4(); }
StaticText2 *Main::StaticText5() const { return movie_->StaticText5(); }
StaticText2 *Main::MoviePositionLabel() const { return movie_->MoviePositionLabel(); }
StaticText2 *Main::StaticText6() const { return movie_->StaticText6(); }
StaticText2 *Main::MovieMarkInLabel() const { return movie_->MovieMarkInLabel(); }
StaticText2 *Main::StaticText8() const { return movie_->StaticText8(); }
StaticText2 *Main::MovieMarkOutLabel() const { return movie_->MovieMarkOutLabel(); }
StaticText2 *Main::MovieDurationTextLabel() const { return movie_->MovieDurationTextLabel(); }
StaticText2 *Main::MovieDurationLabel() const { return movie_->MovieDurationLabel(); }
StaticText2 *Main::StaticText10() const { return movie_->StaticText10(); }
StaticText2 *Main::MovieStatusLabel() const { return movie_->MovieStatusLabel(); }
Timer *Main::MovieTimer() const { return movie_->MovieTimer(); }
FocusCanvas *Main::MovieCanvas() const { return movie_->MovieCanvas(); }
Timeline *Main::Timeline1() const { return movie_->Timeline1(); }
EventReceiver *Main::EventReceiver1() const { return movie_->EventReceiver1(); }
WaveformCanvas *Main::WaveCanvas() const { return movie_->WaveCanvas(); }

// --- The section's handlers -------------------------------------------------------

bool Main::SetMovieFile(const FileRef &file) { return movie_->SetMovieFile(file); }
void Main::setmovieinterestingpoints() { movie_->setmovieinterestingpoints(); }
bool Main::Fileimportmoviecommand() { return movie_->Fileimportmoviecommand(); }
bool Main::_FileImportMovie_Action() { return movie_->Fileimportmoviecommand(); }
bool Main::_FileRemoveMovie_Action() { return movie_->_FileRemoveMovie_Action(); }
void Main::SetMovieFocus(bool movie) { movie_->SetMovieFocus(movie); }

void Main::MovieTimer_Action() { movie_->MovieTimer_Action(); }
bool Main::Titlelist_Keydown(const QString &key) { return movie_->Titlelist_Keydown(key); }
void Main::Titlelist_LostFocus() { movie_->Titlelist_LostFocus(); }
void Main::Titlelist_GotFocus() { movie_->Titlelist_GotFocus(); }
void Main::Titlelist_TextChangeEvent() { movie_->Titlelist_TextChangeEvent(); }
void Main::SetMoviePosition(const TimeCode &timecode) { movie_->SetMoviePosition(timecode); }
void Main::SetMarks(const std::optional<TimeCode> &in, const std::optional<TimeCode> &out) { movie_->SetMarks(in, out); }
void Main::Play(double rate) { movie_->Play(rate); }
void Main::Jog(qint32 n) { movie_->Jog(n); }
bool Main::_SpottingPlayForward_Action() { return movie_->_SpottingPlayForward_Action(); }
bool Main::_SpottingStop_Action() { return movie_->_SpottingStop_Action(); }
bool Main::_SpottingPlayBackward_Action() { return movie_->_SpottingPlayBackward_Action(); }
bool Main::_SpottingMarkIn_Action() { return movie_->_SpottingMarkIn_Action(); }
bool Main::_SpottingMarkOut_Action() { return movie_->_SpottingMarkOut_Action(); }

qint32 Main::MoviePlayer1_GetOffsetFrames() { return movie_->MoviePlayer1_GetOffsetFrames(); }
void Main::MovieOffsetField_GotFocus() { movie_->MovieOffsetField_GotFocus(); }
bool Main::MovieOffsetField_KeyDown(const QString &key) { return movie_->MovieOffsetField_KeyDown(key); }
void Main::FrameRateMenu_Open() { movie_->FrameRateMenu_Open(); }
bool Main::MovieCanvas_MouseDown(int x, int y) { return movie_->MovieCanvas_MouseDown(x, y); }
void Main::MovieCanvas_MouseUp(int x, int y) { movie_->MovieCanvas_MouseUp(x, y); }
bool Main::MovieGroup_MouseDown(int x, int y) { return movie_->MovieGroup_MouseDown(x, y); }

bool Main::Titlelistselector_MouseDown(int, int)
{
    titlelist_->setFocus(Qt::MouseFocusReason);
    return false;
}

void Main::SplitTitle() { movie_->SplitTitle(); }
bool Main::_SpottingNewTitle_Action() { return movie_->_SpottingNewTitle_Action(); }
bool Main::_SpottingSplitTitle_Action() { return movie_->_SpottingSplitTitle_Action(); }
bool Main::_SpottingJoinTitle_Action() { return movie_->_SpottingJoinTitle_Action(); }
bool Main::_SpottingMarkTitle_Action() { return movie_->_SpottingMarkTitle_Action(); }
bool Main::_SpottingUpdateTimecode_Action() { return movie_->_SpottingUpdateTimecode_Action(); }
bool Main::_SpottingSortbyTimecode_Action() { return movie_->_SpottingSortbyTimecode_Action(); }
qint32 Main::MoviePlayer1_HasTitleEvent(double frame) { return movie_->MoviePlayer1_HasTitleEvent(frame); }

void Main::Timeline1_MouseDownEvent() { movie_->Timeline1_MouseDownEvent(); }
void Main::Timeline1_PositionEvent(double seconds) { movie_->Timeline1_PositionEvent(seconds); }
double Main::WaveCanvas_GetLastPosition() { return movie_->WaveCanvas_GetLastPosition(); }
void Main::WaveCanvas_PositionEvent(double seconds) { movie_->WaveCanvas_PositionEvent(seconds); }
bool Main::_SpottingIncreaseWavefom_Action() { return movie_->_SpottingIncreaseWavefom_Action(); }
bool Main::_SpottingReduceWaveform_Action() { return movie_->_SpottingReduceWaveform_Action(); }

// --- The editor's movie events (EditTitleEvents) --------------------------------

bool Main::Keydown(const QString &key) { return Titlelist_Keydown(key); }
void Main::CurrentTC(const TimeCode &timecode, bool force) { movie_->Titlelist_CurrentTC(timecode, force); }
void Main::LostFocus() { Titlelist_LostFocus(); }
void Main::GotFocus() { Titlelist_GotFocus(); }
void Main::BuildTitleMapEvent() { movie_->Titlelist_BuildTitleMapEvent(); }
std::optional<TimeCode> Main::GetCurrentTC() { return movie_->Titlelist_GetCurrentTC(); }
bool Main::SyncEnabled() { return movie_->Titlelist_SyncEnabled(); }
