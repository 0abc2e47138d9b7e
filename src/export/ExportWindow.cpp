// The export window's frame: its controls, opening, activation, closing,
// stored place and labels.
#include "export/ExportWindow.h"

#include "controls/ControlPlacement.h"
#include "controls/DefaultButton.h"
#include "controls/DesignedLayout.h"
#include "controls/PopUpMenu2.h"
#include "document/Main.h"
#include "export/BinaryField.h"
#include "export/DocumentSelector.h"
#include "export/ExportApplicationFacts.h"
#include "export/ExportSession.h"
#include "export/ExportWindowHost.h"
#include "platform/Screens.h"
#include "platform/SignalProgress.h"
#include "shell/MenuBarView.h"
#include "shell/ScreenFit.h"
#include "shell/ToolSettings.h"
#include "support/DictionaryExtensions.h"
#include "support/WindowExtensions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QThread>

#include <algorithm>

namespace {

using ControlPlacement::named;

// The size in pixels of the content below the menu bar. The positions in CreateControls and
// placeBottomControls are measured within it, and the constructor adds the bar's height on top.
constexpr int designedWidth = 500;
constexpr int designedHeight = 521;

// The caption is right-aligned in 167 pixels, so a label placed at 5 ends at 172, 11 pixels before
// the fields that start at 183.
QLabel *label(DesignedLayout &layout, QWidget *parent, const char *name, const char *text, int left, int top,
              int height)
{
    auto *control = layout.place(named(new QLabel(QString::fromUtf8(text), parent), name), QRect(left, top, 167, height));
    // QLabel otherwise guesses whether its text is rich text, and a translated caption must appear
    // exactly as written.
    control->setTextFormat(Qt::PlainText);
    control->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return control;
}

// The platform's popups and fields need more height than designed: they
// stay centred on their designed line.
template <typename Control>
Control *field(DesignedLayout &layout, Control *control, const char *name, int left, int top, int width,
               int height)
{
    // A popup designed 18 high at top 59 grows by 6: it moves up 3 to 56 and becomes 24 high, with
    // its centre unchanged. A control already 24 or higher is left alone.
    constexpr int needed = 24;
    const int grow = std::max(0, needed - height);
    return layout.place(named(control, name), QRect(left, top - grow / 2, width, height + grow));
}

// A field holds content of any length (a path, a language): it keeps its
// designed width, where the style's wish would take it past the window.
QLineEdit *textField(DesignedLayout &layout, QWidget *parent, const char *name, int left, int top, int width)
{
    QLineEdit *control = field(layout, new QLineEdit(parent), name, left, top, width, 22);
    layout.keepWidth(control);
    return control;
}

// The offset field shows a whole timecode, a negative one too: as wide as
// that needs, it grows to the left from its designed right edge.
QLineEdit *timecodeField(DesignedLayout &layout, QWidget *parent, const char *name, int right, int top, int width)
{
    // Placed once at its designed width because the measuring below needs the real control's font
    // and style, then placed again at the final width.
    QLineEdit *control = textField(layout, parent, name, right - width + 1, top, width);
    QStyleOptionFrame option;
    option.initFrom(control);
    // The field draws its text 2 pixels in from each side of its frame.
    const QSize text(control->fontMetrics().horizontalAdvance(QStringLiteral("-00:00:00:00")) + 4,
                     control->fontMetrics().height());
    const int needed = control->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, control).width();
    const int wide = std::max(width, needed);
    // right is the last pixel inside the field. With right 478 and width 91 the field starts at
    // 388; if the timecode needs 100 pixels it starts at 379 and still ends at 478.
    return field(layout, control, name, right - wide + 1, top, wide, 22);
}

QCheckBox *checkBox(DesignedLayout &layout, QWidget *parent, const char *name, const char *caption, int left,
                    int top, int width)
{
    return layout.place(named(new QCheckBox(QString::fromUtf8(caption), parent), name), QRect(left, top, width, 20));
}

QPushButton *button(DesignedLayout &layout, QWidget *parent, const char *name, const char *caption, int left)
{
    auto *control =
        layout.place(named(new QPushButton(QString::fromUtf8(caption), parent), name), QRect(left, 199, 150, 24));
    control->setAutoDefault(false);
    return control;
}

} // namespace

