// The import window's frame: its controls, opening, closing, stored
// settings, dropped files and labels.
#include "import/TitleListConverterWindow.h"

#include "controls/ControlPlacement.h"
#include "controls/DefaultButton.h"
#include "controls/DesignedLayout.h"
#include "controls/PopUpMenu2.h"
#include "export/DocumentSelector.h"
#include "import/ImportFormats.h"
#include "import/ImportSettings.h"
#include "platform/Screens.h"
#include "shell/MenuBarView.h"
#include "shell/ToolSettings.h"
#include "support/WindowExtensions.h"
#include "support/WindowPlacement.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextDocument>
#include <QThread>

#include <algorithm>

namespace {

constexpr int designedWidth = 500;
constexpr int designedHeight = 559;
constexpr int smallestHeight = 553;

using ControlPlacement::chosenText;
using ControlPlacement::named;

// Places a label by its designed coordinates, centred vertically in its box; the caller chooses
// only the horizontal alignment.
QLabel *label(DesignedLayout &layout, QWidget *parent, const char *name, const char *text,
              Qt::Alignment alignment, int left, int top, int width, int height)
{
    auto *control =
        layout.place(named(new QLabel(QString::fromUtf8(text), parent), name), QRect(left, top, width, height));
    // Left to itself, QLabel guesses the format and would render text that looks like markup
    // instead of showing it as written.
    control->setTextFormat(Qt::PlainText);
    control->setAlignment(alignment | Qt::AlignVCenter);
    return control;
}

// Labels of the popup rows end at 5 + 167 = 172, which leaves 11 before the controls at 183.
QLabel *rowLabel(DesignedLayout &layout, QWidget *parent, const char *name, const char *text, int top)
{
    return label(layout, parent, name, text, Qt::AlignRight, 5, top, 167, 16);
}

// The platform's popups and buttons need more height than designed: they
// stay centred on their designed line.
template <typename Control>
Control *field(DesignedLayout &layout, Control *control, const char *name, int left, int top)
{
    constexpr int designed = 16;
    constexpr int needed = 24;
    // Half the extra height goes above the designed line: a top of 38 becomes 34, and the centre
    // stays at 46 (38 + 8 as designed, 34 + 12 as placed).
    return layout.place(named(control, name), QRect(left, top - (needed - designed) / 2, 150, needed));
}

// A read-only pane of plain text that wraps its lines and passes Tab on.
QPlainTextEdit *pane(QPlainTextEdit *control)
{
    control->setReadOnly(true);
    // Nothing edits it: a long text filled in slices keeps no undo record.
    control->document()->setUndoRedoEnabled(false);
    control->setTabChangesFocus(true);
    control->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is there from the start keeps the wrapping width the same, whether or not the
    // text overflows the pane.
    control->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Drops go to the window, which imports the file.
    control->setAcceptDrops(false);
    return control;
}

// Where a stored top-left corner is placed on a main screen of that size: an
// edge nearer than 40 to the screen's top or left, or than 40 to its bottom
// or right, becomes 40.
QPoint placedTopLeft(int left, int top, const QSize &mainScreen)
{
    // Only the left edge is raised here, so a stored 10 goes in as 40; the top is passed on as
    // stored and left to clampedTopLeft.
    constexpr int margin = 40;
    return WindowPlacement::clampedTopLeft(std::max(left, margin), top, mainScreen);
}

// The first local file a drop carries; null when it carries none.
FileRef droppedFile(const QMimeData *data)
{
    // Drag enter and drop both ask here, so they agree on what counts as a file. URLs that are not
    // local are passed over, and of several local files the first is taken.
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            return FileRef(url.toLocalFile());
    }
    return {};
}

} // namespace

void TitleListConverterWindow::bindMenuItems(MenuTarget &app)
{
    bindShowing(app, {QStringLiteral("FileImport"), QStringLiteral("ToolsTitleListConverter")});
}

