#pragma once

#include "timecode/TimeCode.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class BetterMoviePlayer;
class DesignedLayout;
class EventReceiver;
class FileRef;
class FocusCanvas;
class MovieSectionDocument;
class MovieTime;
class Picture;
class PopUpMenu2;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QToolButton;
class QWidget;
class StaticText2;
class Timeline;
class Timer;
class WaveformCanvas;
namespace WindowLayout {
struct Result;
}

// The movie section of a document window: the movie player and the canvas
// over it, the panel beside it (frame rate, movie offset, sync, position,
// marks, status), the timeline and waveform strips under it, and the movie
// timer that keeps the movie and the title list in step. Its controls stand
// in the window's content among the other sections' controls, where the
// window's layout places them; the section works on the document only
// through MovieSectionDocument. Handler names are the window's; the menus
// bind them, and the window's users reach them through Main::movieSection().
class MovieSection : public QObject {
public:
    // The window's section headers that the section reads or marks.
    struct Headers {
        QToolButton *open = nullptr;      // MovieDT: the section is open while it is checked
        StaticText2 *movie = nullptr;     // MovieLabel: underlined while the movie has the keyboard
        StaticText2 *titleList = nullptr; // PreviewLabel: underlined while the title list has it
    };

    // layout: the window's, in whose content the section's controls stand.
    MovieSection(std::unique_ptr<MovieSectionDocument> document, DesignedLayout &layout, const Headers &headers,
                 QObject *parent);
    ~MovieSection() override;

    BetterMoviePlayer *MoviePlayer1() const { return moviePlayer1_; }
    QLineEdit *MovieOffsetField() const { return movieOffsetField_; }
    QCheckBox *MovieSyncOption() const { return movieSyncOption_; }
    PopUpMenu2 *FrameRateMenu() const { return frameRateMenu_; }
    StaticText2 *StaticText7() const { return staticText7_; }
    StaticText2 *StaticText4() const { return staticText4_; }
    StaticText2 *StaticText5() const { return staticText5_; }
    StaticText2 *MoviePositionLabel() const { return moviePositionLabel_; }
    StaticText2 *StaticText6() const { return staticText6_; }
    StaticText2 *StaticText8() const { return staticText8_; }
    StaticText2 *MovieDurationTextLabel() const { return movieDurationTextLabel_; }
    StaticText2 *StaticText10() const { return staticText10_; }
    StaticText2 *MovieStatusLabel() const { return movieStatusLabel_; }
    FocusCanvas *MovieCanvas() const { return movieCanvas_; }
    EventReceiver *EventReceiver1() const { return eventReceiver1_; }

    // The movie position seen at the previous timer tick that had a movie.
    double lastposition = 0;

    // The section's share of the window layout, and of its menu items.
    void place(const WindowLayout::Result &layout);
    void EnableMenuItems();
    void CloseMovie();

    // Attaching the movie (MovieSection.cpp).
    bool SetMovieFile(const FileRef &file);
    void setmovieinterestingpoints();
    bool Fileimportmoviecommand();
    bool _FileRemoveMovie_Action();
    void SetMovieFocus(bool movie);

    // The movie timer and the title list following the movie (MovieSectionTimer.cpp).
    void MovieTimer_Action();
    bool Titlelist_Keydown(const QString &key);
    void Titlelist_CurrentTC(const TimeCode &timecode, bool force);
    void Titlelist_LostFocus();
    void Titlelist_GotFocus();
    // The title list's selection was found for the user (Find, Replace): the
    // movie goes to its title, and the list keeps it when it gets the keyboard.
    void Titlelist_FoundText();
    // The whole list changed (Replace All, an undo) while it follows the
    // movie (Sync ticked, the player shown, the keyboard elsewhere): it goes
    // to the movie's title at once, as the movie timer takes it there when
    // the movie moves. False when the list does not follow the movie.
    bool Titlelist_FollowMovie();
    // An edit moved the list's titles under the caret (an undo, a redo, a
    // join): with Sync ticked the caret's title leads, where the list does
    // not follow the movie: the list shows its block and its heading, and the
    // movie goes to its in point.
    void Titlelist_CaretTitleLeads();
    void Titlelist_TextChangeEvent();
    TimeCode Titlelist_GetCurrentTC();
    bool Titlelist_SyncEnabled();
    void SetMoviePosition(const TimeCode &timecode);
    // The modifiers of the key the window is handling, which the spotting
    // keys take before the keyboard's state; none between keys.
    void setKeyModifiers(std::optional<Qt::KeyboardModifiers> modifiers) { keyModifiers_ = modifiers; }
    // Either mark may be absent.
    void SetMarks(const std::optional<TimeCode> &in, const std::optional<TimeCode> &out);
    void Play(double rate);
    void Jog(qint32 n);
    bool _SpottingPlayForward_Action();
    bool _SpottingStop_Action();
    bool _SpottingPlayBackward_Action();
    bool _SpottingMarkIn_Action();
    bool _SpottingMarkOut_Action();

