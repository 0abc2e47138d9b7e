/*
 * Runs the preflight checks on a chosen document and lists the problems found. The table of checks
 * drives the window: the layout, the check boxes, the limit fields, the stored settings and the
 * checker's options are all indexed by a check's place in that table. A run passes the document's
 * title blocks to a PreflightChecker, whose rows fill the result table once it returns. Meanwhile
 * a progress object redraws the window and turns held cancel keys into the cancel token. A click
 * remembers its row, and a double click uses the block number kept in that row to show the title.
 */
#include "tools/PreflightWindow.h"

#include "controls/ControlPlacement.h"
#include "controls/DesignedLayout.h"
#include "document/Main.h"
#include "export/DocumentSelector.h"
#include "platform/Interaction.h"
#include "platform/KeyState.h"
#include "platform/Progress.h"
#include "platform/Text.h"
#include "shell/Preferences.h"
#include "style/Subtitle.h"
#include "titles/EditTitle.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

using ControlPlacement::named;

namespace {

// The item role under which the first cell of a result row keeps its title's block number.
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
        // The maximum goes first because QProgressBar ignores a value outside its range.
        bar_.setMaximum(maximum);
        bar_.setValue(value);
        // repaint() draws at once without returning to the event loop, which the run keeps busy.
        // For the same reason the cancel keys are polled here and not received as key events.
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
    // The point size is -1 for a font set in pixels; such a font keeps its size. Otherwise a 10
    // point font becomes 8.5 points.
    QFont small = control->font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.85);
    control->setFont(small);
}

// A field for a short number: its designed width holds it, so it asks for
// no more than one character's room.
class ShortField : public QLineEdit {
public:
    ShortField(const QString &text, QWidget *parent) : QLineEdit(text, parent) { makeSmall(this); }
    // QLineEdit's own hint asks for room for many characters; only its height is kept.
    QSize sizeHint() const override { return {minimumSizeHint().width(), QLineEdit::sizeHint().height()}; }
};

} // namespace

void PreflightWindow::bindMenuItems(MenuTarget &app)
{
    bindShowing(app, {QStringLiteral("ToolsPreflight")});
}

namespace {

// The boxes' titles, in the order of PreflightGroup.
const struct {
    // The language record that SetLanguage looks up; the caption stands until a translation
    // replaces it.
    const char *label;
    const char *caption;
} groupTitles[preflightGroupCount] = {
    {"preflightspottingerror", "Spotting Errors"},
    {"preflightfilenameerror", "Filename Errors"},
    {"preflighttexterrors", "Text Errors"},
};

// Where everything stands, from the table of checks: the groups one below
// the other, in each the boxes of its checks in table order, a row 20 pixels
// high and a row with a limit field 24; below them the result list.
struct Design {
    std::array<QRect, preflightGroupCount> groups;
    // Indexed, like fields, by the check's place in the table and not by its place within a group.
    std::vector<QRect> boxes;
    std::vector<QRect> fields; // a null rectangle for a check without a limit
    QRect results;
    QRect bar;
    QSize size;
};

// Works downwards with y as the top of the next row. A first group with two plain checks and then
// one with a limit starts at 37: its rows stand at 66, 86 and 106, y ends at 130, the group is 103
// high and the next one starts at 146. All rectangles are in window coordinates, those of boxes
// inside a group too.
Design designOf(std::span<const PreflightCheck> checks)
{
    constexpr int left = 9, width = 446, gap = 6, boxLeft = 21, boxWidth = 422, boxHeight = 18;
    constexpr int firstRow = 29, row = 20, limitRow = 24, groupFoot = 10;
    constexpr int fieldGap = 6, fieldWidth = 48, fieldHeight = 22, resultsHeight = 237, barHeight = 20;
    Design design;
    design.boxes.resize(checks.size());
    design.fields.resize(checks.size());
    int top = 37;
    for (size_t g = 0; g < preflightGroupCount; ++g) {
        int y = top + firstRow;
        for (size_t k = 0; k < checks.size(); ++k) {
            if (size_t(checks[k].group) != g)
                continue;
            if (const std::optional<PreflightLimit> &limit = checks[k].limit) {
                // The box is lower than the field, so it moves down by (22 - 18) / 2 = 2 pixels to
                // stand centred beside it. With a caption width of 200 the field starts at 21 +
                // 200 + 6 = 227.
                design.boxes[k] = QRect(boxLeft, y + (fieldHeight - boxHeight) / 2, limit->captionWidth, boxHeight);
                design.fields[k] = QRect(boxLeft + limit->captionWidth + fieldGap, y, fieldWidth, fieldHeight);
                y += limitRow;
            } else {
                design.boxes[k] = QRect(boxLeft, y, boxWidth, boxHeight);
                y += row;
            }
        }
        design.groups[g] = QRect(left, top, width, y + groupFoot - top);
        // QRect::bottom() is top + height - 1, so the 1 is added back here and below to get the
        // edge just past the rectangle.
        top = design.groups[g].bottom() + 1 + gap;
    }
    design.results = QRect(left, top, width, resultsHeight);
    // The bar covers the last 20 pixels of the result list and takes no room of its own.
    design.bar = QRect(left, design.results.bottom() + 1 - barHeight, width, barHeight);
    design.size = QSize(left + width + left, design.results.bottom() + 1 + left);
    return design;
}

const Design &design()
{
    // Worked out once, on the first call, which comes from the constructor's initializer list.
    static const Design designed = designOf(PreflightChecker::checks());
    return designed;
}

} // namespace