// The session is lent members of this window by address (runStyle_, runProgress_, cancel_), so it
// must not be used beyond the window's life. The order below matters: the menu bar is built before
// its height is read, and the controls exist before the open handlers set them.
TitleListConverterWindow::TitleListConverterWindow() : session_(std::make_unique<ImportSession>())
{
    runProgress_.window = this;
    session_->setForDocument(true);
    session_->setStyleSource(&runStyle_);
    session_->setProgress(&runProgress_);
    session_->setCancelToken(&cancel_);
    // Closing deletes the window, so it must be created with new and not be used by its owner
    // after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Import"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setCentralWidget(new QWidget(this));
    layout_ = std::make_unique<DesignedLayout>(centralWidget(), QSize(designedWidth, designedHeight));
    centralWidget()->installEventFilter(this);
    MenuBarView::build(this);
    // The designed heights cover the central widget alone; the window's own limits and size have
    // the menu bar on top of that.
    const int bar = menuBar()->sizeHint().height();
    // Equal minimum and maximum widths let the user change the height only. fitPopups later moves
    // both limits together.
    setMinimumSize(designedWidth, smallestHeight + bar);
    setMaximumSize(designedWidth, 32000 + bar);
    resize(designedWidth, designedHeight + bar);
    CreateControls();
    AddMenuHandlers();
    // The controls' own Open events run before the window's.
    TextEncodingMenu_Open();
    FPSmenu_Open();
    // Connected before Event_Open is called on the selector, so that an openevent sent from within
    // that call reaches the window.
    connect(documentSelector1_, &DocumentSelector::openevent, this,
            &TitleListConverterWindow::DocumentSelector1_openevent);
    documentSelector1_->Event_Open();
    Event_Open();
}

TitleListConverterWindow::~TitleListConverterWindow()
{
    // Covers a window destroyed without having been closed. The members lent to the session are
    // destroyed after this body, so a run must have ended by then; cancelling first keeps the wait
    // from lasting the whole run.
    if (thread_) {
        cancel_.cancel();
        thread_->wait();
    }
}

// The places given here are those of the designed size. For the two panes, the progress bar, the
// status line and the messages, placeBottomControls sets them anew at each resize of the central
// widget, so a change to one of these must be made in both methods.
void TitleListConverterWindow::CreateControls()
{
    QWidget *w = centralWidget();
    DesignedLayout &layout = *layout_;
    importField_ = pane(layout.place(named(new QPlainTextEdit(w), "ImportField"), QRect(0, 151, designedWidth, 100)));
    textField_ = pane(layout.place(named(new QPlainTextEdit(w), "TextField"), QRect(0, 275, 500, 250)));
    importLabel_ = label(layout, w, "ImportLabel", "Import", Qt::AlignLeft, 9, 134, 62, 16);
    textlistLabel_ = label(layout, w, "TextlistLabel", "Titlelist", Qt::AlignLeft, 9, 256, 150, 16);
    textEncodingMenu_ = field(layout, new PopUpMenu2(w), "TextEncodingMenu", 183, 38);
    progress_ = layout.place(named(new QProgressBar(w), "Progress"), QRect(8, 536, 100, 12));
    fpsMenu_ = field(layout, new PopUpMenu2(w), "FPSmenu", 183, 64);
    importFileFormatMenu_ = field(layout, new PopUpMenu2(w), "ImportFileFormatMenu", 183, 12);
    framerateLabel_ = rowLabel(layout, w, "frameratelabel", "Framerate", 64);
    textencodingLabel_ = rowLabel(layout, w, "textencodinglabel", "Text Encoding", 38);
    listformatLabel_ = rowLabel(layout, w, "listformatlabel", "List Format", 12);
    importButton_ = field(layout, new QPushButton(QStringLiteral("Import"), w), "ImportButton", 183, 116);
    corantineButton_ = field(layout, new QPushButton(QStringLiteral("Create Document"), w), "CorantineButton", 340, 116);
    documentSelector1_ = field(layout, new DocumentSelector(w), "DocumentSelector1", 183, 88);
    styletemplateLabel_ = rowLabel(layout, w, "styletemplatelabel", "Style Template", 88);
    statusLabel_ = label(layout, w, "statuslabel", "", Qt::AlignLeft, 122, 532, 229, 20);
    messageLabel_ = label(layout, w, "MessageLabel", "", Qt::AlignLeft, 8, 525, 484, 0);
    messageLabel_->setWordWrap(true);
    messageLabel_->hide();

    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->hide();
    importButton_->setEnabled(false);
    importButton_->setDefault(true);
    corantineButton_->setEnabled(false);
    corantineButton_->setAutoDefault(false);

    // Qt's tab order follows creation, which here begins with the two text panes; the chain puts
    // the popups first, in the order of their rows, then the buttons and the panes.
    ControlPlacement::chainTabOrder({importFileFormatMenu_, textEncodingMenu_, fpsMenu_, documentSelector1_,
                                     importButton_, corantineButton_, importField_, textField_});

    connect(textEncodingMenu_, &PopUpMenu2::Change, this, &TitleListConverterWindow::TextEncodingMenu_Change);
    connect(fpsMenu_, &PopUpMenu2::Change, this, &TitleListConverterWindow::FPSmenu_Change);
    connect(importFileFormatMenu_, &PopUpMenu2::Change, this,
            &TitleListConverterWindow::ImportFileFormatMenu_Change);
    connect(importButton_, &QPushButton::clicked, this, &TitleListConverterWindow::ImportButton_Action);
    connect(corantineButton_, &QPushButton::clicked, this, &TitleListConverterWindow::CorantineButton_Action);
    connect(documentSelector1_, &PopUpMenu2::Change, this, &TitleListConverterWindow::DocumentSelector1_Change);

    // On macOS Qt::CTRL stands for the Command key, so the second shortcut is Command-period
    // there.
    ControlPlacement::onKeys(this, {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_Period)},
                             &TitleListConverterWindow::CancelRun);
    DefaultButton::install(this, {importButton_, corantineButton_});
}

void TitleListConverterWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("EditClear"), [this] { return _EditClear_Action(); });
    AddMenuHandler(QStringLiteral("FileCLose"), [this] { return _FileCLose_Action(); });
}

// The central widget is watched rather than the window because the controls are placed in its
// coordinates, which leave out the menu bar. The event is passed on, so the widget still handles
// its own resize.
bool TitleListConverterWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        placeBottomControls();
    return QMainWindow::eventFilter(watched, event);
}

// The heights rest on messageLabel_'s text as well as on the window's size, so this must run again
// after that text changes. At the designed height of 559 without messages the title list gets 559
// - 309 = 250 and ends at 525, the bar stands at 536 and the status line at 532.
void TitleListConverterWindow::placeBottomControls()
{
    // The title list grows with the window; the bar and the status line keep
    // their distance from the bottom edge.
    const int height = centralWidget()->height();
    const int width = centralWidget()->width();
    // The run's messages stand between the title list and the bar, as many
    // lines as they take.
    const int messages = messageLabel_->text().isEmpty() ? 0 : messageLabel_->heightForWidth(width - 16) + 4;
    messageLabel_->setVisible(messages > 0);
    layout_->place(messageLabel_, QRect(8, height - 32 - messages, width - 16, std::max(0, messages - 4)));
    layout_->place(importField_, QRect(0, 151, width, 100));
    // Long messages in a low window could take more than the list has; the height then stops at 0
    // instead of turning negative.
    layout_->place(textField_, QRect(0, 275, width, std::max(0, height - 309 - messages)));
    layout_->place(progress_, QRect(8, height - 23, 100, 12));
    layout_->place(statusLabel_, QRect(122, height - 27, 229, 20));
}

// --- Opening and closing -----------------------------------------------------

void TitleListConverterWindow::Event_Open()
{
    setAcceptDrops(true);
    // The formats must be in the popup before applySettings chooses the stored one.
    importFileFormatMenu_->Init(ImportFormats::menuLabels());
    // Defaults come first and the stored settings over them, so a setting that was not stored
    // leaves its default standing.
    textEncodingMenu_->Settext(QStringLiteral("Mac Roman"));
    fpsMenu_->Settext(QStringLiteral("25"));
    applySettings();
    SetLanguage();
    fitPopups();
}

// Must run after anything that can change the width of a popup; fit comes first, as the loop reads
// the widths it leaves.
void TitleListConverterWindow::fitPopups()
{
    layout_->fit();
    int right = 0;
    // The cast gives the braced list a single element type, without which the loop does not
    // compile.
    for (PopUpMenu2 *menu : {importFileFormatMenu_, textEncodingMenu_, fpsMenu_,
                             static_cast<PopUpMenu2 *>(documentSelector1_)})
        right = std::max(right, menu->geometry().right() + 1);
    // The window widens when a row would not fit beside the labels.
    const int width = std::max(designedWidth, right + 8);
    setMinimumWidth(width);
    setMaximumWidth(width);
    resize(width, height());
}