void ExportWindow::bindMenuItems(MenuTarget &app)
{
    bindShowing(app, {QStringLiteral("ToolsExport"), QStringLiteral("FileExportother")});
}

ExportWindow::ExportWindow()
    : session_(std::make_unique<ExportSession>()), signalProgress_(new SignalProgress(this))
{
    // Closing destroys the window, so whatever must outlast it is stored in Event_Close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Export"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The central widget has to exist before the layout, which places the controls on it.
    setCentralWidget(new QWidget(this));
    layout_ = std::make_unique<DesignedLayout>(centralWidget(), QSize(designedWidth, designedHeight));
    MenuBarView::build(this);
    const int bar = menuBar()->sizeHint().height();
    // The menu bar takes its height out of the main window, so it is added here; otherwise the
    // lowest controls would not fit at the minimum size.
    setMinimumSize(designedWidth, designedHeight + bar);
    // The minimum and maximum widths are equal, so the user can drag only the height; fitWidth
    // moves both limits together when a wider window is needed.
    setMaximumSize(designedWidth, 32000);
    resize(designedWidth, designedHeight + bar);
    CreateControls();
    AddMenuHandlers();
    // Reports come from the worker thread and arrive here queued.
    connect(signalProgress_, &SignalProgress::reported, this,
            [this](int value, int, const QString &) {
                // A report that arrives after its run has ended is stale; one
                // that moves nothing costs no drawing (a format reports each title).
                if (isRunning() && (value != progress_->value() || progress_->isHidden()))
                    SetProgress(value, true);
            },
            Qt::QueuedConnection);
    // The controls' own Open events run before the window's.
    TextEncodingMenu_Open();
    // The menus are filled before Event_Open runs, which chooses the stored format and then sets
    // up the controls.
    LineEndingMenu_Open();
    documentSelector1_->Event_Open();
    Event_Open();
}

// Covers a window destroyed without a close event. The running thread must end before the members
// are destroyed, so this asks it to cancel and blocks until it has finished.
ExportWindow::~ExportWindow()
{
    if (thread_) {
        cancel_.cancel();
        thread_->wait();
    }
}

