// The window's side of its movie section (MovieSection): creating it, the
// stored movie, the menu items of the section's handlers, and the editor's
// movie events.
#include "document/Main.h"

#include "document/MainMovieDocument.h"
#include "document/MovieSection.h"
#include "movie/BetterMoviePlayer.h"
#include "movie/ControlHooks.h"
#include "movie/FocusCanvas.h"
#include "titles/EditTitle.h"

#include <QLineEdit>

// Uses the title list, its selector, the labels, the layout and the export prefix field, so they
// must all exist before this runs.
void Main::CreateMovieControls()
{
    // The section owns the adapter through which it reaches the window, and the adapter holds a
    // reference to the window, which must therefore outlive the section.
    movie_ = new MovieSection(std::make_unique<MainMovieDocument>(*this), *layout_,
                              {movieDT_, movieLabel_, previewLabel_}, this);
    // Each call places its second widget right after its first, so the pairs are set from front to
    // back: title list, offset field, movie canvas, export prefix field. Another order of calls
    // could break the chain.
    setTabOrder(titlelist_, movie_->MovieOffsetField());
    setTabOrder(movie_->MovieOffsetField(), movie_->MovieCanvas());
    setTabOrder(movie_->MovieCanvas(), exportPrefixField_);
    (new ControlHooks(titlelistselector_))->MouseDown = [this](int x, int y) {
        return Titlelistselector_MouseDown(x, y);
    };
}

// Pairs each menu name with a member function of the section, so a new command needs one more row
// here and no lambda of its own.
void Main::AddMovieMenuHandlers()
{
    // The menus bind the section's handlers of the Spotting commands.
    const std::pair<const char *, bool (MovieSection::*)()> handlers[] = {
        {"FileImportMovie", &MovieSection::Fileimportmoviecommand},
        {"SpottingPlayForward", &MovieSection::_SpottingPlayForward_Action},
        {"SpottingStop", &MovieSection::_SpottingStop_Action},
        {"SpottingPlayBackward", &MovieSection::_SpottingPlayBackward_Action},
        {"SpottingMarkIn", &MovieSection::_SpottingMarkIn_Action},
        {"SpottingMarkOut", &MovieSection::_SpottingMarkOut_Action},
        {"SpottingNewTitle", &MovieSection::_SpottingNewTitle_Action},
        {"SpottingSplitTitle", &MovieSection::_SpottingSplitTitle_Action},
        {"SpottingJoinTitle", &MovieSection::_SpottingJoinTitle_Action},
        {"SpottingUpdateTimecode", &MovieSection::_SpottingUpdateTimecode_Action},
        {"SpottingSortbyTimecode", &MovieSection::_SpottingSortbyTimecode_Action},
        {"FileRemoveMovie", &MovieSection::_FileRemoveMovie_Action},
        {"SpottingMarkTitle", &MovieSection::_SpottingMarkTitle_Action},
        {"SpottingIncreaseWavefom", &MovieSection::_SpottingIncreaseWavefom_Action},
        {"SpottingReduceWaveform", &MovieSection::_SpottingReduceWaveform_Action},
    };
    for (const auto &entry : handlers) {
        // A named copy: clang 14 cannot capture a structured binding.
        const auto handler = entry.second;
        // Only the member pointer is captured by value; movie_ is read when the command runs. The
        // section must therefore exist by the first command, but not yet when the menus are bound.
        AddMenuHandler(QString::fromLatin1(entry.first), [this, handler] { return (movie_->*handler)(); });
    }
}

// Brings back the movie stored with the document. A path whose file is gone is not handed to the
// section at all.
void Main::restoreMovie()
{
    if (!moviepath.isEmpty()) {
        const FileRef file(moviepath);
        if (file.exists())
            movie_->SetMovieFile(file);
    }
    // Judged by the player and not by the path: if the file is missing or could not be loaded, the
    // player has no movie and the stale path is dropped. A movie the player already holds keeps
    // the path.
    if (!movie_->MoviePlayer1()->hasMovie())
        moviepath.clear();
}

// Valid only after CreateMovieControls has set movie_.
MovieSection &Main::movieSection() const
{
    return *movie_;
}

// A press anywhere on the selector gives the title list the keyboard; the coordinates play no
// part.
bool Main::Titlelistselector_MouseDown(int, int)
{
    titlelist_->setFocus(Qt::MouseFocusReason);
    return false;
}

// --- The editor's movie events (EditTitleEvents) --------------------------------

bool Main::Keydown(const QString &key) { return movie_->Titlelist_Keydown(key); }
// The force flag goes through unchanged, because the section decides what it overrides.
void Main::CurrentTC(const TimeCode &timecode, bool force) { movie_->Titlelist_CurrentTC(timecode, force); }
void Main::LostFocus() { movie_->Titlelist_LostFocus(); }
void Main::GotFocus() { movie_->Titlelist_GotFocus(); }
void Main::BuildTitleMapEvent() { movie_->Titlelist_BuildTitleMapEvent(); }
// After undo or redo the section is told that the caret's title leads, a different call from the
// one for a plain text change.
void Main::UndoRedoEvent() { movie_->Titlelist_CaretTitleLeads(); }
std::optional<TimeCode> Main::GetCurrentTC() { return movie_->Titlelist_GetCurrentTC(); }
bool Main::SyncEnabled() { return movie_->Titlelist_SyncEnabled(); }
