/*
 * Builds the document window and routes its events. Construction runs in a fixed order: the
 * controls are created at their designed places, then the menu handlers and the controls' Open
 * steps run, where Titlelist_Open makes the style that the window, the title object and the editor
 * share. After that, resizes and the section triangles lead to a new layout, activation makes the
 * window the front document and lends its style to the host, and keys go to the movie player or
 * the list by moviefocus.
 */
#include "document/Main.h"

#include "controls/Canvas3.h"
#include "controls/ControlPlacement.h"
#include "controls/PopUpMenu2.h"
#include "controls/StaticText2.h"
#include "document/DocumentHost.h"
#include "document/MainExportFacts.h"
#include "document/MainMonitorDocument.h"
#include "document/MainTitleListDocument.h"
#include "document/MovieSection.h"
#include "document/StyleDocument.h"
#include "document/StylePanel.h"
#include "document/WindowControls.h"
#include "movie/BetterMoviePlayer.h"
#include "platform/KeyText.h"
#include "platform/Timer.h"
#include "shell/MenuBarView.h"
#include "shell/Preferences.h"
#include "style/Subtitle.h"
#include "platform/Labels.h"
#include "titles/Canvas3Preview.h"
#include "titles/EditTitle.h"
#include "titles/OneTitle.h"
#include "titles/PlainTextLabel.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

using namespace WindowControls;
using ControlPlacement::named;