// The object names are those in the control and companion columns of the ExportOptions table, such
// as "FontOption" for "fonttag", and both places must spell them alike. Some controls share a
// line: LanguageField with TextEncodingMenu, and ReelNumberField with LineEndingMenu. The layout
// therefore relies on a format's options naming only one of each pair.
void ExportWindow::CreateControls()
{
    QWidget *w = centralWidget();
    DesignedLayout &layout = *layout_;
    textField_ = layout.place(named(new BinaryField(w), "TextField"), QRect(0, 240, 496, 250));
    textEncodingMenu_ = field(layout, new PopUpMenu2(w), "TextEncodingMenu", 183, 59, 300, 18);
    progress_ = layout.place(named(new QProgressBar(w), "Progress"), QRect(8, 498, 98, 12));
    listFormatMenu_ = field(layout, new PopUpMenu2(w), "ListFormatMenu", 183, 34, 300, 20);
    textEncodingLabel_ = label(layout, w, "TextEncodingLabel", "Text Encoding", 5, 60, 18);
    listformatLabel_ = label(layout, w, "ListformatLabel", "List Format", 5, 34, 20);
    previewButton_ = button(layout, w, "PreviewButton", "Preview", 183);
    exportButton_ = button(layout, w, "ExportButton", "Export", 340);
    documentSelector1_ = field(layout, new DocumentSelector(w), "DocumentSelector1", 183, 9, 300, 16);
    corantineDocumentLabel_ = label(layout, w, "CorantineDocumentLabel", "Corantine Document", 5, 9, 18);
    helpLabel_ = layout.place(named(new QLabel(w), "HelpLabel"), QRect(120, 500, 358, 13));
    applyOffsetOption_ = checkBox(layout, w, "ApplyOffsetOption", "Apply Offset", 183, 112, 150);
    applyOffsetField_ = timecodeField(layout, w, "ApplyOffsetField", 478, 112, 91);
    tapeOffsetOption_ = checkBox(layout, w, "TapeOffsetOption", "$TapeOffset", 183, 139, 177);
    lineEndingMenu_ = field(layout, new PopUpMenu2(w), "LineEndingMenu", 183, 84, 300, 18);
    lineEndingLabel_ = label(layout, w, "LineEndingLabel", "Line Ending", 5, 84, 18);
    folderPathLabel_ = label(layout, w, "FolderPathLabel", "Folder Path", 5, 167, 20);
    folderPathField_ = textField(layout, w, "FolderPathField", 183, 167, 300);
    fontOption_ = checkBox(layout, w, "FontOption", "Font Tag", 183, 117, 150);
    languageLabel_ = label(layout, w, "LanguageLabel", "Language", 5, 60, 20);
    languageField_ = textField(layout, w, "LanguageField", 183, 60, 300);
    reelNumberField_ = textField(layout, w, "ReelNumberField", 183, 86, 300);
    reelNumberLabel_ = label(layout, w, "ReelNumberLabel", "Reel Number", 5, 86, 20);
    fontFileField_ = textField(layout, w, "FontFileField", 183, 144, 300);
    fontFileLabel_ = label(layout, w, "FontFileLabel", "Font File", 5, 144, 20);

    QFont small = textField_->font();
    small.setPointSize(10);
    textField_->setFont(small);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    // Stays hidden until a run's report reaches SetProgress through the connection made in the
    // constructor.
    progress_->hide();
    helpLabel_->setTextFormat(Qt::PlainText);
    // Without word wrap, heightForWidth gives no usable height and placeBottomControls could not
    // make room for a long note.
    helpLabel_->setWordWrap(true);
    helpLabel_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    applyOffsetField_->setText(QStringLiteral("00:00:00:00"));
    applyOffsetField_->setAlignment(Qt::AlignRight);
    previewButton_->setDefault(true);
    // Nothing has been previewed yet, so there are no bytes to save.
    exportButton_->setEnabled(false);
    // Kept apart from the button, since the button's own text is not touched by a language change
    // during a run.
    previewCaption_ = previewButton_->text();

    ControlPlacement::chainTabOrder({textField_, textEncodingMenu_, listFormatMenu_, previewButton_,
                                     exportButton_, documentSelector1_, applyOffsetOption_,
                                     applyOffsetField_, tapeOffsetOption_, lineEndingMenu_,
                                     folderPathField_, fontOption_, languageField_,
                                     reelNumberField_, fontFileField_});

    // The signals are connected after the starting values are set, so the "00:00:00:00" put into
    // ApplyOffsetField does not reach its handler as an edit.
    connect(textField_, &BinaryField::Progress, this, &ExportWindow::TextField_Progress);
    connect(textEncodingMenu_, &PopUpMenu2::Change, this, &ExportWindow::TextEncodingMenu_Change);
    connect(listFormatMenu_, &PopUpMenu2::Change, this, &ExportWindow::ListFormatMenu_Change);
    connect(previewButton_, &QPushButton::clicked, this, &ExportWindow::PreviewButton_Action);
    connect(exportButton_, &QPushButton::clicked, this, &ExportWindow::ExportButton_Action);
    connect(documentSelector1_, &PopUpMenu2::Change, this, &ExportWindow::DocumentSelector1_Change);
    // A value set by code runs the handler too, as a user's change does.
    connect(applyOffsetOption_, &QCheckBox::toggled, this, &ExportWindow::ApplyOffsetOption_Action);
    connect(applyOffsetField_, &QLineEdit::textChanged, this, &ExportWindow::ApplyOffsetField_TextChange);
    connect(tapeOffsetOption_, &QCheckBox::toggled, this, &ExportWindow::TapeOffsetOption_Action);
    connect(lineEndingMenu_, &PopUpMenu2::Change, this, &ExportWindow::LineEndingMenu_Change);
    connect(folderPathField_, &QLineEdit::textChanged, this, &ExportWindow::FolderPathField_TextChange);
    connect(fontOption_, &QCheckBox::toggled, this, &ExportWindow::FontOption_Action);
    connect(languageField_, &QLineEdit::textChanged, this, &ExportWindow::LanguageField_TextChange);
    connect(reelNumberField_, &QLineEdit::textChanged, this, &ExportWindow::ReelNumberField_TextChange);
    connect(fontFileField_, &QLineEdit::textChanged, this, &ExportWindow::FontFileField_TextChange);

    // Qt::CTRL means the Command key on macOS, where Command-period is the customary way to
    // cancel.
    ControlPlacement::onKeys(this, {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_Period)},
                             &ExportWindow::CancelPreview);
    DefaultButton::install(this, {previewButton_});
}

void ExportWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileCLose"), [this] { return _FileCLose_Action(); });
}

void ExportWindow::resizeEvent(QResizeEvent *event)
{
    // Runs at every change of size, so the controls tied to the bottom edge follow the window
    // while it is dragged.
    QMainWindow::resizeEvent(event);
    placeBottomControls();
}

void ExportWindow::placeBottomControls()
{
    // The preview grows with the window; the bar and the help line keep
    // their distance from the bottom edge. The help line shows what the
    // last preview had to say, in as many lines as it takes, above its
    // designed place.
    const int bottom = centralWidget()->height() - designedHeight;
    const int width = centralWidget()->width();
    // The help line starts at 120 and leaves 8 pixels free on the right, hence 128. An empty text
    // counts as no height at all.
    const int lines = helpLabel_->text().isEmpty() ? 0 : helpLabel_->heightForWidth(width - 128);
    // One line of 13 pixels fits the designed place. A note 39 high gives 26: at the designed size
    // the help line then starts at 474 instead of 500 and still ends at 513, and the preview
    // shrinks from 250 to 224.
    const int above = std::max(0, lines - 13);
    layout_->place(textField_, QRect(0, 240, width - 4, std::max(0, 250 + bottom - above)));
    layout_->place(progress_, QRect(8, 498 + bottom, 98, 12));
    layout_->place(helpLabel_, QRect(120, 500 + bottom - above, width - 128, std::max(13, lines)));
}

void ExportWindow::fitWidth(bool widestLine)
{
    // The window is as wide as designed, or as a dump's lines need.
    int width = designedWidth;
    // The preview is 4 pixels narrower than the window, as placeBottomControls lays it out, so
    // they are added back.
    if (widestLine)
        width = std::max(width, textField_->widthForWidestLine() + 4);
    // Capped at the screen, but never below the designed width: lines needing 900 pixels ask for
    // 904, which an 800-pixel screen cuts to 800.
    width = std::min(width, std::max(designedWidth, Screens::current().mainAvailable().width()));
    if (width == this->width())
        return;
    // Both limits move to the new width, so that resize can reach it and the user still cannot
    // drag the width.
    setMinimumWidth(width);
    setMaximumWidth(width);
    resize(width, height());
    // Widening may push the right edge off the screen. A window not yet shown gets its place from
    // Event_Open instead.
    if (isVisible())
        ScreenFit::keepInside(this);
}

Dictionary ExportWindow::dict() const
{
    return session_->options();
}

// --- Opening, activation, closing ------------------------------------------

void ExportWindow::Event_Open()
{
    // The rows have to be in the popup before the stored format can be chosen from them further
    // down.
    listFormatMenu_->Init(session_->formatLabels());
    const ExportWindowHost *host = ExportWindowHost::installed();
    session_->SetApplicationFacts(host ? host->exportApplicationFacts() : ExportApplicationFacts());
    const ToolSettings *tools = ToolSettings::installed();
    // Without tool settings, or with none stored, an empty dictionary leads to the first place and
    // no chosen format.
    const Dictionary stored = tools && tools->exporterdict ? *tools->exporterdict : Dictionary();
    const QRect bounds = geometry();
    const QPoint first = firstPlace();
    // Preset with the first place, which the stored "top" and "left" then replace.
    qint32 top = first.y();
    qint32 left = first.x();
    DictionaryExtensions::GetInteger(stored, QStringLiteral("top"), top);
    DictionaryExtensions::GetInteger(stored, QStringLiteral("left"), left);
    WindowExtensions::SetBounds(this, left, top, bounds.width(), bounds.height());
    QString format;
    if (DictionaryExtensions::GetString(stored, QStringLiteral("listformat"), format))
        listFormatMenu_->Settext(format);
    // Follows the choice of format, because the controls to show depend on its options.
    EnableControls();
    SetLanguage();
}

