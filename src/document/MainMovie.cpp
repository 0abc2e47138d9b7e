// The document window's movie section: its controls, menu items and layout,
// and attaching a movie to the document.
#include "document/Main.h"

#include "app/FileTypes.h"
#include "controls/PopUpMenu2.h"
#include "controls/StaticText2.h"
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
#include "titles/EditTitle.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The movie timer's period.
constexpr int kMovieTimerMs = 200;

// The file types a movie is chosen from.
const QString kMovieTypes =
    QStringLiteral("video/quicktime;video/x-dv;video/mp4;video/mpeg;video/MMCH;video/x-msvideo;smil");

StaticText2 *panelLabel(QWidget *parent, const QString &text, int left, int top, bool caption)
{
    auto *label = new StaticText2(text, parent);
    label->setGeometry(left, top, caption ? 61 : 120, 20);
    if (caption)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

void Main::CreateMovieControls()
{
    QWidget *w = content();
    movieCanvas_ = new FocusCanvas(w);
    movieCanvas_->setGeometry(21, 206, 311, 170);
    movieCanvas_->hide();
    moviePlayer1_ = new BetterMoviePlayer(MovieEngines::create(), w);
    moviePlayer1_->setGeometry(21, 211, 320, 180);
    moviePlayer1_->hide();
    // The canvas lies over the player's picture and takes its clicks and keys.
    movieCanvas_->raise();
    const QString zero = QStringLiteral("00:00:00:00");
    staticText7_ = panelLabel(w, QStringLiteral("Framerate:"), 379, 219, true);
    staticText4_ = panelLabel(w, QStringLiteral("Offset:"), 379, 244, true);
    staticText5_ = panelLabel(w, QStringLiteral("Position:"), 379, 292, true);
    moviePositionLabel_ = panelLabel(w, zero, 449, 292, false);
    staticText6_ = panelLabel(w, QStringLiteral("In:"), 379, 316, true);
    movieMarkInLabel_ = panelLabel(w, zero, 449, 316, false);
    staticText8_ = panelLabel(w, QStringLiteral("Out:"), 379, 340, true);
    movieMarkOutLabel_ = panelLabel(w, zero, 449, 340, false);
    movieDurationTextLabel_ = panelLabel(w, QStringLiteral("Duration:"), 379, 364, true);
    movieDurationLabel_ = panelLabel(w, zero, 449, 364, false);
    staticText10_ = panelLabel(w, QStringLiteral("Status:"), 379, 388, true);
    movieStatusLabel_ = panelLabel(w, QStringLiteral("Stop"), 449, 388, false);
    timeline1_ = new Timeline(w);
    timeline1_->setGeometry(160, 292, 200, 26);
    waveCanvas_ = new WaveformCanvas(w);
    waveCanvas_->setGeometry(194, 302, 200, 26);
    waveCanvas_->hide();
    movieTimer_ = new Timer(this);
    movieTimer_->setPeriod(kMovieTimerMs);
    eventReceiver1_ = new EventReceiver(this);
    setTabOrder(movieOffsetField_, movieCanvas_);
    setTabOrder(movieCanvas_, exportPrefixField_);

    BetterMoviePlayer *player = moviePlayer1_;
    connect(player, &BetterMoviePlayer::PlayEvent, this, &Main::MoviePlayer1_Play);
    connect(player, &BetterMoviePlayer::KeyDownEvent, this, [this](const QString &key) {
        // An editor failure takes the application's way for unhandled errors.
        const QString serious = seriousErrorMessage(QStringLiteral("Main.MoviePlayer1_KeyDownEvent"));
        guarded(GuardMessages(serious, QString(), serious), [&] { MoviePlayer1_KeyDownEvent(key); });
    });
    connect(player, &BetterMoviePlayer::WaveFormEvent, this, &Main::MoviePlayer1_WaveFormEvent);
    connect(player, &BetterMoviePlayer::MarkInEvent, this, &Main::MoviePlayer1_MarkInEvent);
    connect(player, &BetterMoviePlayer::MarkOutEvent, this, &Main::MoviePlayer1_MarkOutEvent);
    connect(player, &BetterMoviePlayer::PositionChangedEvent, this, &Main::MoviePlayer1_PositionChangedEvent);
    player->HasTitleEvent = [this](double frame) { return MoviePlayer1_HasTitleEvent(frame); };
    player->GetOffsetFrames = [this] { return MoviePlayer1_GetOffsetFrames(); };
    player->ReadingSpeed = [] { return double(Preferences::installed()->readingspeed); };

    movieCanvas_->MouseDown = [this](int x, int y) { return MovieCanvas_MouseDown(x, y); };
    connect(movieCanvas_, &FocusCanvas::MouseUp, this, &Main::MovieCanvas_MouseUp);
    connect(movieCanvas_, &FocusCanvas::GotFocus, this, &Main::MovieCanvas_GotFocus);
    (new ControlHooks(movieGroup_))->MouseDown = [this](int x, int y) { return MovieGroup_MouseDown(x, y); };
    (new ControlHooks(titlelistselector_))->MouseDown = [this](int x, int y) {
        return Titlelistselector_MouseDown(x, y);
    };
    auto *offset = new ControlHooks(movieOffsetField_);
    offset->GotFocus = [this] { MovieOffsetField_GotFocus(); };
    offset->KeyDown = [this](const QString &key) { return MovieOffsetField_KeyDown(key); };
    connect(movieOffsetField_, &QLineEdit::textChanged, this, &Main::MovieOffsetField_TextChange);
    connect(movieSyncOption_, &QCheckBox::toggled, this, &Main::MovieSyncOption_Action);
    connect(frameRateMenu_, &PopUpMenu2::Change, this, &Main::FrameRateMenu_Change);
    connect(movieTimer_, &Timer::Action, this, &Main::MovieTimer_Action);
    connect(timeline1_, &Timeline::PositionEvent, this, &Main::Timeline1_PositionEvent);
    connect(timeline1_, &Timeline::MouseDownEvent, this, &Main::Timeline1_MouseDownEvent);
    connect(waveCanvas_, &WaveformCanvas::GetWaveformEvent, this, &Main::WaveCanvas_GetWaveformEvent);
    connect(waveCanvas_, &WaveformCanvas::PositionEvent, this, &Main::WaveCanvas_PositionEvent);
    connect(waveCanvas_, &WaveformCanvas::Mousedownevent, this, &Main::WaveCanvas_Mousedownevent);
    waveCanvas_->GetLastPosition = [this] { return WaveCanvas_GetLastPosition(); };
    connect(eventReceiver1_, &EventReceiver::DoEventsEvent, this, &Main::EventReceiver1_DoEventsEvent);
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

void Main::EnableMovieMenuItems()
{
    if (!moviePlayer1_->hasMovie())
        return;
    for (MenuItem *item : {FileRemoveMovie(), SpottingPlayForward(), SpottingStop(), SpottingPlayBackward(),
                           SpottingMarkIn(), SpottingMarkOut()})
        item->setEnabled(true);
    if (titlelist_->titlecount() >= 1)
        SpottingMarkTitle()->setEnabled(true);
    if (moviePlayer1_->inpoint < moviePlayer1_->outpoint) {
        SpottingNewTitle()->setEnabled(true);
        SpottingUpdateTimecode()->setEnabled(true);
    }
    SpottingIncreaseWavefom()->setEnabled(true);
    SpottingReduceWaveform()->setEnabled(true);
}

void Main::placeMovieSection(const WindowLayout::Result &r)
{
    const bool open = r.movieVisible;
    moviePlayer1_->setGeometry(r.player);
    moviePlayer1_->setVisible(open);
    movieCanvas_->setGeometry(r.movieCanvas);
    movieCanvas_->setVisible(open);
    // The panel's fields stand in MovieGroup; the group keeps their offsets.
    const QPoint shift = r.movieGroup - movieGroup_->pos();
    movieGroup_->move(r.movieGroup);
    movieGroup_->setVisible(open);
    for (QWidget *control : std::initializer_list<QWidget *>{
             staticText7_, frameRateMenu_, staticText4_, movieOffsetField_, movieSyncOption_, staticText5_,
             moviePositionLabel_, staticText6_, movieMarkInLabel_, staticText8_, movieMarkOutLabel_,
             movieDurationTextLabel_, movieDurationLabel_, staticText10_, movieStatusLabel_}) {
        control->move(control->pos() + shift);
        control->setVisible(open);
    }
    timeline1_->setGeometry(r.timeline);
    timeline1_->setVisible(r.stripsVisible);
    waveCanvas_->setGeometry(r.waveform);
    waveCanvas_->setVisible(r.stripsVisible);
}

void Main::CloseMovie()
{
    movieTimer_->setMode(Timer::ModeOff);
    moviePlayer1_->removeMovie();
}

void Main::underline(QWidget *label, bool on)
{
    QFont font = label->font();
    font.setUnderline(on);
    label->setFont(font);
}

MovieTime Main::movieTime() const
{
    return MovieTime(style->GetTimeCode(), movieOffsetField_->text());
}

bool Main::playerShown() const
{
    return !moviePlayer1_->isHidden();
}

bool Main::syncTicked() const
{
    return movieSyncOption_->isChecked();
}

// --- Attaching the movie ------------------------------------------------------

bool Main::SetMovieFile(const FileRef &file)
{
    BetterMoviePlayer &player = *moviePlayer1_;
    bool opened = true;
    if (file.exists()) {
        const QString path = QFileInfo(file.path()).absoluteFilePath();
        opened = player.openMovie(path);
        if (opened) {
            const QSize size = MoviePlayerSize::forFrame(style->height, style->widthreal);
            player.resize(size);
            player.framerate = style->GetTimeCode().GetSpeed();
            moviepath = path;
            player.moviepath = path;
            moviefilename = file.name();
            movieLabel_->settext(pmovie + QLatin1Char(' ') + moviepath);
            setmovieinterestingpoints();
        }
        waveCanvas_->show();
        player.waveformcache.clear();
        player.SetWaveform();
    } else {
        player.waveformcache.clear();
        player.removeMovie();
        moviepath.clear();
        moviefilename.clear();
        movieLabel_->settext(pmovie);
        waveCanvas_->hide();
    }
    setlayout();
    return opened;
}

void Main::restoreMovie()
{
    if (!moviepath.isEmpty()) {
        const FileRef file(moviepath);
        if (file.exists())
            SetMovieFile(file);
    }
    if (!moviePlayer1_->hasMovie())
        moviepath.clear();
}

void Main::SetMovieFocus(bool movie)
{
    if (!movieDT_->isChecked())
        return;
    moviefocus = movie;
    if (movie) {
        // Taken from this window's control only: another window keeps its own.
        QWidget *focused = QApplication::focusWidget();
        if (focused && isAncestorOf(focused))
            focused->clearFocus();
        movieTimer_->setMode(Timer::ModeMultiple);
        movieCanvas_->setFocus(Qt::OtherFocusReason);
    } else {
        movieTimer_->setMode(Timer::ModeSingle);
    }
    setmovieinterestingpoints();
    underline(movieLabel_, movie);
}

void Main::setmovieinterestingpoints()
{
    BetterMoviePlayer &player = *moviePlayer1_;
    player.ClearInterestingPoints();
    const MovieTime time = movieTime();
    const qint32 offset = time.offsetFrames();
    const double speed = time.speed();
    for (const qint32 start : std::as_const(titlelist_->titletcstarts))
        player.AddInterestingPoint(double(qint64(start) - offset) / speed);
}

bool Main::Fileimportmoviecommand()
{
    FileChoice choice;
    const FileRef movie = moviepath.isEmpty() ? FileRef() : FileRef(moviepath);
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
        Interaction::current().message(moviePlayer1_->movieProblem());
        return true;
    }
    HasChanged(true);
    return true;
}

bool Main::_FileImportMovie_Action()
{
    return Fileimportmoviecommand();
}

bool Main::_FileRemoveMovie_Action()
{
    SetMovieFile(FileRef());
    return true;
}
