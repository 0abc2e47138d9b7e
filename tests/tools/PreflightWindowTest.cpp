/*
 * Drives the preflight window through its controls, found by object name, and checks what the user
 * would see. A test opens documents, picks one in the selector and runs the checks. It then reads
 * the result table or double-clicks a row to reach the title. The window is a single instance
 * whose settings pass through the application's preflight dictionary when it is closed and opened
 * again. Other tests compare captions and layout with the table of checks, so a new entry in that
 * table is covered by the loops here without a test of its own.
 */
#include "LanguageTable.h"
#include "DocumentWindowsFixture.h"
#include "NamedControl.h"

#include "export/DocumentSelector.h"
#include "support/DictionaryExtensions.h"
#include "tools/PreflightWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <array>

namespace {

class PreflightWindowTest : public DocumentWindowsFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the application object is used. A fixed reading speed
        // of 12 keeps the expected rows independent of the preference.
        DocumentWindowsFixture::SetUp();
        app->readingspeed = 12;
    }

    // The box of every check of the table, in its order.
    static QList<QCheckBox *> checks(const PreflightWindow *w)
    {
        QList<QCheckBox *> boxes;
        for (const PreflightCheck &check : PreflightChecker::checks())
            boxes << namedControl<QCheckBox>(w, check.key);
        return boxes;
    }

    static QCheckBox *box(const PreflightWindow *w, const char *key) { return namedControl<QCheckBox>(w, key); }

    // The field of the check's limit; none for a check without one.
    static QLineEdit *limit(const PreflightWindow *w, const PreflightCheck &check)
    {
        return check.limit ? namedControl<QLineEdit>(w, check.limit->key) : nullptr;
    }

    static QLineEdit *limit(const PreflightWindow *w, const char *key)
    {
        const qsizetype check = at(key);
        // An unknown key has already been recorded as a failure by at(), which does not stop the
        // test. The negative place must not be used as an index, so the result is null here.
        return check < 0 ? nullptr : limit(w, PreflightChecker::checks()[size_t(check)]);
    }

    static QGroupBox *errorGroup(const PreflightWindow *w, PreflightGroup g)
    {
        // The three groups share one object name and differ by number, which is the value of the
        // enum.
        return namedControl<QGroupBox>(w, "ErrorGroup", qsizetype(g));
    }

    static qsizetype at(const char *key)
    {
        const qsizetype check = PreflightChecker::indexOf(QLatin1StringView(key));
        EXPECT_GE(check, 0) << key;
        return check;
    }

    static QStringList rowsOf(const PreflightWindow *w)
    {
        QStringList rows;
        // A result row shows message, file name and first line. The block number has no column of
        // its own; it is kept as user data on the first cell, and the strings built here put it in
        // front.
        const QTableWidget *results = namedControl<QTableWidget>(w, "Results");
        for (int r = 0; r < results->rowCount(); ++r)
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(results->item(r, 0)->data(Qt::UserRole).toInt())
                        .arg(results->item(r, 0)->text(), results->item(r, 1)->text(), results->item(r, 2)->text());
        return rows;
    }

    static void doubleClickRow(PreflightWindow *w, int row)
    {
        // The window acts on the row that was last clicked, so the click has to come before the
        // double click, as it does with a real mouse.
        w->Results_CellClick(row, 0);
        w->Results_DoubleClick();
    }
};

// Two titles in blocks 1 and 3 (block 2 is blank), both reported.
const QString list = QStringLiteral("/tc 00:00:01:00 00:00:03:00\rWell timed, readable\r\r \r\r"
                                    "/tc 00:00:02:00 00:00:02:10\rToo short\rsecond");

} // namespace