    // The panel and the strips (MovieSectionPanel.cpp).
    qint32 MoviePlayer1_GetOffsetFrames();
    void MovieOffsetField_GotFocus();
    bool MovieOffsetField_KeyDown(const QString &key);
    void FrameRateMenu_Open();
    bool MovieCanvas_MouseDown(int x, int y);
    void MovieCanvas_MouseUp(int x, int y);
    bool MovieGroup_MouseDown(int x, int y);
    void Titlelist_BuildTitleMapEvent();
    void Timeline1_MouseDownEvent();
    void Timeline1_PositionEvent(double seconds);
    double WaveCanvas_GetLastPosition();
    void WaveCanvas_PositionEvent(double seconds);
    bool _SpottingIncreaseWavefom_Action();
    bool _SpottingReduceWaveform_Action();

    // Spotting: the keys the player hands back and the Spotting commands
    // (MovieSectionSpotting.cpp).
    void SplitTitle();
    bool _SpottingNewTitle_Action();
    bool _SpottingSplitTitle_Action();
    bool _SpottingJoinTitle_Action();
    bool _SpottingMarkTitle_Action();
    bool _SpottingUpdateTimecode_Action();
    bool _SpottingSortbyTimecode_Action();
    qint32 MoviePlayer1_HasTitleEvent(double frame);

private:
    void CreateControls();
    void ConnectControls();
    MovieTime movieTime() const;
    // With Sync ticked, the movie goes to the in point of the caret's title.
    void moveToSelectedTitle();
    // One more refresh tick, unless the timer already repeats.
    void refreshMovieSoon();
    // The keyboard goes back to the title list.
    void giveKeyboardBack();
    // Marks the section label of whichever side has the keyboard.
    static void underline(QWidget *label, bool on);
    bool playerShown() const;
    bool syncTicked() const;
    // The marks from the selected title; false when it lacks a timecode.
    bool marksFromSelectedTitle(const MovieTime &time);
    // The player's marks as the document's timecodes; the player stops.
    std::pair<TimeCode, TimeCode> stopAtMarks();
    // While the title list follows an attached movie: the movie position as
    // the document's timecode, the player stopped; otherwise none.
    std::optional<TimeCode> stopAtPosition(const MovieTime &time);

    void MoviePlayer1_Play();
    void MoviePlayer1_PositionChangedEvent();
    void MoviePlayer1_MarkInEvent(double seconds);
    void MoviePlayer1_MarkOutEvent(double seconds);
    void MoviePlayer1_KeyDownEvent(const QString &key);
    void MoviePlayer1_WaveFormEvent(const Picture &picture);
    void EventReceiver1_DoEventsEvent();
    void MovieOffsetField_TextChange();
    void MovieSyncOption_Action();
    void FrameRateMenu_Change();
    void MovieCanvas_GotFocus();
    void WaveCanvas_GetWaveformEvent();
    void WaveCanvas_Mousedownevent();
    void NewTitle();
    void UpdateTimecode();
    void JoinTitle();

    const std::unique_ptr<MovieSectionDocument> document_;
    const Headers headers_;
    DesignedLayout &layout_;

    QGroupBox *movieGroup_ = nullptr;
    QLineEdit *movieOffsetField_ = nullptr;
    QCheckBox *movieSyncOption_ = nullptr;
    PopUpMenu2 *frameRateMenu_ = nullptr;
    BetterMoviePlayer *moviePlayer1_ = nullptr;
    StaticText2 *staticText7_ = nullptr;
    StaticText2 *staticText4_ = nullptr;
    StaticText2 *staticText5_ = nullptr;
    StaticText2 *moviePositionLabel_ = nullptr;
    StaticText2 *staticText6_ = nullptr;
    StaticText2 *movieMarkInLabel_ = nullptr;
    StaticText2 *staticText8_ = nullptr;
    StaticText2 *movieMarkOutLabel_ = nullptr;
    StaticText2 *movieDurationTextLabel_ = nullptr;
    StaticText2 *movieDurationLabel_ = nullptr;
    StaticText2 *staticText10_ = nullptr;
    StaticText2 *movieStatusLabel_ = nullptr;
    Timer *movieTimer_ = nullptr;
    FocusCanvas *movieCanvas_ = nullptr;
    Timeline *timeline1_ = nullptr;
    EventReceiver *eventReceiver1_ = nullptr;
    WaveformCanvas *waveCanvas_ = nullptr;
    // The list keeps its selection the next time it gets the keyboard.
    bool keepFoundText_ = false;
    std::optional<Qt::KeyboardModifiers> keyModifiers_;
};
