/*
 * Shows a small window with a help text, two number fields, an echo line and one button that both
 * starts and stops a run of posted keystrokes. The player decides what happens; the window only
 * feeds it clicks and timer ticks. After each of these it copies the player's state back, the
 * button and echo through showState and the timer through followTimer. Field texts are kept as
 * settings, and a change of language relabels the controls and lays the field rows out again.
 */
#include "tools/AvidHelperTool.h"

#include "controls/ControlPlacement.h"
#include "controls/DesignedLayout.h"
#include "platform/KeyPoster.h"
#include "platform/Labels.h"
#include "platform/Text.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

#include <algorithm>

using ControlPlacement::named;

namespace {

const char *const helpLines[] = {
    "This tool automates the editing of the subtitles with a keymacro \"S T B ESC S ESC\" repeated for each subtitle",
    "1. Import the EDL of the subtitles and edit it into track V2 (or higher) of your film.",
    "2. Import subtitles in a new Bin.",
    "3. Clear the timeline and create a sequence \"all subtitles\" with all subtitles.",
    "4. Load the sequence \"all subtitles\" into the source monitor, activate track V1 only and go to the beginning.",
    "5. Load your film into the record monitor. Connect V1 from source to V2 and activate V2 only.",
    "6. Place the timeline cursor before the first subtitle and click on the record monitor.",
    "7. Type the number of subtitles into this window.",
    "8. Click on the run button of this window.",
    "9. WINDOWS only: You must now click on the timeline window within 2 seconds before the sequence starts.",
    "You may need to adjust the pause between edits if the avid is not responsive enough.",
};

QString helpText()
{
    QStringList lines;
    for (const char *line : helpLines)
        lines << QString::fromUtf8(line);
    // The lines are joined with carriage returns; showHelp turns them into the line feeds that the
    // text area is given.
    return lines.join(u'\r');
}

const QSize designedSize(374, 210);
// Each label ends at x 107 and its field starts at 113, a gap of 6 that placeFieldRows keeps when
// it moves the border between them. The fields end at x 365, which leaves the same margin of 9 as
// on the left.
const QRect numberOfTitlesLabelBounds(9, 123, 98, 22);
const QRect numberOfTitlesBounds(113, 123, 252, 22);
const QRect pauseLabelBounds(9, 151, 98, 22);
const QRect pauseBounds(113, 151, 252, 22);

// The text area shows line ends of any kind as its own.
void showHelp(QPlainTextEdit &field, const QString &text)
{
    field.setPlainText(Text::toLF(text));
}

} // namespace

void AvidHelperTool::bindMenuItems(MenuTarget &app)
{
    bindShowing(app, {QStringLiteral("ToolsAvidHelper")});
}

AvidHelperTool::AvidHelperTool()
    : ToolWindow(&ToolSettings::aviddict, designedSize),
      layout_(std::make_unique<DesignedLayout>(centralWidget(), designedSize))
{
    setWindowTitle(QStringLiteral("Avid Helper"));
    // It stays in front of the editing system while that one has the keys.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    // The controls come first, as the Open methods write into fields that are null until then.
    CreateControls();
    NumberOfTitlesField_Open();
    PauseField_Open();
    Event_Open();
    // A new player reports its timer as on, so this starts the first 1000 ms wait. That tick finds
    // an empty script and switches the timer off again.
    followTimer();
}

// Defined here, where DesignedLayout is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
AvidHelperTool::~AvidHelperTool() = default;

bool AvidHelperTool::event(QEvent *event)
{
    // Above every window it would hide a modal one it cannot be clicked away
    // from, the question at Quit included: while one blocks it, it stands
    // among the other windows. The native window alone changes, as the
    // widget's would be hidden and shown again.
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowBlocked || type == QEvent::WindowUnblocked) {
        // There is no native handle until the window has been created, and then there is nothing
        // to change.
        if (QWindow *native = windowHandle())
            native->setFlag(Qt::WindowStaysOnTopHint, type == QEvent::WindowUnblocked);
    }
    return ToolWindow::event(event);
}

void AvidHelperTool::CreateControls()
{
    QWidget *w = centralWidget();
    editField1_ = named(layout_->place(new QPlainTextEdit(w), QRect(9, 9, 356, 108)), "EditField1");
    editField1_->setReadOnly(true);
    editField1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    showHelp(*editField1_, helpText());
    numberOfTitlesLabel_ = new QLabel(QStringLiteral("Number of titles"), w);
    numberOfTitlesLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numberOfTitlesField_ = named(new QLineEdit(w), "NumberOfTitlesField");
    pauseLabel_ = new QLabel(QStringLiteral("Pause in msec"), w);
    pauseLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pauseField_ = named(new QLineEdit(w), "PauseField");
    // Both rows are placed in one go, since each label's width depends on the text of the other;
    // all four widgets must exist by now.
    placeFieldRows();
    // The echo reaches to the button: it shows the run's progress texts.
    echoLabel_ = named(layout_->place(new QLabel(w), QRect(9, 179, 270, 22)), "EchoLabel");
    // Left to itself, a QLabel guesses from the text whether it is rich text; the echo is to
    // appear letter for letter.
    echoLabel_->setTextFormat(Qt::PlainText);
    runButton_ = named(layout_->place(new QPushButton(QStringLiteral("Run"), w), QRect(285, 179, 80, 22)), "RunButton");
    runButton_->setDefault(true);

    named(&timer1_, "Timer1");
    // The timer repeats, so successive lines with an unchanged period need no new start.
    timer1_.setSingleShot(false);
    connect(runButton_, &QPushButton::clicked, this, [this] { RunButton_Action(); });
    connect(&timer1_, &QTimer::timeout, this, [this] { Timer1_Action(); });
}