PreflightWindow::PreflightWindow()
    : ToolWindow(&ToolSettings::preflightdict, design().size),
      layout_(std::make_unique<DesignedLayout>(centralWidget(), design().size))
{
    setWindowTitle(QStringLiteral("Preflight"));
    CreateControls();
    documentSelector1_->Event_Open();
    Event_Open();
}

// Defined here, where DesignedLayout is a complete type, as the unique_ptr to it needs for its
// deletion.
PreflightWindow::~PreflightWindow() = default;

void PreflightWindow::CreateControls()
{
    QWidget *w = centralWidget();
    documentSelector1_ = named(layout_->place(new DocumentSelector(w), QRect(9, 9, 360, 22)), "DocumentSelector1");
    runButton_ = named(layout_->place(new QPushButton(QStringLiteral("Run"), w), QRect(375, 9, 80, 22)), "RunButton");

    const std::span<const PreflightCheck> checks = PreflightChecker::checks();
    // Sized up front so that a check's place in the table is also its index here, although the
    // loop below goes group by group. The limit field of a check without a limit stays null, and
    // other methods test for that.
    checkBoxes_.resize(checks.size());
    limitFields_.resize(checks.size());
    for (size_t g = 0; g < preflightGroupCount; ++g) {
        // The groups are one control array, in PreflightGroup's order.
        QGroupBox *group = named(new QGroupBox(QString::fromUtf8(groupTitles[g].caption), w), "ErrorGroup");
        groups_[g] = layout_->place(group, design().groups[g]);
        for (size_t k = 0; k < checks.size(); ++k) {
            const PreflightCheck &check = checks[k];
            if (size_t(check.group) != g)
                continue;
            auto *box = named(new QCheckBox(QString::fromUtf8(check.caption), group), check.key);
            makeSmall(box);
            box->setChecked(check.initial);
            // The group is the box's parent, yet the rectangle handed to the layout is in window
            // coordinates.
            checkBoxes_[k] = layout_->place(box, design().boxes[k]);
            if (check.limit) {
                auto *field = named(new ShortField(QString::number(check.limit->initial), group), check.limit->key);
                limitFields_[k] = layout_->place(field, design().fields[k]);
            }
        }
    }

    // Created before the progress bar, since a later sibling stands above an earlier one and the
    // bar lies over the foot of this table.
    results_ = named(layout_->place(new QTableWidget(0, 3, w), design().results), "Results");
    results_->horizontalHeader()->hide();
    results_->verticalHeader()->hide();
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->setSelectionBehavior(QAbstractItemView::SelectRows);
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setWordWrap(false);
    // The column widths depend on the viewport's width, so eventFilter watches the viewport for
    // resizes.
    results_->viewport()->installEventFilter(this);
    // Shown only while a run fills the list, over the foot of the list.
    progressBar1_ = named(layout_->place(new QProgressBar(w), design().bar), "ProgressBar1");
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    progressBar1_->setTextVisible(false);
    progressBar1_->hide();

    connect(runButton_, &QPushButton::clicked, this, [this] { RunButton_Action(); });
    // The double click below passes no row on: it relies on the click before it having stored the
    // row in currentrow_.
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
    // With a viewport of 500 the message column gets at least 200 and at most 400. A message
    // needing 260 leaves 100 for the file name and 140 for the first line; one needing 450 is held
    // to 400, and the first line gets nothing.
    const int message = std::min(std::max(width * 2 / 5, results_->columnWidth(0)), width * 4 / 5);
    results_->setColumnWidth(0, message);
    results_->setColumnWidth(1, width / 5);
    // The last column takes the remainder, so what the integer divisions drop is not lost: at 503
    // the columns are 201, 100 and 202.
    results_->setColumnWidth(2, std::max(0, width - message - width / 5));
}

