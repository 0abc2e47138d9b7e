#include "tools/PreflightWindow.h"

#include "controls/DesignedLayout.h"
#include "document/Main.h"
#include "export/DocumentSelector.h"
#include "platform/Interaction.h"
#include "platform/KeyState.h"
#include "platform/Progress.h"
#include "platform/Text.h"
#include "shell/Preferences.h"
#include "titles/EditTitle.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr int tagRole = Qt::UserRole;

// The run's screen updates: the bar moves, the window is drawn at once, and
// the cancel keys held at that moment stop the run.
class WindowProgress : public Progress {
public:
    WindowProgress(QWidget &window, QProgressBar &bar, CancelToken &cancel)
        : window_(window), bar_(bar), cancel_(cancel)
    {
    }
    void report(int value, int maximum, const QString &) override
    {
        bar_.setMaximum(maximum);
        bar_.setValue(value);
        window_.repaint();
        if (KeyState::current().cancelKeysDown())
            cancel_.cancel();
    }

private:
    QWidget &window_;
    QProgressBar &bar_;
    CancelToken &cancel_;
};

// The small system font for the check boxes and their fields.
void makeSmall(QWidget *control)
{
    QFont small = control->font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.85);
    control->setFont(small);
}

QCheckBox *smallCheck(const char *caption, QWidget *parent)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption), parent);
    makeSmall(box);
    box->setChecked(true);
    return box;
}

// A field for a short number: its designed width holds it, so it asks for
// no more than one character's room.
class ShortField : public QLineEdit {
public:
    ShortField(const QString &text, QWidget *parent) : QLineEdit(text, parent) { makeSmall(this); }
    QSize sizeHint() const override { return {minimumSizeHint().width(), QLineEdit::sizeHint().height()}; }
};

} // namespace

void PreflightWindow::bindMenuItems(MenuTarget &app)
{
    bindShowing(app, {QStringLiteral("ToolsPreflight")});
}

namespace {

const QSize designedSize(464, 626);

} // namespace

PreflightWindow::PreflightWindow()
    : ToolWindow(&ToolSettings::preflightdict, designedSize),
      layout_(std::make_unique<DesignedLayout>(centralWidget(), designedSize))
{
    setWindowTitle(QStringLiteral("Preflight"));
    CreateControls();
    documentSelector1_->Event_Open();
    Event_Open();
}

PreflightWindow::~PreflightWindow() = default;

void PreflightWindow::CreateControls()
{
    QWidget *w = centralWidget();
    // Check boxes stand one below the other in their box, 20 pixels apart.
    const auto check = [this](const char *caption, QGroupBox *box, int top, int width = 422) {
        return layout_->place(smallCheck(caption, box), QRect(21, top, width, 18));
    };
    const auto group = [this, w](const char *title, int top, int height) {
        return layout_->place(new QGroupBox(QString::fromUtf8(title), w), QRect(9, top, 446, height));
    };
    documentSelector1_ = layout_->place(new DocumentSelector(w), QRect(9, 9, 360, 22));
    runButton_ = layout_->place(new QPushButton(QStringLiteral("Run"), w), QRect(375, 9, 80, 22));

    spottingErrorGroup_ = group("Spotting Errors", 37, 183);
    titlesWithOutTimecodeCheck_ = check("Titles without TC", spottingErrorGroup_, 66);
    titlesNotChronologicalCheck_ = check("Titles not chronological", spottingErrorGroup_, 86);
    overlappingTimecodeCheck_ = check("Overlapping TC. Frame distance less than", spottingErrorGroup_, 108, 233);
    overlappingDistanceField_ =
        layout_->place(new ShortField(QStringLiteral("3"), spottingErrorGroup_), QRect(260, 106, 48, 22));
    titlesShorterCheck_ = check("TC duration shorter than 1 second", spottingErrorGroup_, 130);
    titlesLongerThanCheck_ = check("TC duration longer than 10 seconds", spottingErrorGroup_, 150);
    readingSpeedTooFastCheck_ = check("Reading Speed too fast", spottingErrorGroup_, 170);
    readingSpeedTooSlowCheck_ = check("Reading Speed too slow", spottingErrorGroup_, 190);
    filenameErrorGroup_ = group("Filename Errors", 226, 59);
    duplicateFilenamesCheck_ = check("Duplicate Filenames", filenameErrorGroup_, 255);
    textErrorGroup_ = group("Text Errors", 291, 83);
    emptyLinesCheck_ = check("Empty Lines", textErrorGroup_, 320);
    textLongerCheck_ = check("Text longer than maximal Characters", textErrorGroup_, 342, 210);
    textLengthField_ = layout_->place(new ShortField(QStringLiteral("40"), textErrorGroup_), QRect(237, 340, 48, 22));

    results_ = layout_->place(new QTableWidget(0, 3, w), QRect(9, 380, 446, 237));
    results_->horizontalHeader()->hide();
    results_->verticalHeader()->hide();
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->setSelectionBehavior(QAbstractItemView::SelectRows);
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setWordWrap(false);
    results_->viewport()->installEventFilter(this);
    // Shown only while a run fills the list, over the foot of the list.
    progressBar1_ = layout_->place(new QProgressBar(w), QRect(9, 597, 446, 20));
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    progressBar1_->setTextVisible(false);
    progressBar1_->hide();

    connect(runButton_, &QPushButton::clicked, this, [this] { RunButton_Action(); });
    connect(results_, &QTableWidget::cellClicked, this, [this](int row, int column) { Results_CellClick(row, column); });
    connect(results_, &QTableWidget::cellDoubleClicked, this, [this] { Results_DoubleClick(); });
}