void TitleListConverterWindow::applySettings()
{
    ToolSettings *tools = ToolSettings::installed();
    if (!tools || !tools->importerdict)
        return;
    const ImportSettings stored = ImportSettings::read(*tools->importerdict);
    const QRect bounds = geometry();
    // A missing coordinate falls back to the window's present one, which then passes through the
    // same limits as a stored one. Size is not stored, so the present width and height are kept.
    const QPoint corner = placedTopLeft(stored.left.value_or(bounds.left()), stored.top.value_or(bounds.top()),
                                        Screens::current().mainSize());
    // The placement is already applied: SetBounds keeps it.
    WindowExtensions::SetBounds(this, corner.x(), corner.y(), bounds.width(), bounds.height());
    if (stored.listformat)
        importFileFormatMenu_->Settext(*stored.listformat);
    if (stored.textencoding)
        textEncodingMenu_->Settext(*stored.textencoding);
    if (stored.framerate)
        fpsMenu_->Settext(*stored.framerate);
    if (stored.usestyleof)
        documentSelector1_->Settext(*stored.usestyleof);
    if (stored.importpath)
        importpath = *stored.importpath;
}

void TitleListConverterWindow::closeEvent(QCloseEvent *event)
{
    Event_Close();
    event->accept();
}

// Cancelling has to come before the wait, which would otherwise last until the run finished by
// itself. What is gathered here is what applySettings reads back, so a new setting belongs in
// both.
void TitleListConverterWindow::Event_Close()
{
    CancelRun();
    waitForRun();
    ImportSettings settings;
    settings.top = geometry().top();
    settings.left = geometry().left();
    settings.listformat = chosenText(importFileFormatMenu_);
    settings.textencoding = chosenText(textEncodingMenu_);
    settings.framerate = chosenText(fpsMenu_);
    settings.usestyleof = chosenText(documentSelector1_);
    settings.importpath = importpath;
    if (ToolSettings *tools = ToolSettings::installed())
        tools->importerdict = settings.write();
}

bool TitleListConverterWindow::_FileCLose_Action()
{
    // Goes through closeEvent, so a run is ended and the settings are stored just as when the
    // window's close button is used.
    close();
    return true;
}

bool TitleListConverterWindow::_EditClear_Action()
{
    run([this] { return session_->clear(); });
    return false;
}

// --- Dropped files ---------------------------------------------------------------

void TitleListConverterWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag that is not accepted here brings no drop event, so the pointer already shows that
    // nothing would be imported.
    if (!isRunning() && !droppedFile(event->mimeData()).isNull())
        event->acceptProposedAction();
}

void TitleListConverterWindow::dropEvent(QDropEvent *event)
{
    // Asked again because a run may have begun since the drag entered the window.
    const FileRef file = droppedFile(event->mimeData());
    if (isRunning() || file.isNull())
        return;
    event->acceptProposedAction();
    FileImport(file);
    offerHandOver();
}

// --- Labels ----------------------------------------------------------------------

void TitleListConverterWindow::SetLanguage()
{
    relabel({
        {"importtitle", [this](const QString &t) { setWindowTitle(t); }},
        {"importlistformat", [this](const QString &t) { listformatLabel_->setText(t); }},
        {"importtextencoding", [this](const QString &t) { textencodingLabel_->setText(t); }},
        {"importframerate", [this](const QString &t) { framerateLabel_->setText(t); }},
        {"importstyletemplate", [this](const QString &t) { styletemplateLabel_->setText(t); }},
        {"importimport",
         [this](const QString &t) {
             importLabel_->setText(t);
             importButton_->setText(t);
         }},
        {"importtitlelist", [this](const QString &t) { textlistLabel_->setText(t); }},
        {"importdocument", [this](const QString &t) { corantineButton_->setText(t); }},
    });
    // What the window itself says of the last run follows the language too.
    if (runMessages_ && !isRunning())
        showRunMessages(*runMessages_);
    // Untitled documents have the language's name now; the style source
    // chosen is the same document, whose titles are converted already.
    const bool converted = chosenText(documentSelector1_) == convertedStyleSource_;
    documentSelector1_->FollowTitles();
    if (converted)
        convertedStyleSource_ = chosenText(documentSelector1_);
    // The new texts and document names may need other widths, so the fit comes after them.
    fitPopups();
}