QPoint ExportWindow::firstPlace() const
{
    // Beside the document it exports, where the screen has room; else the
    // middle of the screen: never over the document at the screen's edge.
    constexpr int gap = 8;
    const QRect screen = Screens::current().mainAvailable();
    if (const QList<Main *> documents = DocumentSelector::documentWindows(); !documents.isEmpty()) {
        const Main *front = documents.first();
        // QRect::right() is the last pixel inside, hence the + 1. A document frame covering 100 to
        // 899 puts this window at 908; at 500 wide it ends at 1408 and is used only if the screen
        // reaches that far.
        const QPoint beside(front->frameGeometry().right() + 1 + gap, front->geometry().top());
        if (beside.x() + width() <= screen.right() + 1)
            return beside;
    }
    // Half the screen less half the window: on a screen 1920 wide starting at 0, a window 500 wide
    // goes to 710.
    return {screen.left() + screen.width() / 2 - width() / 2, screen.top() + screen.height() / 2 - height() / 2};
}

void ExportWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The event also comes when the window loses activation, so the second test lets only gaining
    // it through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void ExportWindow::Event_Activate()
{
    // Documents opened, closed or retitled meanwhile show in the popup.
    if (!isRunning())
        documentSelector1_->RefreshList();
}

void ExportWindow::closeEvent(QCloseEvent *event)
{
    // The close is never refused: a run still going is cancelled and waited for first, and the
    // settings are stored before the window is deleted.
    Event_Close();
    event->accept();
}

void ExportWindow::Event_Close()
{
    CancelPreview();
    if (thread_) {
        // Blocks the window until the format has stopped. The event loop does not run meanwhile,
        // so finishPreview is called directly rather than left to a queued signal.
        thread_->wait();
        finishPreview();
    }
    // The whole options dictionary is stored, "listformat" included, which is how Event_Open finds
    // the format again. The position is added to this copy only, so the session's options stay
    // free of it.
    Dictionary settings = session_->options();
    settings.setValue(QStringLiteral("top"), qint32(geometry().top()));
    settings.setValue(QStringLiteral("left"), qint32(geometry().left()));
    // Without installed tool settings there is nowhere to keep them, and the place and format are
    // forgotten.
    if (ToolSettings *tools = ToolSettings::installed())
        tools->exporterdict = settings;
}

bool ExportWindow::_FileCLose_Action()
{
    // Goes through closeEvent, so closing from the menu stores the same settings as the title
    // bar's button. Qt defers the deletion, so returning from here is still valid.
    close();
    return true;
}

void ExportWindow::SetLanguage()
{
    // Each label key is paired with a setter for its control. A new caption needs a row here, or
    // it keeps the text given in CreateControls whatever the language.
    relabel({
        {"exporttitle", [this](const QString &t) { setWindowTitle(t); }},
        {"exportcorantinedocument", [this](const QString &t) { corantineDocumentLabel_->setText(t); }},
        {"exportlistformat", [this](const QString &t) { listformatLabel_->setText(t); }},
        {"exporttextencoding", [this](const QString &t) { textEncodingLabel_->setText(t); }},
        {"exportlineending", [this](const QString &t) { lineEndingLabel_->setText(t); }},
        {"exportapplyoffset", [this](const QString &t) { applyOffsetOption_->setText(t); }},
        {"exportfolderpath", [this](const QString &t) { folderPathLabel_->setText(t); }},
        {"exportpreview",
         [this](const QString &t) {
             // Remembered even during a run, when the button itself is left as it is, so the new
             // caption is at hand once the run ends.
             previewCaption_ = t;
             if (!isRunning())
                 previewButton_->setText(t);
         }},
        {"exportexport", [this](const QString &t) { exportButton_->setText(t); }},
        {"exportlanguage", [this](const QString &t) { languageLabel_->setText(t); }},
        {"exportreelnumber", [this](const QString &t) { reelNumberLabel_->setText(t); }},
        {"exportfonttag", [this](const QString &t) { fontOption_->setText(t); }},
        {"exportfontfile", [this](const QString &t) { fontFileLabel_->setText(t); }},
    });
    // The window's own note in the new language; untitled documents are
    // listed under their new names, the chosen one still chosen.
    showWarnings(runWarnings_);
    documentSelector1_->FollowTitles();
    // Comes last, since the new texts may need other widths than the old ones.
    layout_->fit();
}
