/*
 * Builds the Style window and runs its commands on the chosen document or a fresh copy of it. The
 * constructor makes the controls first, then opens both selectors, and only then lets the base
 * class restore settings and set the labels. New labels lead back to placeRows, which shares out
 * the width of two rows again. Copying a style goes from target() through the clone to finish(),
 * while both wrap commands pass through rewriteTitles, which fetches the titles, lets StyleWraps
 * change them and puts them back.
 */
#include "tools/StyleWindow.h"

#include "controls/Canvas3.h"
#include "controls/ControlPlacement.h"
#include "controls/DesignedLayout.h"
#include "document/Main.h"
#include "export/DocumentSelector.h"
#include "style/Subtitle.h"
#include "titles/EditTitle.h"
#include "tools/StyleWraps.h"
#include "tools/ToolTarget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using ControlPlacement::named;

void StyleWindow::bindMenuItems(MenuTarget &app)
{
    bindShowing(app, {QStringLiteral("ToolsStyle")});
}

namespace {

const QSize designedSize(458, 229);
const QRect documentBounds(9, 9, 318, 22);
const QRect createNewFileBounds(333, 10, 116, 20);
// These bounds count from the window's content, not from the group box that is the control's
// parent: y 66 would lie below a box only 63 high, but fits one that starts at y 37.
const QRect referenceLabelBounds(21, 66, 85, 22);
const QRect referenceBounds(112, 66, 239, 22);
const QRect copyStyleBounds(357, 66, 80, 22);

} // namespace

// The base class constructor makes the central widget, so layout_ can take it in the initializer
// list. Event_Open has to come last, as it writes stored values and translated texts into controls
// that must exist by then.
StyleWindow::StyleWindow()
    : ToolWindow(&ToolSettings::styledict, designedSize),
      layout_(std::make_unique<DesignedLayout>(centralWidget(), designedSize))
{
    setWindowTitle(QStringLiteral("Style"));
    CreateControls();
    documentSelector1_->Event_Open();
    referenceSelector_->Event_Open();
    Event_Open();
}

// Defined here because the header only declares DesignedLayout, and the unique_ptr needs the
// complete type to delete it.
StyleWindow::~StyleWindow() = default;

void StyleWindow::CreateControls()
{
    QWidget *w = centralWidget();
    documentSelector1_ = named(new DocumentSelector(w), "DocumentSelector1");
    createNewFileOption_ = named(new QCheckBox(QStringLiteral("Create new file"), w), "CreateNewFileOption");
    // The default for a first opening; restoreSettings changes it only when a stored value is
    // found.
    createNewFileOption_->setChecked(true);

    copygroup_ = layout_->place(new QGroupBox(QStringLiteral("Copy style"), w), QRect(9, 37, 440, 63));
    referencefilelabel_ = named(new QLabel(QStringLiteral("Reference File"), copygroup_), "referencefilelabel");
    referenceSelector_ = named(new DocumentSelector(copygroup_), "ReferenceSelector");
    copyStyleButton_ = named(new QPushButton(QStringLiteral("Run"), copygroup_), "CopyStyleButton");
    // The copy row's three controls and the document row have no bounds until this call. It needs
    // all five controls to exist, so it cannot move further up.
    placeRows();

    wrapgroup_ = layout_->place(new QGroupBox(QStringLiteral("Wrap"), w), QRect(9, 106, 440, 91));
    wrapcommithelp_ = layout_->place(new QLabel(QStringLiteral("Create two-line titles"), wrapgroup_),
                                     QRect(21, 135, 330, 22));
    wrapCommitButton_ = named(layout_->place(new QPushButton(QStringLiteral("Commit"), wrapgroup_), QRect(357, 135, 80, 22)),
                              "WrapCommitButton");
    wrapremovehelp_ = layout_->place(new QLabel(QStringLiteral("Convert all titles to one-line titles"), wrapgroup_),
                                     QRect(21, 163, 330, 22));
    wrapRemoveButton_ = layout_->place(new QPushButton(QStringLiteral("Remove"), wrapgroup_), QRect(357, 163, 80, 22));

    connect(copyStyleButton_, &QPushButton::clicked, this, [this] { CopyStyleButton_Action(); });
    connect(wrapCommitButton_, &QPushButton::clicked, this, [this] { WrapCommitButton_Action(); });
    connect(wrapRemoveButton_, &QPushButton::clicked, this, [this] { WrapRemoveButton_Action(); });
}

void StyleWindow::restoreSettings(const Dictionary &stored)
{
    // The key must stay the same as in storedSettings, or the stored state is no longer found.
    restoreCheck(createNewFileOption_, stored, "createnewfile");
}

Dictionary StyleWindow::storedSettings() const
{
    Dictionary d;
    d.setValue(QStringLiteral("createnewfile"), createNewFileOption_->isChecked());
    return d;
}

