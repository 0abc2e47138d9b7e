// The batch tools window's frame: its controls, their stored values, its
// activation and its labels. The tools themselves are in SpottingWindowTools.
#include "tools/SpottingWindow.h"

#include "controls/ControlPlacement.h"
#include "controls/DesignedLayout.h"
#include "document/Main.h"
#include "export/DocumentSelector.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "support/DictionaryExtensions.h"
#include "platform/Labels.h"
#include "timecode/TimeCode.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The space in which CreateControls gives its coordinates: the groups run from 8 to 8 + 443 = 451,
// which leaves the same margin of 8 on the right.
const QSize designedSize(459, 587);
// The text both timecode fields open with.
const QString zeroTimecode = QStringLiteral("00:00:00:00");

// The stored form of the time mode, by row: independent of the language
// the rows are shown in.
const QString timeModeCodes[] = {QStringLiteral("constantframecount"), QStringLiteral("constanttime")};

using ControlPlacement::named;

// Plain text is set explicitly because a QLabel otherwise guesses the format and could take a text
// with angle brackets for markup.
QLabel *plainLabel(const char *name, const char *text, QWidget *parent)
{
    auto *label = named(new QLabel(QString::fromUtf8(text), parent), name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Auto-default is turned off so that focus does not make the button the one that Enter presses in
// a dialog.
QPushButton *button(const char *name, const char *text, QWidget *parent)
{
    auto *control = named(new QPushButton(QString::fromUtf8(text), parent), name);
    control->setAutoDefault(false);
    return control;
}

// Every box made here starts checked, so an option without a stored value is on.
QCheckBox *checkBox(const char *name, const char *text, QWidget *parent)
{
    auto *control = named(new QCheckBox(QString::fromUtf8(text), parent), name);
    control->setChecked(true);
    return control;
}

// Selects by the row's text and not its number. A missing key leaves the menu at the row it
// already shows.
void restoreRow(PopUpMenu2 *menu, const Dictionary &stored, const char *key)
{
    QString text;
    if (DictionaryExtensions::GetString(stored, QString::fromLatin1(key), text))
        menu->Settext(text);
}

} // namespace

void SpottingWindow::bindMenuItems(MenuTarget &app)
{
    bindShowing(app, {QStringLiteral("ToolsSpotting")});
}

// The open steps fill the menus and fields with their first values, and stored values may then
// replace them. The menus need their rows before restoreSettings can choose one.
SpottingWindow::SpottingWindow()
    : ToolWindow(&ToolSettings::spottingdict, designedSize),
      layout_(std::make_unique<DesignedLayout>(centralWidget(), designedSize))
{
    setWindowTitle(QStringLiteral("Spotting"));
    CreateControls();
    // The controls' own open steps run before the window's.
    OffsetField_Open();
    TCMenu_Open(0);
    TCMenu_Open(1);
    TimeMenu_Open();
    ChangeFrameRateReferenceFied_Open();
    documentSelector1_->Event_Open();
    referenceSelector_->Event_Open();
    Event_Open();
    // Called directly because the signal is connected only on the next line, which keeps changes
    // made while opening from reaching it. It reads targetRestored_, so it has to come after the
    // stored settings have been applied.
    DocumentSelector1_Change();
    connect(documentSelector1_, &PopUpMenu2::Change, this, &SpottingWindow::DocumentSelector1_Change);
}

// Defaulted here and not in the header, because deleting the layout through its unique_ptr needs
// the complete DesignedLayout type.
SpottingWindow::~SpottingWindow() = default;

// All positions are window coordinates, also for controls whose parent is a group box: the offset
// field at top 80 lies in the group that spans 46 to 46 + 76 = 122. Moving a group therefore means
// changing the numbers of its controls as well.
void SpottingWindow::CreateControls()
{
    QWidget *w = centralWidget();
    const auto place = [this](QWidget *control, int left, int top, int width, int height) {
        layout_->place(control, QRect(left, top, width, height));
    };
    // The groups share their left edge and width, so only top and height vary. The box is returned
    // to serve as the parent of its controls.
    const auto group = [&](const char *name, const char *title, int top, int height) {
        auto *box = named(new QGroupBox(QString::fromUtf8(title), w), name);
        place(box, 8, top, 443, height);
        return box;
    };

    documentSelector1_ = named(new DocumentSelector(w), "DocumentSelector1");
    place(documentSelector1_, 14, 12, 270, 24);
    createNewFileOption_ = checkBox("CreateNewFileOption", "Create new file", w);
    place(createNewFileOption_, 296, 14, 150, 20);

    offsettimecodegroup_ = group("offsettimecodegroup", "Offset Timecode", 46, 76);
    offsetField_ = named(new QLineEdit(offsettimecodegroup_), "OffsetField");
    place(offsetField_, 22, 80, 120, 24);
    selectionOnlyCheckbox_ = checkBox("SelectionOnlyCheckbox", "Selection only", offsettimecodegroup_);
    place(selectionOnlyCheckbox_, 154, 82, 160, 20);
    offsetTimeCodeRunButton_ = button("OffsetTimeCodeRunButton", "Run", offsettimecodegroup_);
    place(offsetTimeCodeRunButton_, 357, 80, 80, 24);

    changeframerategroup_ = group("changeframerategroup", "Change Framerate", 132, 110);
    // Both menus carry the same name and are told apart by index: 0 is the source rate on the
    // left, 1 the target rate on the right. The first ends at 22 + 104 = 126 and the second starts
    // at 150, which leaves room for the arrow label between them.
    for (int index = 0; index < 2; ++index) {
        tcMenu_[index] = named(new TCMenu(index, changeframerategroup_), "TCMenu");
        place(tcMenu_[index], index == 0 ? 22 : 150, 166, 104, 24);
    }
    staticText3_ = plainLabel("StaticText3", ">", changeframerategroup_);
    staticText3_->setAlignment(Qt::AlignCenter);
    place(staticText3_, 128, 168, 20, 20);
    timeMenu_ = named(new PopUpMenu2(changeframerategroup_), "TimeMenu");
    place(timeMenu_, 262, 166, 175, 24);
    referencefilelabel1_ = plainLabel("referencefilelabel1", "Reference", changeframerategroup_);
    place(referencefilelabel1_, 22, 204, 90, 20);
    changeFrameRateReferenceFied_ = named(new QLineEdit(changeframerategroup_), "ChangeFrameRateReferenceFied");
    place(changeFrameRateReferenceFied_, 118, 202, 120, 24);
    changeFramerateRunButton_ = button("ChangeFramerateRunButton", "Run", changeframerategroup_);
    place(changeFramerateRunButton_, 357, 202, 80, 24);

    filenamecommentsgroup_ = group("filenamecommentsgroup", "Filename comments", 252, 70);
    filenameAddButton_ = button("FilenameAddButton", "Add", filenamecommentsgroup_);
    place(filenameAddButton_, 22, 284, 100, 24);
    filenameRemoveButton_ = button("FilenameRemoveButton", "Remove", filenamecommentsgroup_);
    place(filenameRemoveButton_, 132, 284, 100, 24);

    updatetimecodegroup_ = group("updatetimecodegroup", "Update Timecode", 332, 130);
    updatetimecodehelp_ = plainLabel("updatetimecodehelp", "Update timecode based on common file comments",
                                     updatetimecodegroup_);
    place(updatetimecodehelp_, 22, 362, 415, 20);
    referencefilelabel_ = plainLabel("referencefilelabel", "Reference", updatetimecodegroup_);
    place(referencefilelabel_, 22, 394, 90, 20);
    referenceSelector_ = named(new DocumentSelector(updatetimecodegroup_), "ReferenceSelector");
    place(referenceSelector_, 118, 392, 230, 24);
    updateTimecodeRunButton_ = button("UpdateTimecodeRunButton", "Run", updatetimecodegroup_);
    place(updateTimecodeRunButton_, 357, 392, 80, 24);
    removeUnreferencedTitlesOption_ =
        checkBox("RemoveUnreferencedTitlesOption", "Remove unreferenced titles", updatetimecodegroup_);
    place(removeUnreferencedTitlesOption_, 22, 428, 300, 20);

    // This is the flash title group, despite its name: it, its help text and its button carry the
    // names of other groups' controls with a 1 added. Its button leads to
    // OffsetTimeCodeRunButton1_Action, not to the offset tool.
    offsettimecodegroup1_ = group("offsettimecodegroup1", "Remove Flash titles", 472, 104);
    updatetimecodehelp1_ = plainLabel("updatetimecodehelp1", "Removes subtitles that have a duration of 0 or 1 frames.",
                                      offsettimecodegroup1_);
    place(updatetimecodehelp1_, 22, 502, 415, 20);
    offsetTimeCodeRunButton1_ = button("OffsetTimeCodeRunButton1", "Run", offsettimecodegroup1_);
    place(offsetTimeCodeRunButton1_, 357, 538, 80, 24);

    // Fits the layout once every control has been placed; SetLanguage does so again after changing
    // the texts.
    layout_->fit();

    connect(offsetTimeCodeRunButton_, &QPushButton::clicked, this, &SpottingWindow::OffsetTimeCodeRunButton_Action);
    connect(changeFramerateRunButton_, &QPushButton::clicked, this, &SpottingWindow::ChangeFramerateRunButton_Action);
    connect(filenameAddButton_, &QPushButton::clicked, this, &SpottingWindow::FilenameAddButton_Action);
    connect(filenameRemoveButton_, &QPushButton::clicked, this, &SpottingWindow::FilenameRemoveButton_Action);
    connect(updateTimecodeRunButton_, &QPushButton::clicked, this, &SpottingWindow::UpdateTimecodeRunButton_Action);
    connect(offsetTimeCodeRunButton1_, &QPushButton::clicked, this, &SpottingWindow::OffsetTimeCodeRunButton1_Action);
}

// --- Control open steps ------------------------------------------------------------

void SpottingWindow::OffsetField_Open()
{
    offsetField_->setText(zeroTimecode);
}

void SpottingWindow::ChangeFrameRateReferenceFied_Open()
{
    changeFrameRateReferenceFied_->setText(zeroTimecode);
}

// Fills one rate menu and selects its second row, since rows count from 0. This is only a starting
// value: a stored rate or the chosen document's rate can replace it.
void SpottingWindow::TCMenu_Open(int index)
{
    TCMenu *menu = tcMenu_.at(index);
    menu->Init(TimeCode::rateNames());
    menu->setListIndex(1);
}

// The rows must stand in the order of timeModeCodes, because restoreSettings uses a code's index
// as the row to select. The English texts stay until SetLanguage replaces them.
void SpottingWindow::TimeMenu_Open()
{
    timeMenu_->Init(QStringList{QStringLiteral("Constant Framecount"), QStringLiteral("Constant Time")});
    timeMenu_->setListIndex(ConstantTime);
}

// Makes the source rate follow the chosen document. The target rate follows only for the first
// document, and only if no target was stored. With nothing stored, a first document at 25 sets
// both menus to 25; choosing one at 24 next changes the source alone, ready for a conversion from
// 24 to 25.
void SpottingWindow::DocumentSelector1_Change()
{
    Main *document = documentSelector1_->GetDocument(false);
    // The same document chosen again changes nothing, so a source rate the user picked by hand
    // survives. A document without a style is not remembered, so it gets another chance at the
    // next change.
    if (!document || document == rateDocument_ || !document->style)
        return;
    // Read before the assignment below, after which the pointer is no longer null.
    const bool first = rateDocument_.isNull();
    rateDocument_ = document;
    tcMenu_[0]->Settext(document->style->framerate);
    if (first && !targetRestored_)
        tcMenu_[1]->Settext(document->style->framerate);
}

// --- Stored settings -----------------------------------------------------------------

void SpottingWindow::restoreSettings(const Dictionary &stored)
{
    restoreCheck(createNewFileOption_, stored, "createnewfile");
    Dictionary offset;
    if (DictionaryExtensions::GetDictionary(stored, QStringLiteral("offsettimecode"), offset)) {
        restoreText(offsetField_, offset, "value");
        restoreCheck(selectionOnlyCheckbox_, offset, "selectiononly");
    }
    Dictionary rates;
    QString rate;
    if (DictionaryExtensions::GetDictionary(stored, QStringLiteral("changeframerate"), rates)) {
        restoreRow(tcMenu_[0], rates, "sourcerate");
        // Only whether a target rate is stored matters here; the text itself is applied by the
        // next line. The flag stops DocumentSelector1_Change from overwriting that rate with the
        // first document's.
        targetRestored_ = DictionaryExtensions::GetString(rates, QStringLiteral("targetrate"), rate);
        restoreRow(tcMenu_[1], rates, "targetrate");
        QString mode;
        // The key's spelling has to match the one in storedSettings, or the stored mode is not
        // found.
        if (DictionaryExtensions::GetString(rates, QStringLiteral("timemoce"), mode)) {
            // Looks for a code first, ignoring case. "constanttime" is the second entry, so the
            // difference of the iterators is 1 and row 1 is selected.
            const auto code = std::find_if(std::begin(timeModeCodes), std::end(timeModeCodes),
                                           [&mode](const QString &c) { return Text::equalsIgnoreCase(c, mode); });
            if (code != std::end(timeModeCodes))
                timeMenu_->setListIndex(int(code - std::begin(timeModeCodes)));
            else
                timeMenu_->Settext(mode); // a row text, as stored before the codes
        }
    }
    restoreCheck(removeUnreferencedTitlesOption_, stored, "removeunreferencedtitles");
}

// The counterpart of restoreSettings: a key or a nesting changed in one must change in the other.
// The rates are stored as their row texts, the time mode as a code.
Dictionary SpottingWindow::storedSettings() const
{
    Dictionary settings;
    settings.setValue(QStringLiteral("createnewfile"), createNewFileOption_->isChecked());
    Dictionary offset;
    offset.setValue(QStringLiteral("value"), offsetField_->text());
    offset.setValue(QStringLiteral("selectiononly"), selectionOnlyCheckbox_->isChecked());
    settings.setValue(QStringLiteral("offsettimecode"), offset);
    Dictionary rates;
    rates.setValue(QStringLiteral("sourcerate"), tcMenu_[0]->currentText());
    rates.setValue(QStringLiteral("targetrate"), tcMenu_[1]->currentText());
    const int mode = timeMenu_->currentIndex();
    // Every index other than ConstantFramecount, an empty selection included, is stored as
    // "constanttime". The code and not the shown text is written, so the setting still fits after
    // a change of language.
    rates.setValue(QStringLiteral("timemoce"), timeModeCodes[mode == ConstantFramecount ? 0 : 1]);
    settings.setValue(QStringLiteral("changeframerate"), rates);
    settings.setValue(QStringLiteral("removeunreferencedtitles"), removeUnreferencedTitlesOption_->isChecked());
    return settings;
}

// --- Activation and labels -------------------------------------------------------------

void SpottingWindow::Event_Activate()
{
    // Documents opened or closed meanwhile appear or disappear.
    documentSelector1_->RefreshList();
    // The reference selector keeps its own list and has to be refreshed separately.
    referenceSelector_->RefreshList();
}

void SpottingWindow::SetLanguage()
{
    // Without a loaded label table the window keeps the texts it has, and the time menu is not
    // rebuilt.
    if (!Labels::loaded())
        return;
    // One label serves all four Run buttons, so a single setter passes it to each of them.
    const auto run = [this](const QString &t) {
        offsetTimeCodeRunButton_->setText(t);
        changeFramerateRunButton_->setText(t);
        updateTimecodeRunButton_->setText(t);
        offsetTimeCodeRunButton1_->setText(t);
    };
    // Shared in the same way by the reference labels of the timecode update and the frame rate
    // tool.
    const auto reference = [this](const QString &t) {
        referencefilelabel_->setText(t);
        referencefilelabel1_->setText(t);
    };
    relabel({
        {"spottingtitle", [this](const QString &t) { setWindowTitle(t); }},
        {"spottingcreatenewfile", [this](const QString &t) { createNewFileOption_->setText(t); }},
        {"spottingoffsettimecode", [this](const QString &t) { offsettimecodegroup_->setTitle(t); }},
        {"spottingselectiononly", [this](const QString &t) { selectionOnlyCheckbox_->setText(t); }},
        {"spottingchangeframerate", [this](const QString &t) { changeframerategroup_->setTitle(t); }},
        {"spottingfilenamecomments", [this](const QString &t) { filenamecommentsgroup_->setTitle(t); }},
        {"spottingfilenameadd", [this](const QString &t) { filenameAddButton_->setText(t); }},
        {"spottingfilenameremove", [this](const QString &t) { filenameRemoveButton_->setText(t); }},
        {"spottingupdatetimecode", [this](const QString &t) { updatetimecodegroup_->setTitle(t); }},
        {"SpottingUpdateTimecodeHelp", [this](const QString &t) { updatetimecodehelp_->setText(t); }},
        {"spottingreferencefile", reference},
        {"spottingrun", run},
        {"spottingremoveunreferencedtitles",
         [this](const QString &t) { removeUnreferencedTitlesOption_->setText(t); }},
        {"spottingremoveflash", [this](const QString &t) { offsettimecodegroup1_->setTitle(t); }},
        {"spottingremoveflashhelp", [this](const QString &t) { updatetimecodehelp1_->setText(t); }},
    });
    // The time rows fall back to English where the table lacks them; the
    // chosen mode stays.
    const int mode = timeMenu_->currentIndex();
    // Each row is looked up on its own, so one may be translated while the other falls back.
    const std::optional<QString> constantFramecount = Labels::find(QStringLiteral("spottingconstantframecount"));
    const std::optional<QString> constantTime = Labels::find(QStringLiteral("spottingconstanttime"));
    // Keeps the row order of TimeMenu_Open, frame count before time. The stored code is derived
    // from the row number, so swapping the rows in a translation would change what is saved.
    timeMenu_->Init(QStringList{constantFramecount.value_or(QStringLiteral("Constant Framecount")),
                                constantTime.value_or(QStringLiteral("Constant Time"))});
    // Filling the menu anew replaces its rows, so the mode is selected again by number; its old
    // text may no longer exist in the new language.
    timeMenu_->setListIndex(mode);
    // Last, so that the fit takes in the new captions and the new menu rows.
    layout_->fit();
}
