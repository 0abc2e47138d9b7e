// The document window's movie section: its controls, its share of the
// layout and the menu items, and attaching a movie to the document.
#include "document/MovieSection.h"

#include "controls/ControlPlacement.h"
#include "controls/DesignedLayout.h"
#include "controls/PopUpMenu2.h"
#include "controls/StaticText2.h"
#include "document/MovieSectionDocument.h"
#include "document/WindowLayout.h"
#include "movie/BetterMoviePlayer.h"
#include "movie/ControlHooks.h"
#include "movie/FocusCanvas.h"
#include "movie/MoviePlayerSize.h"
#include "movie/MovieTime.h"
#include "movie/Timeline.h"
#include "movie/WaveformCanvas.h"
#include "platform/Files.h"
#include "platform/Guarded.h"
#include "platform/Interaction.h"
#include "platform/MovieEngines.h"
#include "platform/Timer.h"
#include "shell/MenuItems.h"
#include "shell/Preferences.h"
#include "style/Subtitle.h"
#include "support/EventReceiver.h"
#include "support/FileTypes.h"
#include "platform/Labels.h"
#include "titles/EditTitle.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

using ControlPlacement::named;

namespace {

// The movie timer's period.
constexpr int kMovieTimerMs = 200;

// The file types a movie is chosen from.
const QString kMovieTypes =
    QStringLiteral("video/quicktime;video/x-dv;video/mp4;video/mpeg;video/MMCH;video/x-msvideo;smil");

// Makes one label of the panel's two columns. A caption is 61 wide and right-aligned, so one
// placed at 379 ends at 440, just short of the values that start at 449. A value label is 120 wide
// and keeps the default alignment.
StaticText2 *panelLabel(DesignedLayout &layout, const QString &text, int left, int top, bool caption)
{
    auto *label = layout.place(new StaticText2(text, layout.window()), QRect(left, top, caption ? 61 : 120, 20));
    if (caption)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// The controls must exist before they are connected, since ConnectControls dereferences the
// pointers that CreateControls fills in.
MovieSection::MovieSection(std::unique_ptr<MovieSectionDocument> document, DesignedLayout &layout,
                           const Headers &headers, QObject *parent)
    : QObject(parent), document_(std::move(document)), headers_(headers), layout_(layout)
{
    CreateControls();
    ConnectControls();
}

// Defined here because the header only forward-declares MovieSectionDocument, and the unique_ptr
// needs the complete type to delete it.
MovieSection::~MovieSection() = default;

void MovieSection::CreateControls()
{
    // The visible controls are created as children of the layout's window, not of the section.
    // Only the movie timer and the event receiver, which have no place in the layout, are children
    // of the section itself.
    QWidget *w = layout_.window();
    movieGroup_ = named(layout_.place(new QGroupBox(w), QRect(358, 211, 220, 200)), "MovieGroup");
    movieOffsetField_ = layout_.place(new QLineEdit(QStringLiteral("00:00:00:00"), w), QRect(448, 244, 120, 18));
    movieSyncOption_ = layout_.place(new QCheckBox(QStringLiteral("Sync"), w), QRect(445, 268, 120, 20));
    // The designed height is the popup's text height; the platform's popup
    // needs more room.
    frameRateMenu_ = named(layout_.place(new PopUpMenu2(w), QRect(448, 216, 120, 20)), "FrameRateMenu");
    // The panel's fields stand over the group, a sibling behind everything.
    movieGroup_->lower();

    // The canvas, the player and the waveform start hidden; place and SetMovieFile show them
    // later.
    movieCanvas_ = layout_.place(new FocusCanvas(w), QRect(21, 206, 311, 170));
    movieCanvas_->hide();
    moviePlayer1_ = layout_.place(new BetterMoviePlayer(MovieEngines::create(), w), QRect(21, 211, 320, 180));
    moviePlayer1_->hide();
    // The canvas lies over the player's picture and takes its clicks and keys.
    movieCanvas_->raise();
    const QString zero = QStringLiteral("00:00:00:00");
    staticText7_ = panelLabel(layout_, QStringLiteral("Framerate:"), 379, 219, true);
    staticText4_ = panelLabel(layout_, QStringLiteral("Offset:"), 379, 244, true);
    staticText5_ = panelLabel(layout_, QStringLiteral("Position:"), 379, 292, true);
    moviePositionLabel_ = panelLabel(layout_, zero, 449, 292, false);
    staticText6_ = panelLabel(layout_, QStringLiteral("In:"), 379, 316, true);
    movieMarkInLabel_ = named(panelLabel(layout_, zero, 449, 316, false), "MovieMarkInLabel");
    staticText8_ = panelLabel(layout_, QStringLiteral("Out:"), 379, 340, true);
    movieMarkOutLabel_ = named(panelLabel(layout_, zero, 449, 340, false), "MovieMarkOutLabel");
    movieDurationTextLabel_ = panelLabel(layout_, QStringLiteral("Duration:"), 379, 364, true);
    movieDurationLabel_ = named(panelLabel(layout_, zero, 449, 364, false), "MovieDurationLabel");
    staticText10_ = panelLabel(layout_, QStringLiteral("Status:"), 379, 388, true);
    movieStatusLabel_ = panelLabel(layout_, QStringLiteral("Stop"), 449, 388, false);
    timeline1_ = named(layout_.place(new Timeline(w), QRect(160, 292, 200, 26)), "Timeline1");
    waveCanvas_ = named(layout_.place(new WaveformCanvas(w), QRect(194, 302, 200, 26)), "WaveCanvas");
    waveCanvas_->hide();
    movieTimer_ = named(new Timer(this), "MovieTimer");
    movieTimer_->setPeriod(kMovieTimerMs);
    eventReceiver1_ = new EventReceiver(this);
}

void MovieSection::ConnectControls()
{
    BetterMoviePlayer *player = moviePlayer1_;
    connect(player, &BetterMoviePlayer::PlayEvent, this, &MovieSection::MoviePlayer1_Play);
    connect(player, &BetterMoviePlayer::KeyDownEvent, this, [this](const QString &key) {
        // An editor failure takes the application's way for unhandled errors.
        const QString serious = seriousErrorMessage(QStringLiteral("Main.MoviePlayer1_KeyDownEvent"));
        guarded(GuardMessages(serious, QString(), serious), [&] { MoviePlayer1_KeyDownEvent(key); });
    });
    connect(player, &BetterMoviePlayer::WaveFormEvent, this, &MovieSection::MoviePlayer1_WaveFormEvent);
    connect(player, &BetterMoviePlayer::MarkInEvent, this, &MovieSection::MoviePlayer1_MarkInEvent);
    connect(player, &BetterMoviePlayer::MarkOutEvent, this, &MovieSection::MoviePlayer1_MarkOutEvent);
    connect(player, &BetterMoviePlayer::PositionChangedEvent, this,
            &MovieSection::MoviePlayer1_PositionChangedEvent);
    // These are function members and not signals because the player needs an answer back from
    // each. They capture the section, so they must not be called once it is gone.
    player->HasTitleEvent = [this](double frame) { return MoviePlayer1_HasTitleEvent(frame); };
    player->GetOffsetFrames = [this] { return MoviePlayer1_GetOffsetFrames(); };
    player->ReadingSpeed = [] { return double(Preferences::installed()->readingspeed); };

    movieCanvas_->MouseDown = [this](int x, int y) { return MovieCanvas_MouseDown(x, y); };
    connect(movieCanvas_, &FocusCanvas::MouseUp, this, &MovieSection::MovieCanvas_MouseUp);
    connect(movieCanvas_, &FocusCanvas::GotFocus, this, &MovieSection::MovieCanvas_GotFocus);
    (new ControlHooks(movieGroup_))->MouseDown = [this](int x, int y) { return MovieGroup_MouseDown(x, y); };
    auto *offset = new ControlHooks(movieOffsetField_);
    offset->GotFocus = [this] { MovieOffsetField_GotFocus(); };
    offset->KeyDown = [this](const QString &key) { return MovieOffsetField_KeyDown(key); };
    // textChanged and toggled also fire when the program sets the text or the check mark, so both
    // handlers run for a change made in code as well as for one made by the user.
    connect(movieOffsetField_, &QLineEdit::textChanged, this, &MovieSection::MovieOffsetField_TextChange);
    connect(movieSyncOption_, &QCheckBox::toggled, this, &MovieSection::MovieSyncOption_Action);
    connect(frameRateMenu_, &PopUpMenu2::Change, this, &MovieSection::FrameRateMenu_Change);
    connect(movieTimer_, &Timer::Action, this, &MovieSection::MovieTimer_Action);
    connect(timeline1_, &Timeline::PositionEvent, this, &MovieSection::Timeline1_PositionEvent);
    connect(timeline1_, &Timeline::MouseDownEvent, this, &MovieSection::Timeline1_MouseDownEvent);
    connect(waveCanvas_, &WaveformCanvas::GetWaveformEvent, this, &MovieSection::WaveCanvas_GetWaveformEvent);
    connect(waveCanvas_, &WaveformCanvas::PositionEvent, this, &MovieSection::WaveCanvas_PositionEvent);
    connect(waveCanvas_, &WaveformCanvas::Mousedownevent, this, &MovieSection::WaveCanvas_Mousedownevent);
    // Like the player's callbacks, this one returns a value to the strip that asks.
    waveCanvas_->GetLastPosition = [this] { return WaveCanvas_GetLastPosition(); };
    connect(eventReceiver1_, &EventReceiver::DoEventsEvent, this, &MovieSection::EventReceiver1_DoEventsEvent);
}

// Only turns items on. An item whose condition fails keeps the state it had, so the menus have to
// be disabled before this is called.
void MovieSection::EnableMenuItems()
{
    if (!moviePlayer1_->hasMovie())
        return;
    for (MenuItem *item : {FileRemoveMovie(), SpottingPlayForward(), SpottingStop(), SpottingPlayBackward(),
                           SpottingMarkIn(), SpottingMarkOut()})
        item->setEnabled(true);
    if (document_->movieTitleList().titlecount() >= 1)
        SpottingMarkTitle()->setEnabled(true);
    // The comparison is strict: with equal marks, such as both at zero, New Title and Update
    // Timecode are not enabled.
    if (moviePlayer1_->inpoint < moviePlayer1_->outpoint) {
        SpottingNewTitle()->setEnabled(true);
        SpottingUpdateTimecode()->setEnabled(true);
    }
    SpottingIncreaseWavefom()->setEnabled(true);
    SpottingReduceWaveform()->setEnabled(true);
}

// Moves and shows the section's controls as the window layout has worked them out. The player,
// canvas, group and panel fields follow movieVisible, while the two strips have a flag of their
// own.
void MovieSection::place(const WindowLayout::Result &r)
{
    const bool open = r.movieVisible;
    layout_.place(moviePlayer1_, r.player);
    moviePlayer1_->setVisible(open);
    layout_.place(movieCanvas_, r.movieCanvas);
    movieCanvas_->setVisible(open);
    // The panel's fields stand in MovieGroup; the group keeps their offsets.
    const QPoint shift = r.movieGroup - layout_.designedBounds(movieGroup_).topLeft();
    layout_.place(movieGroup_, r.movieGroup);
    movieGroup_->setVisible(open);
    // Each field moves by the same shift as the group. A group designed at 358, 211 and now due at
    // 358, 251 gives a shift of 0, 40, which takes the frame rate menu from 448, 216 to 448, 256.
    // A new field in the panel must be added to this list, or it stays behind when the group
    // moves.
    for (QWidget *control : std::initializer_list<QWidget *>{
             staticText7_, frameRateMenu_, staticText4_, movieOffsetField_, movieSyncOption_, staticText5_,
             moviePositionLabel_, staticText6_, movieMarkInLabel_, staticText8_, movieMarkOutLabel_,
             movieDurationTextLabel_, movieDurationLabel_, staticText10_, movieStatusLabel_}) {
        layout_.place(control, layout_.designedBounds(control).topLeft() + shift);
        control->setVisible(open);
    }
    layout_.place(timeline1_, r.timeline);
    timeline1_->setVisible(r.stripsVisible);
    layout_.place(waveCanvas_, r.waveform);
    waveCanvas_->setVisible(r.stripsVisible);
}

// The timer goes off first, so it does not keep ticking while the movie is taken away. Unlike
// _FileRemoveMovie_Action, this does not tell the document that its movie is gone.
void MovieSection::CloseMovie()
{
    movieTimer_->setMode(Timer::ModeOff);
    moviePlayer1_->removeMovie();
}

void MovieSection::underline(QWidget *label, bool on)
{
    QFont font = label->font();
    font.setUnderline(on);
    label->setFont(font);
}

// Built anew on each call from the style's timecode and the text of the offset field. A result
// kept across a change of either would convert with the old values, so callers fetch one for each
// operation.
MovieTime MovieSection::movieTime() const
{
    return MovieTime(document_->movieStyle().GetTimeCode(), movieOffsetField_->text());
}

// isHidden tells whether the player itself was hidden, whereas isVisible would also be false while
// its window is not on screen.
bool MovieSection::playerShown() const
{
    return !moviePlayer1_->isHidden();
}

bool MovieSection::syncTicked() const
{
    return movieSyncOption_->isChecked();
}

// --- Attaching the movie ------------------------------------------------------

bool MovieSection::SetMovieFile(const FileRef &file)
{
    BetterMoviePlayer &player = *moviePlayer1_;
    // Stays true on the removing path too, so false means just one thing: the file exists but the
    // player could not open it.
    bool opened = true;
    if (file.exists()) {
        const QString path = QFileInfo(file.path()).absoluteFilePath();
        opened = player.openMovie(path);
        if (opened) {
            const Subtitle &style = document_->movieStyle();
            // Size and frame rate are read from the style when the movie is attached. After a
            // change of the video standard the movie has to be attached again to pick them up, as
            // Main::VideoFormatMenu_Change does.
            const QSize size = MoviePlayerSize::forFrame(style.height, style.widthreal);
            player.resize(size);
            player.framerate = style.GetTimeCode().GetSpeed();
            player.moviepath = path;
            document_->movieAttached(path, file.name());
            setmovieinterestingpoints();
        }
        waveCanvas_->show();
        // The cached waveform was made for the movie before this one, so both branches drop it.
        player.waveformcache.clear();
    } else {
        player.waveformcache.clear();
        player.removeMovie();
        // Empty strings tell the document that it has no movie any more.
        document_->movieAttached(QString(), QString());
        waveCanvas_->hide();
    }
    document_->layoutChanged();
    // The strips, at their laid-out width, take the titles along the movie.
    if (file.exists())
        Titlelist_BuildTitleMapEvent();
    return opened;
}

// Switches the keyboard between the movie and the title list, together with the timer mode and the
// underlined header that go with it. Giving the list its focus is left to the caller, as
// giveKeyboardBack does.
void MovieSection::SetMovieFocus(bool movie)
{
    // In a closed section nothing changes, neither the timer nor the underline nor what the
    // document is told.
    if (!headers_.open->isChecked())
        return;
    document_->setMovieHasKeyboard(movie);
    if (movie) {
        // The list follows the movie again when it gets the keyboard back.
        keepFoundText_ = false;
        // Taken from this window's control only: another window keeps its own.
        QWidget *focused = QApplication::focusWidget();
        if (focused && movieCanvas_->window()->isAncestorOf(focused))
            focused->clearFocus();
        // While the movie has the keyboard the timer repeats every 200 ms. When the keyboard
        // leaves, the single mode lets it fire once more, so the display catches up before the
        // ticking ends.
        movieTimer_->setMode(Timer::ModeMultiple);
        movieCanvas_->setFocus(Qt::OtherFocusReason);
    } else {
        movieTimer_->setMode(Timer::ModeSingle);
    }
    // Titles may have been edited since the last switch, so the points are rebuilt whichever way
    // the keyboard goes.
    setmovieinterestingpoints();
    underline(headers_.movie, movie);
}

// Gives the player the start of each title as a point in seconds. The old points are cleared
// first, so starts that were moved or deleted do not linger and unchanged ones are not added
// twice.
void MovieSection::setmovieinterestingpoints()
{
    BetterMoviePlayer &player = *moviePlayer1_;
    player.ClearInterestingPoints();
    const MovieTime time = movieTime();
    const qint32 offset = time.offsetFrames();
    const double speed = time.speed();
    // A start at frame 1500 with an offset of 250 at 25 frames per second becomes (1500 - 250) /
    // 25 = 50 seconds. The subtraction is done in 64 bits so that it cannot overflow, and a start
    // before the offset gives a negative time.
    for (const qint32 start : std::as_const(document_->movieTitleList().titletcstarts))
        player.AddInterestingPoint(double(qint64(start) - offset) / speed);
}

// Returns true in each case, a cancelled dialog and a movie that would not open included; the user
// learns of the latter from the message.
bool MovieSection::Fileimportmoviecommand()
{
    FileChoice choice;
    choice.prompt = Labels::text("movieselectprompt", "Select a Movie");
    // The dialog opens in the folder of the attached movie, failing that in the document's folder,
    // and for a document without a file in the Documents folder.
    const QString moviepath = document_->moviePath();
    const FileRef movie = moviepath.isEmpty() ? FileRef() : FileRef(moviepath);
    const FileRef document = document_->documentFile();
    if (!movie.isNull() && !movie.parent().isNull())
        choice.folder = movie.parent();
    else if (!document.isNull())
        choice.folder = document.parent();
    else
        choice.folder = Files::specialFolder(Files::Folder::Documents);
    choice.filters = FileTypes::dialogFilters(kMovieTypes);
    const FileRef file = Interaction::current().chooseOpenFile(choice);
    if (file.isNull())
        return true;
    // A file that is no playable movie is reported and changes nothing.
    if (!SetMovieFile(file)) {
        // The player keeps the reason for the failed opening, so it is asked for it here, directly
        // after the attempt.
        Interaction::current().message(moviePlayer1_->movieProblem());
        return true;
    }
    // Reached only once the movie is attached, so cancelling or a failed opening does not mark the
    // document as changed.
    document_->markChanged();
    return true;
}

// Removing is attaching a null file: SetMovieFile takes a file that does not exist as the request
// to clear the player, the waveform and the document's movie path.
bool MovieSection::_FileRemoveMovie_Action()
{
    SetMovieFile(FileRef());
    return true;
}
