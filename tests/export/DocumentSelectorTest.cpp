/*
 * Drives the document selector against real document windows and template files. A refresh turns
 * the open windows, and templates when asked for, into named rows; the current row then decides
 * which window GetDocument hands out. With false it gives a shared window, with true a new one
 * that the caller owns. The tests also cover what happens to the selection when windows close.
 */
#include "ExportWindowFixture.h"

#include "export/DocumentSelector.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

class DocumentSelectorTest : public ExportWindowFixture {
protected:
    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; i < selector.count(); ++i)
            out.append(selector.itemText(i));
        return out;
    }
    // A template file holding a document with that title list.
    FileRef templateFile(const QString &name, const QString &titlelist)
    {
        // The source window exists only to be saved. The save dialog's answer is queued before
        // savedocument asks for it, and the deferred delete is run at once so that the window
        // cannot turn up as a row in the test.
        Main *source = document(QStringLiteral("source"), titlelist, false);
        const FileRef file(folder.filePath(name));
        ui().answerSaveFile(file);
        EXPECT_TRUE(source->savedocument(name, true, false));
        source->CloseAnyway();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return file;
    }

    QTemporaryDir folder;
    DocumentSelector selector;
};

TEST_F(DocumentSelectorTest, RowsNameEveryOpenDocumentOnce)
{
    Main *first = document(QStringLiteral("A"));
    Main *second = document(QStringLiteral("A"));
    Main *third = document(QStringLiteral("A[2]"), {}, false); // hidden ones count too
    selector.RefreshList();
    EXPECT_EQ(rows(), (QStringList{"A", "A[2]", "A[2][2]"}));
    // The window front-most keeps the plain title.
    selector.Settext(QStringLiteral("A"));
    // Rows number from the front-most window, so the document opened second is "A" and the first
    // one is "A[2]".
    EXPECT_EQ(selector.GetDocument(false), second);
    selector.Settext(QStringLiteral("A[2][2]"));
    EXPECT_EQ(selector.GetDocument(false), third);
    selector.SetDocument(first);
    EXPECT_EQ(selector.currentText(), QStringLiteral("A[2]"));
}

TEST_F(DocumentSelectorTest, TemplatesMixIntoTheSortedRowsOnlyWhenAsked)
{
    document(QStringLiteral("Zeta"));
    document(QStringLiteral("Alpha"));
    // No files are written here: listing needs only the names.
    app->templatefiles = {FileRef(folder.filePath(QStringLiteral("Beta"))),
                          FileRef(folder.filePath(QStringLiteral("Alpha")))};
    selector.RefreshList();
    EXPECT_EQ(rows(), (QStringList{"Alpha", "Zeta"}));
    // The flag is set from inside openevent, so the templates appear only if Event_Open raises
    // that signal before it rebuilds the rows.
    QObject::connect(&selector, &DocumentSelector::openevent, &selector, [this] { selector.includetemplates = true; });
    selector.Event_Open();
    EXPECT_EQ(rows(), (QStringList{"Alpha", "Alpha[2]", "Beta", "Zeta"}));
}

TEST_F(DocumentSelectorTest, ARefreshKeepsTheChosenNameAndRaisesChange)
{
    document(QStringLiteral("One"));
    Main *two = document(QStringLiteral("Two"));
    selector.RefreshList();
    selector.Settext(QStringLiteral("Two"));
    // Created after Settext, so that it counts only the refresh. One change is expected even
    // though the chosen text stays "Two".
    QSignalSpy changes(&selector, &PopUpMenu2::Change);
    document(QStringLiteral("Three"));
    selector.RefreshList();
    EXPECT_EQ(selector.currentText(), QStringLiteral("Two"));
    EXPECT_EQ(changes.count(), 1);
    // Its window gone, the first row is chosen.
    closeNow(two);
    selector.RefreshList();
    EXPECT_EQ(rows(), (QStringList{"One", "Three"}));
    EXPECT_EQ(selector.currentText(), QStringLiteral("One"));
    // SetDocument with a window no longer listed keeps that selection.
    selector.SetDocument(nullptr);
    EXPECT_EQ(selector.currentText(), QStringLiteral("One"));
}

TEST_F(DocumentSelectorTest, AClosedDocumentYieldsNothingAndLeavesTheList)
{
    Main *window = document(QStringLiteral("Film.crn"));
    selector.RefreshList();
    ASSERT_EQ(selector.GetDocument(false), window);
    QSignalSpy changes(&selector, &PopUpMenu2::Change);
    window->CloseAnyway();
    // Closed but not yet deleted: no longer handed out.
    EXPECT_EQ(selector.GetDocument(false), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A turn of the event loop lets the selector drop the row by itself; the test makes no second
    // RefreshList call.
    QTest::qWait(1);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(selector.currentIndex(), -1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(selector.GetDocument(false), nullptr);
    EXPECT_EQ(selector.GetDocument(true), nullptr);
}

TEST_F(DocumentSelectorTest, ACopyIsANewWindowBoundToNoFile)
{
    Main *window = document(QStringLiteral("Film.crn"), QStringLiteral("Hello"));
    // Binding the original to a file gives the null check on the copy its meaning.
    window->document = FileRef(folder.filePath(QStringLiteral("Film.crn")));
    selector.RefreshList();
    // With true the caller owns the window, hence the unique_ptr.
    std::unique_ptr<Main> copy(selector.GetDocument(true));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), window);
    EXPECT_TRUE(copy->document.isNull());
    EXPECT_EQ(copy->Titlelist()->textControl().text(), QStringLiteral("Hello"));
    EXPECT_EQ(window->document.name(), QStringLiteral("Film.crn"));
}

TEST_F(DocumentSelectorTest, ATemplateRowLoadsTheTemplateIntoAHiddenWindow)
{
    app->templatefiles = {templateFile(QStringLiteral("News.crn"), QStringLiteral("From the template"))};
    selector.includetemplates = true;
    selector.RefreshList();
    ASSERT_EQ(rows(), (QStringList{"News.crn"}));
    Main *shared = selector.GetDocument(false);
    ASSERT_NE(shared, nullptr);
    EXPECT_FALSE(shared->isVisible());
    EXPECT_TRUE(shared->document.isNull());
    EXPECT_EQ(shared->Titlelist()->textControl().text(), QStringLiteral("From the template"));
    // Asking again with false must give the window already loaded, while each call with true below
    // loads another.
    EXPECT_EQ(selector.GetDocument(false), shared);
    std::unique_ptr<Main> first(selector.GetDocument(true));
    std::unique_ptr<Main> second(selector.GetDocument(true));
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first.get(), shared);
    EXPECT_EQ(second->Titlelist()->textControl().text(), QStringLiteral("From the template"));
    // The shared window is listed like any other document window.
    selector.RefreshList();
    // The template's own row, the shared window and the two copies still held here make 4.
    EXPECT_EQ(rows().size(), 4);
}

} // namespace
