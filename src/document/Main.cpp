#include "document/Main.h"

#include "controls/Canvas3.h"
#include "controls/PopUpMenu2.h"
#include "controls/RGBSelect.h"
#include "controls/ShadowSelect.h"
#include "controls/StaticText2.h"
#include "controls/TextFit.h"
#include "controls/avxPNumber.h"
#include "document/DocumentHost.h"
#include "document/MovieSection.h"
#include "movie/BetterMoviePlayer.h"
#include "platform/KeyText.h"
#include "platform/Timer.h"
#include "shell/MenuBarView.h"
#include "shell/Preferences.h"
#include "style/Subtitle.h"
#include "support/Labels.h"
#include "titles/Canvas3Preview.h"
#include "titles/EditTitle.h"
#include "titles/OneTitle.h"
#include "titles/PlainTextLabel.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

namespace {

template <typename Control>
Control *place(Control *control, int left, int top, int width, int height)
{
    control->setGeometry(left, top, width, height);
    return control;
}

QGroupBox *groupBox(QWidget *parent, const QString &caption, int left, int top, int width, int height)
{
    auto *box = place(new QGroupBox(caption, parent), left, top, width, height);
    box->lower(); // the controls it frames are the window's children too
    return box;
}

QToolButton *triangle(QWidget *parent, int left, int top)
{
    auto *button = place(new QToolButton(parent), left, top, 12, 12);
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

StaticText2 *label(QWidget *parent, const QString &text, int left, int top, int width, int height,
                   bool right = false)
{
    auto *control = place(new StaticText2(text, parent), left, top, width, height);
    if (right)
        control->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return control;
}

PopUpMenu2 *popup(QWidget *parent, int left, int top, int width)
{
    // The designed height is the popup's text height; the platform's popup
    // needs more room.
    return place(new PopUpMenu2(parent), left, top - 4, width, 20);
}

QCheckBox *checkBox(QWidget *parent, const QString &caption, int left, int top, int width, int height)
{
    return place(new QCheckBox(caption, parent), left, top, width, height);
}

} // namespace

Main::Main()
{
    setWindowTitle(QStringLiteral("Untitled"));
    setCentralWidget(new QWidget(this));
    MenuBarView::build(this);
    centralWidget()->setMinimumSize(700, 313);
    resize(702, 523 + menuBar()->sizeHint().height());
    CreateControls();
    AddMenuHandlers();
    runOpenHandlers();
    TextFit::growToText(*content()); // while every control stands in its designed place
    Event_Open();
}

Main::~Main() = default;

QWidget *Main::content() const
{
    return centralWidget();
}

void Main::CreateControls()
{
    QWidget *w = content();
    groupBox6_ = groupBox(w, QStringLiteral("Export Format"), 137, 151, 554, 43);
    exportPrefixField_ = place(new QLineEdit(w), 611, 170, 69, 17);
    exportPrefixLabel_ = label(w, QStringLiteral("Prefix"), 563, 169, 42, 19, true);
    titlelist_ = place(new EditTitle(w), -1, 367, 704, 143);
    titlelist_->setFont(QFont(QStringLiteral("Geneva"), 12));
    titlelist_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    titlelist_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    titlelist_->setTabChangesFocus(true);
    groupBox1_ = groupBox(w, QStringLiteral("Text"), 21, 21, 185, 110);
    fontMenu_ = popup(w, 28, 39, 100);
    checkBold_ = checkBox(w, QStringLiteral("B"), 31, 60, 27, 14);
    checkItalic_ = checkBox(w, QStringLiteral("I"), 63, 60, 33, 15);
    checkUnderline_ = checkBox(w, QStringLiteral("U"), 95, 60, 30, 15);
    textColorBox_ = place(new RGBSelect(w), 160, 108, 32, 15);
    sizeMenu_ = popup(w, 132, 39, 70);
    textAlpha_ = popup(w, 132, 61, 70);
    textSoft_ = popup(w, 132, 83, 70);
    leadingMenu_ = popup(w, 30, 106, 95);
    spacingMenu_ = popup(w, 30, 83, 95);
    styleDT_ = triangle(w, 5, 4);
    groupBox5_ = groupBox(w, QStringLiteral("Videoformat"), 22, 151, 114, 43);
    videoFormatMenu_ = popup(w, 31, 170, 92);
    preview_ = new Canvas3(w, [this] { return Preview_Textsizeevent(); });
    place(preview_, 21, 311, 670, 40);
    groupBox4_ = groupBox(w, QStringLiteral("Vertical Position"), 464, 88, 228, 43);
    valignMenu_ = popup(w, 613, 108, 75);
    vSlider_ = place(new avxPNumber(w), 481, 108, 80, 17);
    vLabel_ = label(w, QStringLiteral("0"), 554, 108, 35, 14, true);
    staticText1_ = label(w, QStringLiteral("Y"), 470, 110, 28, 13);
    groupBox3_ = groupBox(w, QStringLiteral("Horizontal Position"), 463, 21, 228, 68);
    halignMenu_ = popup(w, 612, 40, 75);
    lSlider_ = place(new avxPNumber(w), 480, 42, 80, 17);
    lLabel_ = label(w, QStringLiteral("0"), 555, 38, 35, 17, true);
    rSlider_ = place(new avxPNumber(w), 480, 67, 80, 17);
    rLabel_ = label(w, QStringLiteral("0"), 555, 64, 35, 18, true);
    wrapMenu_ = popup(w, 612, 65, 75);
    lTextLabel_ = label(w, QStringLiteral("L"), 468, 41, 73, 13);
    staticText3_ = label(w, QStringLiteral("R"), 468, 66, 28, 13);
    groupBox2_ = groupBox(w, QStringLiteral("Border"), 209, 21, 80, 110);
    borderColorBox_ = place(new RGBSelect(w), 243, 108, 32, 15);
    borderWidth_ = popup(w, 214, 61, 70);
    borderAlpha_ = popup(w, 214, 39, 70);
    bordersoft_ = popup(w, 214, 84, 70);
    shadowMarker_ = place(new ShadowSelect(w), 301, 82, 40, 40);
    timer1_ = new Timer(this);
    timer1_->setPeriod(500);
    previewDT_ = triangle(w, 5, 294);
    styleLabel_ = label(w, QStringLiteral("Style"), 23, 4, 668, 15);
    previewLabel_ = label(w, QStringLiteral("Preview"), 23, 294, 668, 15);
    folderButton_ = place(new QPushButton(QStringLiteral("Export Folder"), w), 252, 169, 317, 19);
    folderButton_->setAutoDefault(false);
    exportFormatMenu_ = popup(w, 147, 170, 98);
    exportDT_ = triangle(w, 5, 139);
    exportLabel_ = label(w, QStringLiteral("Export"), 23, 139, 669, 15);
    rectColorBox_ = place(new RGBSelect(w), 423, 108, 32, 15);
    shadowGroup_ = groupBox(w, QStringLiteral("Shadow"), 291, 21, 91, 110);
    shadowSoft_ = popup(w, 297, 61, 70);
    shadowAlpha_ = popup(w, 297, 39, 70);
    shadowColorBox_ = place(new RGBSelect(w), 344, 108, 32, 15);
    groupBox8_ = groupBox(w, QString::fromUtf8("Box"), 384, 21, 78, 110);
    rectSoft_ = popup(w, 388, 84, 70);
    rectAlpha_ = popup(w, 388, 39, 70);
    rectForm_ = popup(w, 388, 61, 70);
    movieDT_ = triangle(w, 5, 194);
    movieLabel_ = label(w, QStringLiteral("Movie"), 23, 194, 700, 15);
    titlelistselector_ = place(new QWidget(w), 686, 364, 17, 158);

    QFont bold = checkBold_->font();
    bold.setBold(true);
    checkBold_->setFont(bold);
    QFont italic = checkItalic_->font();
    italic.setItalic(true);
    checkItalic_->setFont(italic);
    QFont underline = checkUnderline_->font();
    underline.setUnderline(true);
    checkUnderline_->setFont(underline);

    connect(fontMenu_, &PopUpMenu2::Change, this, &Main::FontMenu_Change);
    connect(checkBold_, &QCheckBox::toggled, this, &Main::CheckBold_Action);
    connect(checkItalic_, &QCheckBox::toggled, this, &Main::CheckItalic_Action);
    connect(checkUnderline_, &QCheckBox::toggled, this, &Main::CheckUnderline_Action);
    connect(textColorBox_, &RGBSelect::ColorChange, this, &Main::TextColorBox_ColorChange);
    connect(sizeMenu_, &PopUpMenu2::Change, this, &Main::SizeMenu_Change);
    connect(textAlpha_, &PopUpMenu2::Change, this, &Main::TextAlpha_Change);
    connect(textSoft_, &PopUpMenu2::Change, this, &Main::TextSoft_Change);
    connect(leadingMenu_, &PopUpMenu2::Change, this, &Main::LeadingMenu_Change);
    connect(spacingMenu_, &PopUpMenu2::Change, this, &Main::SpacingMenu_Change);
    connect(styleDT_, &QToolButton::toggled, this, &Main::StyleDT_Action);
    connect(videoFormatMenu_, &PopUpMenu2::Change, this, &Main::VideoFormatMenu_Change);
    connect(valignMenu_, &PopUpMenu2::Change, this, &Main::ValignMenu_Change);
    connect(vSlider_, &avxPNumber::ValueHasChanged, this, &Main::VSlider_ValueHasChanged);
    connect(halignMenu_, &PopUpMenu2::Change, this, &Main::HalignMenu_Change);
    connect(lSlider_, &avxPNumber::ValueHasChanged, this, &Main::LSlider_ValueHasChanged);
    connect(rSlider_, &avxPNumber::ValueHasChanged, this, &Main::RSlider_ValueHasChanged);
    connect(wrapMenu_, &PopUpMenu2::Change, this, &Main::WrapMenu_Change);
    connect(borderColorBox_, &RGBSelect::ColorChange, this, &Main::BorderColorBox_ColorChange);
    connect(borderWidth_, &PopUpMenu2::Change, this, &Main::BorderWidth_Change);
    connect(borderAlpha_, &PopUpMenu2::Change, this, &Main::BorderAlpha_Change);
    connect(bordersoft_, &PopUpMenu2::Change, this, &Main::Bordersoft_Change);
    connect(shadowMarker_, &ShadowSelect::MouseUp, this, &Main::ShadowMarker_MouseUp);
    connect(timer1_, &Timer::Action, this, &Main::Timer1_Action);
    connect(previewDT_, &QToolButton::toggled, this, &Main::PreviewDT_Action);
    connect(exportDT_, &QToolButton::toggled, this, &Main::ExportDT_Action);
    connect(rectColorBox_, &RGBSelect::ColorChange, this, &Main::RectColorBox_ColorChange);
    connect(shadowSoft_, &PopUpMenu2::Change, this, &Main::ShadowSoft_Change);
    connect(shadowAlpha_, &PopUpMenu2::Change, this, &Main::ShadowAlpha_Change);
    connect(shadowColorBox_, &RGBSelect::ColorChange, this, &Main::ShadowColorBox_ColorChange);
    connect(rectSoft_, &PopUpMenu2::Change, this, &Main::RectSoft_Change);
    connect(rectAlpha_, &PopUpMenu2::Change, this, &Main::RectAlpha_Change);
    connect(rectForm_, &PopUpMenu2::Change, this, &Main::RectForm_Change);
    connect(movieDT_, &QToolButton::toggled, this, &Main::MovieDT_Action);
    connect(exportPrefixField_, &QLineEdit::textChanged, this, &Main::ExportPrefixField_TextChange);
    CreateArrowControls();
    CreateMovieControls();
    CreateExportControls();
}

// The controls' Open handlers run once every control exists, in creation
// order; the editor's comes first among those that need the style.
void Main::runOpenHandlers()
{
    Titlelist_Open();
    FontMenu_Open();
    SizeMenu_Open();
    TextAlpha_Open();
    TextSoft_Open();
    LeadingMenu_Open();
    SpacingMenu_Open();
    VideoFormatMenu_Open();
    ExportFormatMenu_Open();
    Preview_Open();
    ValignMenu_Open();
    HalignMenu_Open();
    WrapMenu_Open();
    BorderWidth_Open();
    BorderAlpha_Open();
    Bordersoft_Open();
    ShadowSoft_Open();
    ShadowAlpha_Open();
    RectSoft_Open();
    RectAlpha_Open();
    RectForm_Open();
    FrameRateMenu_Open();
}

void Main::Titlelist_Open()
{
    const DocumentHost *host = DocumentHost::installed();
    style = std::make_shared<Subtitle>();
    if (host->style)
        style->clone(*host->style);
    acttitle = std::make_shared<OneTitle>(style);
    previewCanvas_ = std::make_unique<Canvas3Preview>(*preview_);
    previewText_ = std::make_unique<PlainTextLabel>(*previewLabel_);
    titlelist_->setEvents(this);
    titlelist_->Edittitle(previewCanvas_.get(), previewText_.get(), style, acttitle);
    const qint32 textSize = Preferences::installed()->editortextsize;
    if (textSize > 0)
        titlelist_->setTextSize(textSize);
}

void Main::Event_Activate()
{
    DocumentHost *host = DocumentHost::installed();
    host->actmain = this;
    host->style = style;
    FrontForMonitor();
}

void Main::Event_Resized()
{
    setlayout();
}

void Main::PreviewDT_Action()
{
    const bool open = previewDT_->isChecked();
    preview_->setVisible(open);
    if (!open)
        previewLabel_->settext(Labels::GetLabel(QStringLiteral("Preview")));
    setlayout();
}

void Main::Timer1_Action()
{
    setwidth();
}

void Main::ExportDT_Action()
{
    setlayout();
}

void Main::MovieDT_Action()
{
    setlayout();
}

void Main::ExportPrefixField_TextChange()
{
    titlelist_->prefix = exportPrefixField_->text();
    changed();
}

void Main::closeSteps()
{
    cancelExport();
    UnlinkMonitor();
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
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    DocumentWindow::changeEvent(event);
}

void Main::keyPressEvent(QKeyEvent *event)
{
    const QString key = KeyText::of(event->key(), event->text());
    if (!key.isEmpty() && Event_KeyDown(key))
        return;
    DocumentWindow::keyPressEvent(event);
}

bool Main::Event_KeyDown(const QString &key)
{
    if (key == QString(QChar(27))) {
        SetMovieFocus(false);
        titlelist_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (moviefocus) {
        MoviePlayer1()->Keydown(key);
        return true;
    }
    return false;
}
