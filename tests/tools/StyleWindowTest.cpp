/*
 * Checks the style tool's commands on document windows: joining lines, fixing the preview's line
 * breaks and copying a style from a reference document. toolOn() selects the document and the copy
 * option, the test calls the command directly, and othersThan() finds the copy it may have made.
 * For style changes, shownStyle() reads the values back from the document window's controls, so a
 * style that changed without its panels following is noticed. As with other tool windows, the
 * options are stored when the window closes and used by the next one.
 */
#include "LanguageTable.h"
#include "DocumentWindowsFixture.h"
#include "NamedControl.h"

#include "controls/Canvas3.h"
#include "controls/RGBSelect.h"
#include "controls/StaticText2.h"
#include "document/XmlDocumentFile.h"
#include "export/DocumentSelector.h"
#include "style/Subtitle.h"
#include "tools/StyleWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <ostream>

namespace {

class StyleWindowTest : public DocumentWindowsFixture {
protected:
    // Returns the one shared tool window, set up for a command on target. Both settings are made
    // on each call, since the window may still hold the choices of an earlier one.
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
        // Compares by pointer. An empty list of known windows yields every open document, which
        // the cleanup of a later test uses.
        QList<Main *> others;
        for (Main *window : DocumentSelector::documentWindows())
            if (!known.contains(window))
                others << window;
        return others;
    }
};

// What a document window shows of its style and rate where a user reads them:
// the folded style section's heading, the style panel's size and text colour,
// the movie panel's frame rate.
struct ShownStyle {
    QString heading;
    QString size;
    Color text;
    QString rate;

    // Compares the four members one by one; EXPECT_EQ on two ShownStyle values needs it.
    bool operator==(const ShownStyle &) const = default;
};

// Reads the controls and not window->style, so two windows with equal styles still differ here if
// one of them shows old values.
ShownStyle shownStyle(Main *window)
{
    return {namedControl<StaticText2>(window, "StyleLabel")->text(),
            namedControl<PopUpMenu2>(window, "SizeMenu")->currentText(),
            namedControl<RGBSelect>(window, "TextColorBox")->selcolor(),
            namedControl<PopUpMenu2>(window, "FrameRateMenu")->currentText()};
}

// GoogleTest finds this operator through the namespace of ShownStyle and uses it to print readable
// values when a comparison fails. The stream is set back to decimal after the colour, because
// std::hex would otherwise stay in force for later numbers.
std::ostream &operator<<(std::ostream &out, const ShownStyle &shown)
{
    return out << shown.heading.toStdString() << " / " << shown.size.toStdString() << " / "
               << std::hex << shown.text.value << std::dec << " / " << shown.rate.toStdString();
}

// A timed title of two lines and an untimed title of one. Joining must turn "First\rsecond" into
// "First second" but leave the break after the timecode line and the empty line between the
// titles.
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
    // The assertion on the count guards the access to copies[0]: with no copy made, the index
    // would be out of range.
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
    // The first title is too wide for the preview, so the wrap method decides about a break. The
    // second already has three lines and must come through unchanged.
    const QString wide = QStringLiteral("A line of text that is much wider than this preview canvas can hold, "
                                        "and then some more words, and still more words to be sure it is wide");
    const QString three = QStringLiteral("Three\rshort\rlines");
    for (const int wrapmethod : {0, 1, 2}) {
        Main *night = document(QStringLiteral("Night"), wide + QStringLiteral("\r\r") + three);
        // Set on the preview itself, since the command writes the break that the preview shows.
        // Method 0 adds none, while methods 1 and 2 each add one.
        night->Preview()->wrapmethod = wrapmethod;
        StyleWindow *w = toolOn(night, false);
        w->WrapCommitButton_Action();
        // The titles have no timecode lines, so each block is a bare title and every \r left in it
        // is a line break of its text.
        const QStringList blocks = textOf(night).split(QStringLiteral("\r\r"));
        ASSERT_EQ(blocks.size(), 2) << wrapmethod;
        EXPECT_EQ(blocks[1], three) << wrapmethod;
        EXPECT_EQ(blocks[0].count(u'\r'), wrapmethod == 0 ? 0 : 1) << wrapmethod;
        // Turning the break back into a space must give the original text, which proves that it
        // replaced a space and that no word was lost or split.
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
    // Keeps a second reference to the style object, so the later comparison is one of identity.
    // Copying has to assign into the existing object, so that whoever shares the pointer sees the
    // new values.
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
    // With no document open both selectors have nothing to offer, so the commands must return
    // before making a copy.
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
    // The window's position is stored along with the option, and the key order is compared too.
    EXPECT_EQ(app->styledict->keys(), QStringList({"top", "left", "createnewfile"}));

    // The table is replaced before the new window is built, so its labels are translated from the
    // start without a call to SetLanguage(). CopyStyleButton has no entry and keeps its built-in
    // "Run".
    useLanguage({{QStringLiteral("styletitle"), QStringLiteral("Stil")},
                 {QStringLiteral("stylewrapcommit"), QStringLiteral("Festlegen")}});
    StyleWindow *again = StyleWindow::instance();
    EXPECT_FALSE(namedControl<QCheckBox>(again, "CreateNewFileOption")->isChecked());
    EXPECT_EQ(again->windowTitle(), QStringLiteral("Stil"));
    EXPECT_EQ(namedControl<QPushButton>(again, "WrapCommitButton")->text(), QStringLiteral("Festlegen"));
    EXPECT_EQ(namedControl<QPushButton>(again, "CopyStyleButton")->text(), QStringLiteral("Run"));
}