void AvidHelperTool::NumberOfTitlesField_Open()
{
    numberOfTitlesField_->setText(QStringLiteral("50"));
}

void AvidHelperTool::PauseField_Open()
{
    pauseField_->setText(QStringLiteral("500"));
}

void AvidHelperTool::restoreSettings(const Dictionary &stored)
{
    // The keys must stay the same as in storedSettings, or a saved text is not found again.
    restoreText(numberOfTitlesField_, stored, "numberoftitles");
    restoreText(pauseField_, stored, "pause");
}

Dictionary AvidHelperTool::storedSettings() const
{
    Dictionary d;
    // The texts are stored as typed; they are read as numbers only when a run starts.
    d.setValue(QStringLiteral("numberoftitles"), numberOfTitlesField_->text());
    d.setValue(QStringLiteral("pause"), pauseField_->text());
    return d;
}

void AvidHelperTool::SetLanguage()
{
    relabel({
        {"avidtitle", [this](const QString &t) { setWindowTitle(t); }},
        {"avidhelp", [this](const QString &t) { showHelp(*editField1_, t); }},
        {"avidnumberoftitles", [this](const QString &t) { numberOfTitlesLabel_->setText(t); }},
        {"avidpause", [this](const QString &t) { pauseLabel_->setText(t); }},
        {"avidrun", [this](const QString &t) { pRun = t; }},
        {"avidstop", [this](const QString &t) { pStop = t; }},
    });
    // The new run and stop captions have only been kept in pRun and pStop so far; this puts the
    // one that fits the player's state on the button, even in the middle of a run.
    showState();
    placeFieldRows();
    layout_->fit();
}

void AvidHelperTool::placeFieldRows()
{
    // One common widening keeps the two fields aligned. If the wider label needs 20 more than its
    // 98, both labels become 118 wide and both fields start at 133 instead of 113 with a width of
    // 232, so their right edge stays at 365.
    const int wider = std::max(widthBeyondDesign(numberOfTitlesLabel_, numberOfTitlesLabelBounds.width()),
                               widthBeyondDesign(pauseLabel_, pauseLabelBounds.width()));
    layout_->place(numberOfTitlesLabel_, numberOfTitlesLabelBounds.adjusted(0, 0, wider, 0));
    layout_->place(numberOfTitlesField_, numberOfTitlesBounds.adjusted(wider, 0, 0, 0));
    layout_->place(pauseLabel_, pauseLabelBounds.adjusted(0, 0, wider, 0));
    layout_->place(pauseField_, pauseBounds.adjusted(wider, 0, 0, 0));
}

void AvidHelperTool::RunButton_Action()
{
    using State = AvidScriptPlayer::State;
    if (player_.state() == State::Idle) {
        const KeyPoster *poster = KeyPoster::current();
        if (!poster || !poster->canPost()) {
            // The message goes straight to the label and the method returns, because showState
            // would overwrite it with the player's own echo.
            echoLabel_->setText(Labels::text("avidcannotpost", "Cannot post keys on this display"));
            return;
        }
        player_.start(numberOfTitlesField_->text(), pauseField_->text());
    } else {
        // This also covers a run that is already stopping, where the player ignores the call.
        player_.stop();
    }
    showState();
    followTimer();
}

void AvidHelperTool::Timer1_Action()
{
    // The poster is asked for anew at each tick and may be null; the player then shows the keys
    // without posting them.
    player_.tick(KeyPoster::current());
    showState();
    followTimer();
}

void AvidHelperTool::showState()
{
    using State = AvidScriptPlayer::State;
    // The role of the button follows the run, not its caption, so labels
    // that a language lacks or shares cannot turn Stop into another Run.
    const State state = player_.state();
    switch (state) {
    case State::Idle:
        runButton_->setText(pRun.isEmpty() ? QStringLiteral("Run") : pRun);
        break;
    case State::Waiting:
    case State::Playing:
        runButton_->setText(pStop.isEmpty() ? QStringLiteral("Stop") : pStop);
        break;
    case State::Stopping:
        // The run ends only at the next tick, so until then the button offers neither role.
        runButton_->setText(QStringLiteral("..."));
        break;
    }
    runButton_->setDefault(state == State::Idle);
    echoLabel_->setText(player_.echo());
}

void AvidHelperTool::followTimer()
{
    if (!player_.timerOn())
        timer1_.stop();
    else if (!timer1_.isActive() || timer1_.interval() != player_.period())
        timer1_.start(player_.period()); // a new period counts from this tick on
}