TEST_F(PreflightWindowTest, FirstUseHasEveryCheckTickedAndNothingListed)
{
    PreflightWindow *w = PreflightWindow::instance();
    EXPECT_EQ(PreflightWindow::instance(), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Preflight"));
    for (QCheckBox *box : checks(w))
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    // These are the initial limits: 3 frames between titles and 40 characters in a line.
    EXPECT_EQ(limit(w, "overlappingtc")->text(), QStringLiteral("3"));
    EXPECT_EQ(limit(w, "textlong")->text(), QStringLiteral("40"));
    EXPECT_EQ(namedControl<QTableWidget>(w, "Results")->rowCount(), 0);
    EXPECT_EQ(namedControl<QTableWidget>(w, "Results")->columnCount(), 3);
    EXPECT_FALSE(namedControl<QProgressBar>(w, "ProgressBar1")->isVisible());
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(w->size(), w->minimumSize());
    EXPECT_EQ(w->size(), w->maximumSize());
}

TEST_F(PreflightWindowTest, ClosingStoresEveryControlAndOpeningBringsThemBack)
{
    PreflightWindow *w = PreflightWindow::instance();
    w->show();
    const QList<QCheckBox *> boxes = checks(w);
    // Unticking every second box from index 0 leaves a mixed pattern. A restore that ticked all or
    // none, or shifted the boxes by one, would fail the comparison below.
    for (int i = 0; i < boxes.size(); i += 2)
        boxes[i]->setChecked(false);
    // Text that is not a plain number is used on purpose: the field has to be stored and brought
    // back as typed, not parsed and rewritten.
    limit(w, "overlappingtc")->setText(QStringLiteral("5 frames"));
    limit(w, "textlong")->setText(QStringLiteral("37"));
    closeNow(w);
    EXPECT_EQ(PreflightWindow::current(), nullptr);

    // The dictionary is dereferenced from here on, so a missing one has to end the test at once.
    ASSERT_TRUE(app->preflightdict);
    // The place, then each check's key and its limit's, in table order.
    QStringList keys = {QStringLiteral("top"), QStringLiteral("left")};
    for (const PreflightCheck &check : PreflightChecker::checks()) {
        keys << QString::fromLatin1(check.key);
        if (check.limit)
            keys << QString::fromLatin1(check.limit->key);
    }
    EXPECT_EQ(app->preflightdict->keys(), keys);
    // The keys preferences files hold keep their spelling and order.
    const QStringList stored = {"titleswithouttc", "titlesnotchronological", "overlappingtc", "overlappinttcvalue",
                                "tcdurationshort", "tcdurationlong", "readingSpeedToofastCheck",
                                "readingSpeedTooslowCheck", "duplicatefilenames", "emptylines", "textlong",
                                "textlongvalue"};
    // Each search starts where the previous key was found, so the keys must appear in this order,
    // though others may stand between them. The literal spellings, "overlappinttcvalue" included,
    // are what existing preferences use; renaming one would lose that stored setting.
    qsizetype from = 0;
    for (const QString &key : stored) {
        from = keys.indexOf(key, from);
        EXPECT_GE(from, 0) << key.toStdString();
    }
    QString distance;
    EXPECT_TRUE(DictionaryExtensions::GetString(*app->preflightdict, QStringLiteral("overlappinttcvalue"), distance));
    EXPECT_EQ(distance, QStringLiteral("5 frames"));

    // A stored place too near the edge or off the screen is not used as it stands: -5 and 10 both
    // come back as 40.
    app->preflightdict->setValue(QStringLiteral("left"), qint32(-5));
    app->preflightdict->setValue(QStringLiteral("top"), qint32(10));
    PreflightWindow *again = PreflightWindow::instance();
    const QList<QCheckBox *> restored = checks(again);
    // The boxes with even index were unticked before closing, so only the odd ones may be ticked
    // now.
    for (int i = 0; i < restored.size(); ++i)
        EXPECT_EQ(restored[i]->isChecked(), i % 2 == 1) << i;
    EXPECT_EQ(limit(again, "overlappingtc")->text(), QStringLiteral("5 frames"));
    EXPECT_EQ(limit(again, "textlong")->text(), QStringLiteral("37"));
    EXPECT_EQ(again->geometry().left(), 40);
    EXPECT_EQ(again->geometry().top(), 40);
}

TEST_F(PreflightWindowTest, RunListsEachProblemWithTheBlockNumberOfItsTitle)
{
    document(QStringLiteral("Night"), list);
    PreflightWindow *w = PreflightWindow::instance();
    // The document was opened beforehand, so refreshing the selector lets it offer that document
    // for the run.
    namedControl<DocumentSelector>(w, "DocumentSelector1")->RefreshList();
    w->RunButton_Action();
    // The second title starts at 2:00, before the first ends at 3:00. It lasts 10 frames, and its
    // 16 characters, line break included, over 0.4 seconds give a speed of 40. The blank block 2
    // is counted, hence number 3 and the default name 0003. The first title reads at 20 characters
    // in two seconds, just fast enough to pass.
    EXPECT_EQ(rowsOf(w), QStringList({QStringLiteral("3|TC overlapping|0003|Too short"),
                                      QStringLiteral("3|TC too short 00:10|0003|Too short"),
                                      QStringLiteral("3|Reading speed too fast 40|0003|Too short")}));
    EXPECT_FALSE(namedControl<QProgressBar>(w, "ProgressBar1")->isVisible());
}

TEST_F(PreflightWindowTest, DoubleClickSelectsTheTitleInTheDocumentOfTheRun)
{
    Main *night = document(QStringLiteral("Night"), list);
    Main *day = document(QStringLiteral("Day"), QStringLiteral("Untimed"));
    PreflightWindow *w = PreflightWindow::instance();
    namedControl<DocumentSelector>(w, "DocumentSelector1")->SetDocument(night);
    w->RunButton_Action();
    ASSERT_EQ(w->currentwindow(), night);
    // The selector now points to another document, but the rows still belong to the one that was
    // run. A double click must follow the remembered document and not the selector.
    namedControl<DocumentSelector>(w, "DocumentSelector1")->SetDocument(day);

    doubleClickRow(w, 2);
    // The caret is expected at the start of the title's text, after its /tc line, with nothing
    // selected.
    const int start = textOf(night).indexOf(QStringLiteral("Too short"));
    EXPECT_EQ(night->Titlelist()->textControl().selStart(), start);
    EXPECT_EQ(night->Titlelist()->textControl().selLength(), 0);
    EXPECT_EQ(WindowOrder::instance().front(), night);

    // A row that a later run no longer has, or a closed document: nothing.
    night->Titlelist()->textControl().setSelection(0, 0);
    // The table has rows 0 to 2, so row 7 is out of range. The caret was set to 0 just before, so
    // any jump to a title would show.
    w->Results_CellClick(7, 0);
    w->Results_DoubleClick();
    EXPECT_EQ(night->Titlelist()->textControl().selStart(), 0);
    night->CloseAnyway();
    // No event loop runs in the test, so the deferred deletion has to be delivered by hand. Until
    // then the closed window object would still exist, and the check that it has been forgotten
    // would prove nothing.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->currentwindow(), nullptr);
    doubleClickRow(w, 0); // must not reach the closed window
}

TEST_F(PreflightWindowTest, RunWithoutADocumentKeepsTheRowsAndForgetsTheDocument)
{
    Main *night = document(QStringLiteral("Night"), list);
    PreflightWindow *w = PreflightWindow::instance();
    namedControl<DocumentSelector>(w, "DocumentSelector1")->RefreshList();
    w->RunButton_Action();
    ASSERT_EQ(namedControl<QTableWidget>(w, "Results")->rowCount(), 3);
    night->CloseAnyway();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Refreshing after the window is gone leaves the selector without a document. The run that
    // follows then has nothing to check and must not clear the three rows already listed.
    namedControl<DocumentSelector>(w, "DocumentSelector1")->RefreshList();
    w->RunButton_Action();
    EXPECT_EQ(namedControl<QTableWidget>(w, "Results")->rowCount(), 3);
    EXPECT_EQ(w->currentwindow(), nullptr);
}

TEST_F(PreflightWindowTest, ALanguageRelabelsAllButTheReadingSpeedBoxes)
{
    // A language with a record for every caption but the reading speeds'.
    const auto bracketed = [](const char *key) { return QStringLiteral("[%1]").arg(QLatin1String(key)); };
    // These two captions are left out of the language, so their boxes must fall back to the
    // caption in the table of checks instead of showing a key or nothing.
    const QSet<QLatin1StringView> speeds = {QLatin1StringView("preflightreadingspeedfast"),
                                            QLatin1StringView("preflightreadingspeedslow")};
    QHash<QString, QString> texts;
    for (const char *key : {"preflighttitle", "preflightspottingerror", "preflightfilenameerror", "preflighttexterrors"})
        texts.insert(QString::fromLatin1(key), bracketed(key));
    for (const PreflightCheck &check : PreflightChecker::checks())
        if (!speeds.contains(QLatin1StringView(check.label)))
            texts.insert(QString::fromLatin1(check.label), bracketed(check.label));
    // The language is set before the window is first created, so the captions are looked up in it
    // as the window is built.
    useLanguage(texts);
    PreflightWindow *w = PreflightWindow::instance();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("[preflighttitle]"));
    EXPECT_EQ(errorGroup(w, PreflightGroup::Spotting)->title(), QStringLiteral("[preflightspottingerror]"));
    EXPECT_EQ(errorGroup(w, PreflightGroup::Filenames)->title(), QStringLiteral("[preflightfilenameerror]"));
    EXPECT_EQ(errorGroup(w, PreflightGroup::Text)->title(), QStringLiteral("[preflighttexterrors]"));
    for (const PreflightCheck &check : PreflightChecker::checks()) {
        const QString expected = speeds.contains(QLatin1StringView(check.label)) ? QString::fromUtf8(check.caption)
                                                                                 : bracketed(check.label);
        EXPECT_EQ(box(w, check.key)->text(), expected) << check.key;
    }
    // The loop above takes its keys from the table and would follow any change made there. These
    // literal keys pin the names that language files have to supply.
    EXPECT_EQ(box(w, "textlong")->text(), QStringLiteral("[preflighttextlong]"));
    EXPECT_EQ(box(w, "overlappingtc")->text(), QStringLiteral("[preflightoverlappingtc]"));
    EXPECT_EQ(namedControl<QPushButton>(w, "RunButton")->text(), QStringLiteral("Run"));
    EXPECT_EQ(box(w, "readingSpeedToofastCheck")->text(), QStringLiteral("Reading Speed too fast"));
    EXPECT_EQ(box(w, "readingSpeedTooslowCheck")->text(), QStringLiteral("Reading Speed too slow"));
}

