#include "LanguageTable.h"
#include "DocumentWindowsFixture.h"
#include "NamedControl.h"

#include "controls/Canvas3.h"
#include "export/DocumentSelector.h"
#include "style/Subtitle.h"
#include "tools/StyleWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

class StyleWindowTest : public DocumentWindowsFixture {
protected:
    StyleWindow *toolOn(Main *target, bool createNew)
    {
        StyleWindow *w = StyleWindow::instance();
        namedControl<DocumentSelector>(w, "DocumentSelector1")->SetDocument(target);
        namedControl<QCheckBox>(w, "CreateNewFileOption")->setChecked(createNew);
        return w;
    }

    // The document windows other than those given.
    static QList<Main *> othersThan(const QList<Main *> &known)
    {
        QList<Main *> others;
        for (Main *window : DocumentSelector::documentWindows())
            if (!known.contains(window))
                others << window;
        return others;
    }
};

const QString twoLines = QStringLiteral("/tc 00:00:01:00 00:00:02:00\rFirst\rsecond\r\rOne line");

} // namespace

TEST_F(StyleWindowTest, WithCreateNewFileACommandLeavesTheDocumentAndOpensAChangedCopy)
{
    Main *night = document(QStringLiteral("Night.crn"), twoLines);
    StyleWindow *w = toolOn(night, true);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Style"));
    w->WrapRemoveButton_Action();
    EXPECT_EQ(textOf(night), twoLines);
    EXPECT_FALSE(night->HasChanged());
    const QList<Main *> copies = othersThan({night});
    ASSERT_EQ(copies.size(), 1);
    Main *copy = copies[0];
    EXPECT_EQ(copy->windowTitle(), QStringLiteral("Night_copy"));
    EXPECT_EQ(textOf(copy), QStringLiteral("/tc 00:00:01:00 00:00:02:00\rFirst second\r\rOne line"));
    EXPECT_TRUE(copy->HasChanged());
    EXPECT_TRUE(copy->isVisible());
    EXPECT_EQ(WindowOrder::instance().front(), copy);
}

TEST_F(StyleWindowTest, WithoutCreateNewFileTheDocumentItselfChanges)
{
    Main *night = document(QStringLiteral("Night"), twoLines);
    StyleWindow *w = toolOn(night, false);
    w->WrapRemoveButton_Action();
    EXPECT_EQ(textOf(night), QStringLiteral("/tc 00:00:01:00 00:00:02:00\rFirst second\r\rOne line"));
    EXPECT_TRUE(night->HasChanged());
    EXPECT_TRUE(othersThan({night}).isEmpty());
}

TEST_F(StyleWindowTest, CommitWritesThePreviewsBreakAndKeepsAThreeLineTitleWhole)
{
    const QString wide = QStringLiteral("A line of text that is much wider than this preview canvas can hold, "
                                        "and then some more words, and still more words to be sure it is wide");
    const QString three = QStringLiteral("Three\rshort\rlines");
    for (const int wrapmethod : {0, 1, 2}) {
        Main *night = document(QStringLiteral("Night"), wide + QStringLiteral("\r\r") + three);
        night->Preview()->wrapmethod = wrapmethod;
        StyleWindow *w = toolOn(night, false);
        w->WrapCommitButton_Action();
        const QStringList blocks = textOf(night).split(QStringLiteral("\r\r"));
        ASSERT_EQ(blocks.size(), 2) << wrapmethod;
        EXPECT_EQ(blocks[1], three) << wrapmethod;
        EXPECT_EQ(blocks[0].count(u'\r'), wrapmethod == 0 ? 0 : 1) << wrapmethod;
        EXPECT_EQ(QString(blocks[0]).replace(u'\r', u' '), wide) << wrapmethod;
        EXPECT_FALSE(TestEnvironment::interaction().waitCursor());
        night->CloseAnyway();
    }
}

TEST_F(StyleWindowTest, CopyStyleTakesEveryStyleValueAndLeavesTheTitles)
{
    Main *night = document(QStringLiteral("Night"), twoLines);
    Main *reference = document(QStringLiteral("Reference"), {});
    reference->style->framerate = QStringLiteral("29.97 DF");
    reference->style->wrapmethod = 2;
    reference->style->size = 61;
    const std::shared_ptr<Subtitle> before = night->style;
    StyleWindow *w = toolOn(night, false);
    namedControl<DocumentSelector>(w, "ReferenceSelector")->SetDocument(reference);
    w->CopyStyleButton_Action();
    EXPECT_EQ(night->style, before); // the same object, new values
    EXPECT_EQ(night->style->framerate, QStringLiteral("29.97 DF"));
    EXPECT_EQ(night->style->wrapmethod, 2);
    EXPECT_EQ(night->style->size, 61);
    EXPECT_EQ(textOf(night), twoLines);
    EXPECT_TRUE(night->HasChanged());
    EXPECT_EQ(WindowOrder::instance().front(), night);
}

TEST_F(StyleWindowTest, NoDocumentOrNoReferenceChangesNothingAndMakesNoCopy)
{
    StyleWindow *w = StyleWindow::instance();
    w->WrapCommitButton_Action();
    w->CopyStyleButton_Action();
    EXPECT_TRUE(DocumentSelector::documentWindows().isEmpty());
}

TEST_F(StyleWindowTest, ClosingStoresTheOptionAndALanguageRelabels)
{
    StyleWindow *w = StyleWindow::instance();
    EXPECT_TRUE(namedControl<QCheckBox>(w, "CreateNewFileOption")->isChecked());
    w->show();
    namedControl<QCheckBox>(w, "CreateNewFileOption")->setChecked(false);
    closeNow(w);
    ASSERT_TRUE(app->styledict);
    EXPECT_EQ(app->styledict->keys(), QStringList({"top", "left", "createnewfile"}));

    useLanguage({{QStringLiteral("styletitle"), QStringLiteral("Stil")},
                 {QStringLiteral("stylewrapcommit"), QStringLiteral("Festlegen")}});
    StyleWindow *again = StyleWindow::instance();
    EXPECT_FALSE(namedControl<QCheckBox>(again, "CreateNewFileOption")->isChecked());
    EXPECT_EQ(again->windowTitle(), QStringLiteral("Stil"));
    EXPECT_EQ(namedControl<QPushButton>(again, "WrapCommitButton")->text(), QStringLiteral("Festlegen"));
    EXPECT_EQ(namedControl<QPushButton>(again, "CopyStyleButton")->text(), QStringLiteral("Run"));
}
