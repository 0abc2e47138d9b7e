/*
 * Pins what closing a document window asks, writes and leaves behind in the shared app object.
 * Answers are queued on ui() before close() is called, and an empty queue afterwards shows that
 * each was used. close() may ask, save and store the window's bounds and format, while
 * CloseAnyway() does none of this and so also serves as the cleanup.
 */
#include "app/AppFixture.h"

// What closing a document window does, by the state of its document and
// the answer to the save question.
TEST_F(AppTest, CloseAsksForAChangedDocument)
{
    struct Case {
        const char *name;
        bool changed;
        const char *answer;   // nullptr: no question expected
        bool chooseFile;      // the save dialog gives a file (else it is cancelled)
        bool staysOpen;
        bool written;
    };
    const Case cases[] = {
        {"unchanged", false, nullptr, false, false, false},
        {"don't save", true, "NoSave", false, false, false},
        {"cancel", true, "Cancel", false, true, false},
        {"save, dialog cancelled", true, "Save", false, true, false},
        {"save into a file", true, "Save", true, false, true},
    };
    int run = 0;
    for (const Case &c : cases) {
        PlaceholderWindow *window = newDocument();
        // Opened after window, so the check of actmain below can tell which of the two it names.
        PlaceholderWindow *other = newDocument();
        if (c.changed)
            change(window);
        // The running number gives each case its own path, saved0 to saved4, so a file written by
        // one case cannot satisfy another.
        const FileRef target(home.path() + s("/saved%1.crn").arg(run++));
        if (c.answer)
            ui().answer(s(c.answer));
        // "Save" needs a second answer for the file dialog; a null FileRef stands for cancelling
        // it.
        if (c.answer && QString::fromUtf8(c.answer) == s("Save"))
            ui().answerSaveFile(c.chooseFile ? target : FileRef());
        window->close();
        EXPECT_EQ(window->isVisible(), c.staysOpen) << c.name;
        EXPECT_EQ(target.exists(), c.written) << c.name;
        EXPECT_EQ(app->actmain, window) << c.name; // it named itself before asking
        EXPECT_EQ(ui().pendingAnswers(), 0) << c.name;
        if (c.staysOpen) {
            EXPECT_TRUE(window->HasChanged()) << c.name;
        }
        window->CloseAnyway();
        other->CloseAnyway();
    }
}

TEST_F(AppTest, CloseAnywayAsksAndStoresNothing)
{
    app->MainLeft = 5;
    app->exportformat = s("PNG");
    PlaceholderWindow *window = newDocument();
    const QRect placed = window->geometry();
    // Differs from the PNG set in app, so a format stored by mistake would show.
    window->exportformat = s("TIFF");
    window->setGeometry(placed.translated(30, 30));
    change(window);
    window->CloseAnyway();
    EXPECT_FALSE(window->isVisible());
    // The window was moved by 30, so storing its bounds would give placed.left() + 30 here.
    EXPECT_EQ(app->MainLeft, placed.left());
    EXPECT_EQ(app->exportformat, s("PNG"));
}

TEST_F(AppTest, AClosingWindowLeavesItsBoundsForTheNextOne)
{
    PlaceholderWindow *window = newDocument();
    window->exportformat = s("TIFF");
    window->setGeometry(100, 120, 800, 500);
    window->close();
    EXPECT_EQ(QRect(app->MainLeft, app->MainTop, app->MainWidth, app->MainHeight), QRect(100, 120, 800, 500));
    EXPECT_EQ(app->exportformat, s("TIFF"));
}