TEST_F(PreflightWindowTest, TheReadingSpeedBoxesAndTheRowsSpeakTheTableAndShowWhole)
{
    useLanguage({{QStringLiteral("preflightreadingspeedfast"), QStringLiteral("Lesegeschwindigkeit zu hoch")},
                 {QStringLiteral("preflightreadingspeedslow"), QStringLiteral("Lesegeschwindigkeit zu niedrig")},
                 {QStringLiteral("preflightrowtooshort"), QStringLiteral("TC-Dauer viel zu kurz, unter einer Sekunde")},
                 {QStringLiteral("preflightrowoverlapping"), QStringLiteral("TC überlappend")}});
    Main *doc = document(QStringLiteral("Film"), list);
    PreflightWindow *w = PreflightWindow::instance();
    WindowOrder::instance().bringToFront(w);
    namedControl<DocumentSelector>(w, "DocumentSelector1")->SetDocument(doc);
    EXPECT_EQ(box(w, "readingSpeedToofastCheck")->text(), QStringLiteral("Lesegeschwindigkeit zu hoch"));
    EXPECT_EQ(box(w, "readingSpeedTooslowCheck")->text(), QStringLiteral("Lesegeschwindigkeit zu niedrig"));
    w->RunButton_Action();
    const QStringList rows = rowsOf(w);
    // The measured value is added to the translated text after a space. The bars on both sides
    // show that the message fills its cell, with nothing cut off or added.
    EXPECT_TRUE(rows.join(u'\n').contains(QStringLiteral("|TC-Dauer viel zu kurz, unter einer Sekunde 00:10|")))
        << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.join(u'\n').contains(QStringLiteral("|TC überlappend|")));
    // The message column is as wide as its longest message.
    const QTableWidget *results = namedControl<QTableWidget>(w, "Results");
    int longest = 0;
    for (int r = 0; r < results->rowCount(); ++r)
        longest = std::max(longest, results->fontMetrics().horizontalAdvance(results->item(r, 0)->text()));
    // The width is compared strictly, since a cell also needs some margin around its text.
    EXPECT_GT(results->columnWidth(0), longest);
    // The wide message column must take its room from the other two; together they still have to
    // fit the visible area, so no sideways scrolling is needed.
    EXPECT_LE(results->columnWidth(0) + results->columnWidth(1) + results->columnWidth(2),
              results->viewport()->width());
}