void PreflightWindow::resizeColumns()
{
    // Message, file name and first line share the width 40 : 20 : 40; the
    // messages, which a language may make longer, take from the first lines
    // what they need to show whole.
    const int width = results_->viewport()->width();
    results_->resizeColumnToContents(0);
    const int message = std::min(std::max(width * 2 / 5, results_->columnWidth(0)), width * 4 / 5);
    results_->setColumnWidth(0, message);
    results_->setColumnWidth(1, width / 5);
    results_->setColumnWidth(2, std::max(0, width - message - width / 5));
}

bool PreflightWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == results_->viewport() && event->type() == QEvent::Resize)
        resizeColumns();
    return ToolWindow::eventFilter(watched, event);
}

void PreflightWindow::restoreSettings(const Dictionary &stored)
{
    const std::pair<const char *, QCheckBox *> checks[] = {
        {"titleswithouttc", titlesWithOutTimecodeCheck_},
        {"titlesnotchronological", titlesNotChronologicalCheck_},
        {"overlappingtc", overlappingTimecodeCheck_},
        {"tcdurationshort", titlesShorterCheck_},
        {"tcdurationlong", titlesLongerThanCheck_},
        {"readingSpeedToofastCheck", readingSpeedTooFastCheck_},
        {"readingSpeedTooslowCheck", readingSpeedTooSlowCheck_},
        {"duplicatefilenames", duplicateFilenamesCheck_},
        {"emptylines", emptyLinesCheck_},
        {"textlong", textLongerCheck_},
    };
    for (const auto &[key, box] : checks)
        restoreCheck(box, stored, key);
    const std::pair<const char *, QLineEdit *> fields[] = {
        {"overlappinttcvalue", overlappingDistanceField_},
        {"textlongvalue", textLengthField_},
    };
    for (const auto &[key, field] : fields)
        restoreText(field, stored, key);
}

Dictionary PreflightWindow::storedSettings() const
{
    Dictionary d;
    d.setValue(QStringLiteral("titleswithouttc"), titlesWithOutTimecodeCheck_->isChecked());
    d.setValue(QStringLiteral("titlesnotchronological"), titlesNotChronologicalCheck_->isChecked());
    d.setValue(QStringLiteral("overlappingtc"), overlappingTimecodeCheck_->isChecked());
    d.setValue(QStringLiteral("overlappinttcvalue"), overlappingDistanceField_->text());
    d.setValue(QStringLiteral("tcdurationshort"), titlesShorterCheck_->isChecked());
    d.setValue(QStringLiteral("tcdurationlong"), titlesLongerThanCheck_->isChecked());
    d.setValue(QStringLiteral("readingSpeedToofastCheck"), readingSpeedTooFastCheck_->isChecked());
    d.setValue(QStringLiteral("readingSpeedTooslowCheck"), readingSpeedTooSlowCheck_->isChecked());
    d.setValue(QStringLiteral("duplicatefilenames"), duplicateFilenamesCheck_->isChecked());
    d.setValue(QStringLiteral("emptylines"), emptyLinesCheck_->isChecked());
    d.setValue(QStringLiteral("textlong"), textLongerCheck_->isChecked());
    d.setValue(QStringLiteral("textlongvalue"), textLengthField_->text());
    return d;
}

void PreflightWindow::Event_Activate()
{
    documentSelector1_->RefreshList();
}

