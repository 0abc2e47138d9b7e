// The batch tools: each Run button takes the chosen document or its copy,
// has the document's editor rewrite the titles, and ends by showing the
// document and letting its editor process the whole list again.
#include "tools/SpottingWindow.h"

#include "document/Main.h"
#include "export/DocumentSelector.h"
#include "timecode/TimeCode.h"
#include "titles/EditTitle.h"
#include "tools/BatchOperations.h"
#include "tools/ToolTarget.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>

// UpdateTimecodeRunButton_Action starts its run here instead of through runTool, because it needs
// a second document, the reference, before the work can begin.
Main *SpottingWindow::runDocument() const
{
    return ToolTarget::documentFor(documentSelector1_->GetDocument(false), createNewFileOption_->isChecked());
}

QList<qint32> SpottingWindow::titleNumbers(const EditTitle &editor, bool selectionOnly)
{
    // Titles are numbered from 1, so the loop includes titlecount itself; three titles give 1, 2,
    // 3. An empty list, or a selection that touches no title, gives an empty result.
    QList<qint32> numbers;
    for (qint32 n = 1; n <= editor.titlecount(); ++n) {
        if (!selectionOnly || editor.titleinselection(n))
            numbers.append(n);
    }
    return numbers;
}

void SpottingWindow::finishRun(Main *document) const
{
    ToolTarget::finishRun(document, createNewFileOption_->isChecked());
}

void SpottingWindow::runTool(const std::function<void(Main &document, EditTitle &editor)> &tool) const
{
    // The inner lambda may hold tool by reference because ToolTarget::run calls it before
    // returning and does not keep it.
    ToolTarget::run(documentSelector1_->GetDocument(false), createNewFileOption_->isChecked(),
                    [&tool](Main &document) { tool(document, *document.Titlelist()); });
}

void SpottingWindow::OffsetTimeCodeRunButton_Action()
{
    runTool([this](Main &document, EditTitle &editor) {
        // The offset text is read with the style of the document being changed. That document,
        // possibly a new copy, is known only once the run has started, so the parsing has to stay
        // inside the lambda.
        const TimeCode offset = BatchOperations::offsetFromText(*document.style, offsetField_->text());
        editor.TrimList(titleNumbers(editor, selectionOnlyCheckbox_->isChecked()), offset);
    });
}

void SpottingWindow::ChangeFramerateRunButton_Action()
{
    // The selection option plays no part here: false asks for the numbers of all titles. The
    // comparison turns the chosen row into a flag, so the rows of the time menu must keep the
    // order of TimeMode: row 1 gives true, row 0 false.
    runTool([this](Main &, EditTitle &editor) {
        editor.ChangeFrameRateList(titleNumbers(editor, false), tcMenu_[0]->currentText(), tcMenu_[1]->currentText(),
                                   timeMenu_->currentIndex() == ConstantTime, changeFrameRateReferenceFied_->text());
    });
}

void SpottingWindow::OffsetTimeCodeRunButton1_Action()
{
    runTool([this](Main &, EditTitle &editor) {
        editor.CleanFlashList(titleNumbers(editor, selectionOnlyCheckbox_->isChecked()));
    });
}

void SpottingWindow::FilenameAddButton_Action()
{
    runTool([](Main &, EditTitle &editor) {
        const BatchOperations::Titles titles = editor.GetAllTitles();
        BatchOperations::addFilenames(titles);
        editor.SetTitles(titles);
    });
}

void SpottingWindow::FilenameRemoveButton_Action()
{
    runTool([](Main &, EditTitle &editor) {
        const BatchOperations::Titles titles = editor.GetAllTitles();
        BatchOperations::removeFilenames(titles);
        editor.SetTitles(titles);
    });
}

void SpottingWindow::UpdateTimecodeRunButton_Action()
{
    // With "Create new file" this call already opens the copy, before the reference is looked up.
    // A QPointer turns null if its document is destroyed.
    const QPointer<Main> document = runDocument();
    if (!document)
        return;
    // Without a reference a copy already made stays open as it was made.
    const QPointer<Main> reference = referenceSelector_->GetDocument(false);
    if (!reference)
        return;
    UpdateTimecode(document->Titlelist(), reference->Titlelist(), removeUnreferencedTitlesOption_->isChecked());
    finishRun(document);
}

void SpottingWindow::UpdateTimecode(EditTitle *target, EditTitle *reference, bool removeunreferenced)
{
    // This list is not const, unlike the one in the file name tools, since removing unmatched
    // titles shortens the list itself. The target changes only when SetTitles hands the list back.
    BatchOperations::Titles titles = target->GetAllTitles();
    BatchOperations::updateTimecode(titles, reference->GetAllTitles(), removeunreferenced);
    target->SetTitles(titles);
    if (removeunreferenced)
        target->SortTitles();
}