namespace {

// Makes an open section's button. The arrow is set by hand because the first tick comes before the
// connection, and the button takes no focus, so a click leaves the keyboard where it was.
QToolButton *triangle(DesignedLayout &layout, int left, int top)
{
    auto *button = place(layout, new QToolButton(layout.window()), left, top, 12, 12);
    button->setCheckable(true);
    button->setChecked(true);
    button->setArrowType(Qt::DownArrow);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QToolButton::toggled, button, [button](bool open) {
        button->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    return button;
}

} // namespace

Main::Main()
    : monitorDocument_(std::make_unique<MainMonitorDocument>(*this)),
      titleListDocument_(std::make_unique<MainTitleListDocument>(*this)),
      exportFacts_(std::make_unique<MainExportFacts>(*this))
{
    setWindowTitle(QStringLiteral("Untitled"));
    // content() returns this widget, so it must be set before the layout and the controls, which
    // build on it.
    setCentralWidget(new QWidget(this));
    MenuBarView::build(this);
    centralWidget()->setMinimumSize(700, 313);
    resize(702, 523 + menuBar()->sizeHint().height());
    layout_ = std::make_unique<DesignedLayout>(content(), QSize(700, 313), kLayoutChoices);
    CreateControls();
    AddMenuHandlers();
    runOpenHandlers();
    growToText(); // while every control stands in its designed place
    Event_Open();
}

Main::~Main() = default;

const ExportDocumentFacts &Main::exportFacts() const
{
    return *exportFacts_;
}

QWidget *Main::content() const
{
    return centralWidget();
}

// Creation order counts: Qt stacks a later sibling above an earlier one and takes the first tab
// order from it.
void Main::CreateControls()
{
    QWidget *w = content();
    groupBox6_ = groupBox(*layout_, QStringLiteral("Export Format"), 137, 151, 554, 43);
    exportPrefixField_ = named(place(*layout_, new QLineEdit(w), 611, 170, 69, 17), "ExportPrefixField");
    exportPrefixLabel_ = label(*layout_, QStringLiteral("Prefix"), 563, 169, 42, 19, true);
    titlelist_ = place(*layout_, new EditTitle(w), -1, 367, 704, 143);
    titlelist_->setFont(QFont(QStringLiteral("Geneva"), 12));
    titlelist_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    titlelist_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    titlelist_->setTabChangesFocus(true);
    // The list has the keyboard before the window is shown: the keys typed
    // as it opens go there (KeyTakers), not to the window itself.
    titlelist_->setFocus(Qt::OtherFocusReason);
    timer1_ = named(new Timer(this), "Timer1");
    timer1_->setPeriod(500);
    CreateStylePanel();
    styleDT_ = named(triangle(*layout_, 5, 4), "StyleDT");
    groupBox5_ = groupBox(*layout_, QStringLiteral("Videoformat"), 22, 151, 114, 43);
    videoFormatMenu_ = named(popup(*layout_, 31, 170, 92), "VideoFormatMenu");
    preview_ = new Canvas3(w, [this] { return Preview_Textsizeevent(); });
    place(*layout_, preview_, 21, 311, 670, 40);
    previewDT_ = named(triangle(*layout_, 5, 294), "PreviewDT");
    styleLabel_ = named(label(*layout_, QStringLiteral("Style"), 23, 4, 668, 15), "StyleLabel");
    previewLabel_ = label(*layout_, QStringLiteral("Preview"), 23, 294, 668, 15);
    folderButton_ =
        named(place(*layout_, new QPushButton(QStringLiteral("Export Folder"), w), 252, 169, 317, 19), "FolderButton");
    folderButton_->setAutoDefault(false);
    exportFormatMenu_ = named(popup(*layout_, 147, 170, 98), "ExportFormatMenu");
    exportDT_ = named(triangle(*layout_, 5, 139), "ExportDT");
    exportLabel_ = label(*layout_, QStringLiteral("Export"), 23, 139, 669, 15);
    movieDT_ = named(triangle(*layout_, 5, 194), "MovieDT");
    movieLabel_ = label(*layout_, QStringLiteral("Movie"), 23, 194, 700, 15);
    // Covers the right 17 pixels of the list, whose edge is at -1 + 704 = 703 (686 + 17), and lies
    // above it because it is made later.
    titlelistselector_ = place(*layout_, new QWidget(w), 686, 364, 17, 158);

    // Tab reaches the video standard and the export folder and format
    // between the style's groups, as in the window's design.
    setTabOrder(stylePanel_->SpacingMenu(), videoFormatMenu_);
    setTabOrder(stylePanel_->Bordersoft(), folderButton_);
    setTabOrder(folderButton_, exportFormatMenu_);

    connect(styleDT_, &QToolButton::toggled, this, &Main::StyleDT_Action);
    connect(videoFormatMenu_, &PopUpMenu2::Change, this, &Main::VideoFormatMenu_Change);
    connect(timer1_, &Timer::Action, this, &Main::Timer1_Action);
    connect(previewDT_, &QToolButton::toggled, this, &Main::PreviewDT_Action);
    connect(exportDT_, &QToolButton::toggled, this, &Main::ExportDT_Action);
    connect(movieDT_, &QToolButton::toggled, this, &Main::MovieDT_Action);
    connect(exportPrefixField_, &QLineEdit::textChanged, this, &Main::ExportPrefixField_TextChange);
    CreateMovieControls();
    CreateExportControls();
}

// The controls' Open handlers run once every control exists, in creation
// order; the editor's comes first among those that need the style.
void Main::runOpenHandlers()
{
    Titlelist_Open();
    stylePanel_->runOpenHandlers();
    VideoFormatMenu_Open();
    ExportFormatMenu_Open();
    Preview_Open();
    movie_->FrameRateMenu_Open();
}

void Main::Titlelist_Open()
{
    const DocumentHost *host = DocumentHost::installed();
    style = std::make_shared<Subtitle>();
    // Copies the values, so editing here leaves the last active document's style alone; without
    // one the new default stays.
    if (host->style)
        style->clone(*host->style);
    acttitle = std::make_shared<OneTitle>(style);
    previewCanvas_ = std::make_unique<Canvas3Preview>(*preview_);
    previewText_ = std::make_unique<PlainTextLabel>(*previewLabel_);
    titlelist_->setEvents(this);
    // The editor gets plain pointers to the canvas and the text label; the window owns both and
    // must keep them while the editor uses them.
    titlelist_->Edittitle(previewCanvas_.get(), previewText_.get(), style, acttitle);
    const qint32 textSize = Preferences::installed()->editortextsize;
    if (textSize > 0)
        titlelist_->setTextSize(textSize);
}

void Main::Event_Activate()
{
    DocumentHost *host = DocumentHost::installed();
    host->actmain = this;
    // Shares the object itself, so later changes made in this style show in the host's style too.
    host->style = style;
    FrontForMonitor();
}

void Main::Event_Resized()
{
    setlayout();
    // A resize made while the title list is being kept leaves the recorded shortfall; any other
    // clears it.
    if (!keepingTitleList_)
        titleListShortfall_ = 0;
}

void Main::PreviewDT_Action()
{
    const bool open = previewDT_->isChecked();
    preview_->setVisible(open);
    // Titlelist_Open gave this label to the editor as its text output, so closing the section puts
    // the heading back.
    if (!open)
        previewLabel_->settext(Labels::GetLabel(QStringLiteral("Preview")));
    setlayoutKeepingTitleList();
}

void Main::Timer1_Action()
{
    setwidth();
}

void Main::ExportDT_Action()
{
    setlayoutKeepingTitleList();
}

void Main::MovieDT_Action()
{
    setlayoutKeepingTitleList();
}

void Main::ExportPrefixField_TextChange()
{
    // textChanged also comes when code sets the field to a new text, so that too updates the
    // editor and calls changed().
    titlelist_->prefix = exportPrefixField_->text();
    changed();
}

void Main::closeSteps()
{
    cancelExport();
    UnlinkMonitor();
    // Export and monitor are let go on either path. After CloseAnyway this returns false, and the
    // steps below are left out.
    if (!keepSettingsForNextWindow())
        return;
    movie_->CloseMovie();
    timer1_->setMode(Timer::ModeOff);
}

void Main::resizeEvent(QResizeEvent *event)
{
    DocumentWindow::resizeEvent(event);
    if (!opening)
        Event_Resized();
}

void Main::changeEvent(QEvent *event)
{
    // The event comes both on gaining and on losing activation; only gaining makes this the front
    // document.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    DocumentWindow::changeEvent(event);
}

void Main::keyPressEvent(QKeyEvent *event)
{
    const QString key = KeyText::of(event->key(), event->text());
    // The spotting keys step as the key came: a queued key is handled once
    // the keyboard may have let go of Alt.
    movie_->setKeyModifiers(event->modifiers());
    const bool handled = !key.isEmpty() && Event_KeyDown(key);
    // Cleared at once, so that steps not caused by this key do not use its modifiers.
    movie_->setKeyModifiers(std::nullopt);
    if (handled)
        return;
    DocumentWindow::keyPressEvent(event);
}

bool Main::Event_KeyDown(const QString &key)
{
    // Escape is tested first, so it returns the keyboard to the list even while the movie player
    // would take every key.
    if (key == QString(QChar(27))) {
        movie_->SetMovieFocus(false);
        titlelist_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // With the movie focused each other key goes to the player and counts as handled, whether the
    // player uses it or not.
    if (moviefocus) {
        movie_->MoviePlayer1()->Keydown(key);
        return true;
    }
    return false;
}