TEST_F(PreflightWindowTest, EachCheckStandsInItsGroupBelowTheCheckBeforeItWithItsLimitBeside)
{
    PreflightWindow *w = PreflightWindow::instance();
    // Positions are read below, so the window is shown first to let the layout settle.
    w->show();
    const std::span<const PreflightCheck> table = PreflightChecker::checks();
    // One running bottom edge is kept for each group, because the boxes are placed relative to
    // their own group and the table may move from one group to another. Starting at 0 also
    // requires the first box to lie below the group's top edge.
    std::array<int, preflightGroupCount> lastBottom{};
    for (size_t k = 0; k < table.size(); ++k) {
        const PreflightCheck &check = table[k];
        QCheckBox *box = namedControl<QCheckBox>(w, check.key);
        QGroupBox *group = errorGroup(w, check.group);
        EXPECT_EQ(box->parentWidget(), group) << check.key;
        EXPECT_EQ(box->objectName(), QLatin1StringView(check.key));
        EXPECT_EQ(box->isChecked(), check.initial) << check.key;
        EXPECT_TRUE(group->rect().contains(box->geometry())) << check.key;
        int &bottom = lastBottom[size_t(check.group)];
        EXPECT_GT(box->geometry().top(), bottom) << check.key;
        bottom = box->geometry().bottom();
        QLineEdit *field = limit(w, check);
        // The field must exist exactly when the table gives the check a limit. A mismatch ends the
        // test here, before either one is dereferenced.
        ASSERT_EQ(field != nullptr, check.limit.has_value()) << check.key;
        if (!field)
            continue;
        EXPECT_EQ(field->parentWidget(), group);
        EXPECT_EQ(field->objectName(), QLatin1StringView(check.limit->key));
        EXPECT_EQ(field->text(), QString::number(check.limit->initial));
        EXPECT_GT(field->geometry().left(), box->geometry().right()) << check.key;
        EXPECT_EQ(field->geometry().center().y(), box->geometry().center().y()) << check.key;
        EXPECT_TRUE(group->rect().contains(field->geometry())) << check.key;
        // A field may reach lower than its box, so the next check must clear whichever of the two
        // ends further down.
        bottom = std::max(bottom, field->geometry().bottom());
    }
    // No field stands beside a check without a limit.
    qsizetype fields = 0;
    // The loop above only looks for fields that the table names. Counting all the line edits in
    // the groups also catches a surplus one.
    for (size_t g = 0; g < preflightGroupCount; ++g)
        fields += errorGroup(w, PreflightGroup(g))->findChildren<QLineEdit *>().size();
    EXPECT_EQ(fields, std::ranges::count_if(table, [](const PreflightCheck &c) { return c.limit.has_value(); }));
    // The groups stand one below the other, the result list below them all.
    int above = namedControl<QPushButton>(w, "RunButton")->geometry().bottom();
    for (size_t g = 0; g < preflightGroupCount; ++g) {
        const QRect group = errorGroup(w, PreflightGroup(g))->geometry();
        // Each group must begin strictly below the previous one; the first is measured against the
        // Run button.
        EXPECT_GT(group.top(), above) << g;
        above = group.bottom();
    }
    EXPECT_GT(namedControl<QTableWidget>(w, "Results")->geometry().top(), above);
    EXPECT_LE(namedControl<QTableWidget>(w, "Results")->geometry().bottom(), w->centralWidget()->height());
}