TEST_F(StyleWindowTest, AfterCopyStyleTheWindowShowsTheCopiedStyleAndRateAsWhenOpenedWithThem)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Color yellow = Color::rgb(255, 255, 0);
    // Runs once in place and once on a copy, because the controls of an open document must be
    // refreshed, whereas those of a copy must start out right.
    for (const bool createNew : {false, true}) {
        Main *night = document(QStringLiteral("Night"), twoLines);
        Main *reference = document(QStringLiteral("Reference"), {});
        reference->style->size = 44;
        reference->style->textc = yellow;
        reference->style->framerate = QStringLiteral("24");
        StyleWindow *w = toolOn(night, createNew);
        namedControl<DocumentSelector>(w, "ReferenceSelector")->SetDocument(reference);
        w->CopyStyleButton_Action();
        const QList<Main *> copies = othersThan({night, reference});
        ASSERT_EQ(copies.size(), createNew ? 1 : 0);
        Main *target = createNew ? copies[0] : night;

        const ShownStyle shown = shownStyle(target);
        // The spaces around 44 keep it from matching inside a longer number in the heading.
        EXPECT_TRUE(shown.heading.contains(QStringLiteral(" 44 "))) << shown;
        EXPECT_TRUE(shown.heading.contains(QStringLiteral("(255,255,0)"))) << shown;
        EXPECT_EQ(shown.size, QStringLiteral("44")) << createNew;
        EXPECT_EQ(shown.text, yellow) << createNew;
        EXPECT_EQ(shown.rate, QStringLiteral("24")) << createNew;
        EXPECT_EQ(target->style->framerate, QStringLiteral("24")) << createNew;
        EXPECT_TRUE(target->HasChanged()) << createNew;

        // The same document read from its file shows the same.
        const FileRef stored(folder.filePath(QStringLiteral("copied%1.crn").arg(createNew)));
        ASSERT_TRUE(XmlDocumentFile::SaveToFile(target->documentState(),
                                                app->getdocdict(QStringLiteral("CRTD"), std::nullopt), stored));
        // Main is built without arguments and takes the document to load from app->openingfile, so
        // this must be set before the window is created.
        app->openingfile = stored;
        auto *opened = new Main;
        EXPECT_EQ(shownStyle(opened), shown) << createNew;
        // Closes the original, the reference, the copy if there is one, and the window just
        // opened, so the next pass counts its copies from a clean start.
        for (Main *window : othersThan({}))
            closeNow(window);
    }
}

TEST_F(StyleWindowTest, ACopyMadeByAToolShowsTheStyleItWasMadeWith)
{
    Main *night = document(QStringLiteral("Night"), twoLines);
    night->style->size = 44;
    night->style->framerate = QStringLiteral("30");
    // The style was changed directly, which the window's controls do not notice by themselves.
    // This call makes them show the new values; without it the comparison below would be made
    // against old ones.
    night->styleReplaced();
    night->HasChanged(false);
    StyleWindow *w = toolOn(night, true);
    w->WrapRemoveButton_Action();
    const QList<Main *> copies = othersThan({night});
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(shownStyle(copies[0]), shownStyle(night));
    // The expected values are also given literally, since the comparison above would still hold if
    // both windows showed the same wrong values.
    EXPECT_EQ(namedControl<PopUpMenu2>(copies[0], "SizeMenu")->currentText(), QStringLiteral("44"));
    EXPECT_EQ(namedControl<PopUpMenu2>(copies[0], "FrameRateMenu")->currentText(), QStringLiteral("30"));
}