void PreflightWindow::SetLanguage()
{
    relabel({
        {"preflighttitle", [this](const QString &t) { setWindowTitle(t); }},
        {"preflightspottingerror", [this](const QString &t) { spottingErrorGroup_->setTitle(t); }},
        {"preflighttitleswithouttc", [this](const QString &t) { titlesWithOutTimecodeCheck_->setText(t); }},
        {"preflighttitlesnotchronological", [this](const QString &t) { titlesNotChronologicalCheck_->setText(t); }},
        {"preflightoverlappingtc", [this](const QString &t) { overlappingTimecodeCheck_->setText(t); }},
        {"preflighttcdurationshort", [this](const QString &t) { titlesShorterCheck_->setText(t); }},
        {"preflighttcdurationlong", [this](const QString &t) { titlesLongerThanCheck_->setText(t); }},
        {"preflightfilenameerror", [this](const QString &t) { filenameErrorGroup_->setTitle(t); }},
        {"preflightduplicatefilenames", [this](const QString &t) { duplicateFilenamesCheck_->setText(t); }},
        {"preflighttexterrors", [this](const QString &t) { textErrorGroup_->setTitle(t); }},
        {"preflightemptylines", [this](const QString &t) { emptyLinesCheck_->setText(t); }},
        {"preflighttextlong", [this](const QString &t) { textLongerCheck_->setText(t); }},
        {"preflightrun", [this](const QString &t) { runButton_->setText(t); }},
        {"preflightreadingspeedfast", [this](const QString &t) { readingSpeedTooFastCheck_->setText(t); }},
        {"preflightreadingspeedslow", [this](const QString &t) { readingSpeedTooSlowCheck_->setText(t); }},
    });
    layout_->fit();
}

void PreflightWindow::RunButton_Action()
{
    currentwindow_ = documentSelector1_->GetDocument(false);
    if (!currentwindow_)
        return;
    style_ = currentwindow_->style;
    CheckTitles(currentwindow_->Titlelist()->GetAllSources());
}

PreflightOptions PreflightWindow::options() const
{
    PreflightOptions o;
    o.titlesWithoutTimecode = titlesWithOutTimecodeCheck_->isChecked();
    o.titlesNotChronological = titlesNotChronologicalCheck_->isChecked();
    o.overlappingTimecode = overlappingTimecodeCheck_->isChecked();
    o.overlappingDistance = Text::leadingInt(overlappingDistanceField_->text());
    o.titlesShorter = titlesShorterCheck_->isChecked();
    o.titlesLonger = titlesLongerThanCheck_->isChecked();
    o.readingSpeedTooFast = readingSpeedTooFastCheck_->isChecked();
    o.readingSpeedTooSlow = readingSpeedTooSlowCheck_->isChecked();
    o.duplicateFilenames = duplicateFilenamesCheck_->isChecked();
    o.emptyLines = emptyLinesCheck_->isChecked();
    o.textLonger = textLongerCheck_->isChecked();
    o.textLength = Text::leadingInt(textLengthField_->text());
    return o;
}

void PreflightWindow::CheckTitles(const QStringList &blocks)
{
    results_->setRowCount(0);
    progressBar1_->setValue(0);
    progressBar1_->show();
    const Preferences *preferences = Preferences::installed();
    PreflightChecker checker(options(), preferences ? preferences->readingspeed : 0,
                             style_ ? style_->wrapmethod : 0);
    cancel_.reset();
    WindowProgress progress(*this, *progressBar1_, cancel_);
    const PreflightChecker::Result result = checker.CheckTitles(blocks, style_, &progress, &cancel_);
    for (const PreflightRow &row : result.rows)
        AddError(row);
    resizeColumns();
    if (result.cancelled)
        Interaction::current().beep();
    progressBar1_->hide();
}

void PreflightWindow::AddError(const PreflightRow &row)
{
    const int r = results_->rowCount();
    results_->insertRow(r);
    auto *message = new QTableWidgetItem(row.message);
    message->setData(tagRole, row.number);
    results_->setItem(r, 0, message);
    results_->setItem(r, 1, new QTableWidgetItem(row.filename));
    results_->setItem(r, 2, new QTableWidgetItem(row.firstline));
}

bool PreflightWindow::Results_CellClick(int row, int)
{
    currentrow_ = row;
    return false;
}

void PreflightWindow::Results_DoubleClick()
{
    // Nothing once the document of the run has closed, or for a row that a
    // later run no longer has.
    const QTableWidgetItem *tag = results_->item(currentrow_, 0);
    if (!currentwindow_ || !tag)
        return;
    currentwindow_->showTitle(tag->data(tagRole).toInt());
}
