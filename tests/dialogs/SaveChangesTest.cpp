/*
 * Closes changed document windows, answers the save question with Cancel, and checks the wording
 * and what SaveChanges then holds. The answer is handed to ui() before close(), because the
 * question is put and answered within that call. The window's title takes the place of ^1 in the
 * language table's text.
 */
#include "app/AppFixture.h"
#include "platform/Labels.h"

TEST_F(AppTest, TheSaveQuestionNamesTheClosingWindow)
{
    struct Case {
        const char *language; // nullptr: no table
        const char *message;
        const char *save;
    };
    const Case cases[] = {
        {"English", "Save changes to Interview?", "Save"},
        {"German", "Interview or ^1?", "Sichern"}, // only the first ^1 is replaced
        {nullptr, "Save Changes before closing?", "Save"},
    };
    for (const Case &c : cases) {
        // Table and lookup are both dropped, so that the nullptr case does not find the German
        // texts of the turn before.
        app->languagedict.reset();
        Labels::setLookup({});
        if (c.language) {
            app->language = s(c.language);
            app->openlanguage();
        }
        PlaceholderWindow *window = newDocument();
        window->setWindowTitle(s("Interview"));
        change(window);
        ui().answer(s("Cancel"));
        window->close();
        EXPECT_EQ(ui().shown().last(), s(c.message));
        EXPECT_EQ(SaveChanges::instance().Save, s(c.save));
        SaveChanges::Close();
        window->CloseAnyway();
    }
}

TEST_F(AppTest, TheSaveQuestionIsBuiltAfreshForEachWindow)
{
    app->openlanguage();
    PlaceholderWindow *first = newDocument();
    first->setWindowTitle(s("First"));
    PlaceholderWindow *second = newDocument();
    second->setWindowTitle(s("Second"));
    change(first);
    change(second);
    ui().answer(s("Cancel"));
    first->close();
    ui().answer(s("Cancel"));
    second->close();
    EXPECT_EQ(ui().shown(), (QStringList{s("Save changes to First?"), s("Save changes to Second?")}));
    EXPECT_TRUE(SaveChanges::instance().ButtonPressed.isEmpty());
}