void StyleWindow::SetLanguage()
{
    // Pairs each language key with the setter that takes its text. A new text control needs its
    // own entry here to follow the language.
    relabel({
        {"styletitle", [this](const QString &t) { setWindowTitle(t); }},
        {"stylecreatenewfile", [this](const QString &t) { createNewFileOption_->setText(t); }},
        {"stylecopy", [this](const QString &t) { copygroup_->setTitle(t); }},
        {"stylereferencefile", [this](const QString &t) { referencefilelabel_->setText(t); }},
        {"stylerun", [this](const QString &t) { copyStyleButton_->setText(t); }},
        {"stylewrap", [this](const QString &t) { wrapgroup_->setTitle(t); }},
        {"stylewrapcommithelp", [this](const QString &t) { wrapcommithelp_->setText(t); }},
        {"stylewrapcommit", [this](const QString &t) { wrapCommitButton_->setText(t); }},
        {"stylewrapremovehelp", [this](const QString &t) { wrapremovehelp_->setText(t); }},
        {"stylewrapremove", [this](const QString &t) { wrapRemoveButton_->setText(t); }},
    });
    // The rows depend on how wide the texts are, so they are placed after relabel has set them,
    // and the layout is fitted last, once the new bounds are known.
    placeRows();
    layout_->fit();
}

void StyleWindow::placeRows()
{
    // The check box and the button keep their right edges, so that they stay
    // inside the window and its box.
    const int check = widthBeyondDesign(createNewFileOption_, createNewFileBounds.width());
    // If the check box needs 20 more than its 116, the selector shrinks from 318 to 298 and ends
    // at 307, while the check box starts at 313 instead of 333. The gap of 6 between them stays.
    layout_->place(documentSelector1_, documentBounds.adjusted(0, 0, -check, 0));
    layout_->place(createNewFileOption_, createNewFileBounds.translated(-check, 0));
    const int label = widthBeyondDesign(referencefilelabel_, referenceLabelBounds.width());
    const int run = widthBeyondDesign(copyStyleButton_, copyStyleBounds.width());
    layout_->place(referencefilelabel_, referenceLabelBounds);
    // The label grows to the right and the button to the left, so the selector gives way on both
    // sides. With label 10 and run 15 it starts at 122 and is 214 wide, ending at 336, and the
    // button starts at 342.
    layout_->place(referenceSelector_, referenceBounds.adjusted(label, 0, -run, 0));
    layout_->place(copyStyleButton_, copyStyleBounds.translated(-run, 0));
}

Main *StyleWindow::target()
{
    // With the box checked each call makes another copy, so a command calls this once and keeps
    // the result.
    return ToolTarget::documentFor(documentSelector1_->GetDocument(false), createNewFileOption_->isChecked());
}

void StyleWindow::finish(Main *target)
{
    ToolTarget::finishRun(target, createNewFileOption_->isChecked());
}

void StyleWindow::CopyStyleButton_Action()
{
    // The copy is made before the reference is checked: without a reference it stays open with its
    // style untouched, and finish is not reached.
    Main *document = target();
    if (!document)
        return;
    const Main *reference = referenceSelector_->GetDocument(false);
    if (!reference)
        return;
    // The values go into the document's own style object, so the reference is only read.
    // styleReplaced follows the clone because it has to find the new style in place.
    document->style->clone(*reference->style);
    document->styleReplaced();
    // No undo takes a style back: the document stays changed until saved.
    document->HasChanged(true);
    finish(document);
}

void StyleWindow::WrapCommitButton_Action()
{
    rewriteTitles([](Main &document, const QList<std::shared_ptr<OneTitle>> &titles) {
        EditTitle *editor = document.Titlelist();
        Canvas3 *canvas = document.Preview();
        // Each title is shown in the preview, which breaks it in its own
        // output style; the break is taken from the whole text.
        StyleWraps::commitWraps(titles, [&](const std::shared_ptr<OneTitle> &title, const QString &text) {
            editor->preview(title, false);
            // wrap leaves its result in the canvas's two line fields. They are copied out at once,
            // since the next title overwrites them.
            canvas->wrap(text);
            return TitleLines{canvas->firstline, canvas->secondline};
        });
    });
}

void StyleWindow::WrapRemoveButton_Action()
{
    rewriteTitles([](Main &, const QList<std::shared_ptr<OneTitle>> &titles) { StyleWraps::removeWraps(titles); });
}

void StyleWindow::rewriteTitles(const TitlesRewrite &rewrite)
{
    ToolTarget::run(documentSelector1_->GetDocument(false), createNewFileOption_->isChecked(),
                    [&rewrite](Main &document) {
                        EditTitle *editor = document.Titlelist();
                        // The list is const but holds shared pointers, so rewrite changes the
                        // titles themselves. SetTitles then hands the same list back to the editor
                        // as a whole.
                        const auto titles = editor->GetAllTitles();
                        rewrite(document, titles);
                        editor->SetTitles(titles);
                    });
}