bool PreflightWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == results_->viewport() && event->type() == QEvent::Resize)
        resizeColumns();
    // The event is only observed; the base class decides whether it goes on to the viewport.
    return ToolWindow::eventFilter(watched, event);
}

// Reads the same keys that storedSettings writes, so a key changed in the table of checks no
// longer finds its stored value.
void PreflightWindow::restoreSettings(const Dictionary &stored)
{
    const std::span<const PreflightCheck> checks = PreflightChecker::checks();
    for (size_t k = 0; k < checks.size(); ++k) {
        restoreCheck(checkBoxes_[k], stored, checks[k].key);
        if (checks[k].limit)
            restoreText(limitFields_[k], stored, checks[k].limit->key);
    }
}

Dictionary PreflightWindow::storedSettings() const
{
    // Each check's state, then its limit's text as it stands.
    Dictionary d;
    const std::span<const PreflightCheck> checks = PreflightChecker::checks();
    for (size_t k = 0; k < checks.size(); ++k) {
        d.setValue(QString::fromLatin1(checks[k].key), checkBoxes_[k]->isChecked());
        if (checks[k].limit)
            d.setValue(QString::fromLatin1(checks[k].limit->key), limitFields_[k]->text());
    }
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
        {"preflightrun", [this](const QString &t) { runButton_->setText(t); }},
    });
    for (size_t g = 0; g < preflightGroupCount; ++g)
        relabel({{groupTitles[g].label, [box = groups_[g]](const QString &t) { box->setTitle(t); }}});
    const std::span<const PreflightCheck> checks = PreflightChecker::checks();
    for (size_t k = 0; k < checks.size(); ++k)
        relabel({{checks[k].label, [box = checkBoxes_[k]](const QString &t) { box->setText(t); }}});
    // Comes after all captions are set, so that the layout is fitted to the new texts.
    layout_->fit();
}

void PreflightWindow::RunButton_Action()
{
    // Assigned before the test, so a run without a document also clears the document of the last
    // run. The old rows then stay listed, but a double click on them does nothing.
    currentwindow_ = documentSelector1_->GetDocument(false);
    if (!currentwindow_)
        return;
    // Shares ownership of the style, which CheckTitles reads for the wrap method and hands to the
    // checker.
    style_ = currentwindow_->style;
    CheckTitles(currentwindow_->Titlelist()->GetAllSources());
}

// Starts from the first-use options and overwrites every check's state; a limit is overwritten
// only where the check has a field.
PreflightOptions PreflightWindow::options() const
{
    PreflightOptions o;
    for (size_t k = 0; k < checkBoxes_.size(); ++k) {
        o.setRuns(qsizetype(k), checkBoxes_[k]->isChecked());
        if (limitFields_[k])
            o.setLimit(qsizetype(k), Text::leadingInt(limitFields_[k]->text()));
    }
    return o;
}

void PreflightWindow::CheckTitles(const QStringList &blocks)
{
    results_->setRowCount(0);
    progressBar1_->setValue(0);
    progressBar1_->show();
    const Preferences *preferences = Preferences::installed();
    // Without installed preferences the reading speed is 0, and without a style the wrap method is
    // 0.
    PreflightChecker checker(options(), preferences ? preferences->readingspeed : 0,
                             style_ ? style_->wrapmethod : 0);
    // A token still set by an earlier cancelled run would stop this one at its first progress
    // report.
    cancel_.reset();
    WindowProgress progress(*this, *progressBar1_, cancel_);
    const PreflightChecker::Result result = checker.CheckTitles(blocks, style_, &progress, &cancel_);
    // The rows arrive only after the run has ended, so the list stays empty while the bar moves. A
    // cancelled run still lists what it found.
    for (const PreflightRow &row : result.rows)
        AddError(row);
    // Needed again although the viewport may not have changed size, because the message column
    // depends on the new texts.
    resizeColumns();
    if (result.cancelled)
        Interaction::current().beep();
    progressBar1_->hide();
}

// Appends at the end, which keeps the checker's order. The table takes ownership of the items.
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
    // Kept across runs, so the row may no longer exist when Results_DoubleClick reads it.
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
