#include "LanguageTable.h"
#include "DocumentWindowsFixture.h"

#include "export/DocumentSelector.h"
#include "support/DictionaryExtensions.h"
#include "tools/PreflightWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace {

class PreflightWindowTest : public DocumentWindowsFixture {
protected:
    void SetUp() override
    {
        DocumentWindowsFixture::SetUp();
        app->readingspeed = 12;
    }

    static QList<QCheckBox *> checks(const PreflightWindow *w)
    {
        return {w->TitlesWithOutTimecodeCheck(), w->TitlesNotChronologicalCheck(), w->OverlappingTimecodeCheck(),
                w->TitlesShorterCheck(),         w->TitlesLongerThanCheck(),       w->ReadingSpeedTooFastCheck(),
                w->ReadingSpeedTooSlowCheck(),   w->DuplicateFilenamesCheck(),     w->EmptyLinesCheck(),
                w->TextLongerCheck()};
    }

    static QStringList rowsOf(const PreflightWindow *w)
    {
        QStringList rows;
        const QTableWidget *results = w->Results();
        for (int r = 0; r < results->rowCount(); ++r)
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(results->item(r, 0)->data(Qt::UserRole).toInt())
                        .arg(results->item(r, 0)->text(), results->item(r, 1)->text(), results->item(r, 2)->text());
        return rows;
    }

    static void doubleClickRow(PreflightWindow *w, int row)
    {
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
    EXPECT_EQ(w->OverlappingDistanceField()->text(), QStringLiteral("3"));
    EXPECT_EQ(w->TextLengthField()->text(), QStringLiteral("40"));
    EXPECT_EQ(w->Results()->rowCount(), 0);
    EXPECT_EQ(w->Results()->columnCount(), 3);
    EXPECT_FALSE(w->ProgressBar1()->isVisible());
    EXPECT_EQ(w->size(), w->minimumSize());
    EXPECT_EQ(w->size(), w->maximumSize());
}

TEST_F(PreflightWindowTest, ClosingStoresEveryControlAndOpeningBringsThemBack)
{
    PreflightWindow *w = PreflightWindow::instance();
    w->show();
    const QList<QCheckBox *> boxes = checks(w);
    for (int i = 0; i < boxes.size(); i += 2)
        boxes[i]->setChecked(false);
    w->OverlappingDistanceField()->setText(QStringLiteral("5 frames"));
    w->TextLengthField()->setText(QStringLiteral("37"));
    closeNow(w);
    EXPECT_EQ(PreflightWindow::current(), nullptr);

    ASSERT_TRUE(app->preflightdict);
    const QStringList keys = {"top", "left", "titleswithouttc", "titlesnotchronological", "overlappingtc",
                              "overlappinttcvalue", "tcdurationshort", "tcdurationlong", "readingSpeedToofastCheck",
                              "readingSpeedTooslowCheck", "duplicatefilenames", "emptylines", "textlong",
                              "textlongvalue"};
    EXPECT_EQ(app->preflightdict->keys(), keys);
    QString distance;
    EXPECT_TRUE(DictionaryExtensions::GetString(*app->preflightdict, QStringLiteral("overlappinttcvalue"), distance));
    EXPECT_EQ(distance, QStringLiteral("5 frames"));

    app->preflightdict->setValue(QStringLiteral("left"), qint32(-5));
    app->preflightdict->setValue(QStringLiteral("top"), qint32(10));
    PreflightWindow *again = PreflightWindow::instance();
    const QList<QCheckBox *> restored = checks(again);
    for (int i = 0; i < restored.size(); ++i)
        EXPECT_EQ(restored[i]->isChecked(), i % 2 == 1) << i;
    EXPECT_EQ(again->OverlappingDistanceField()->text(), QStringLiteral("5 frames"));
    EXPECT_EQ(again->TextLengthField()->text(), QStringLiteral("37"));
    EXPECT_EQ(again->geometry().left(), 40);
    EXPECT_EQ(again->geometry().top(), 40);
}

TEST_F(PreflightWindowTest, RunListsEachProblemWithTheBlockNumberOfItsTitle)
{
    document(QStringLiteral("Night"), list);
    PreflightWindow *w = PreflightWindow::instance();
    w->DocumentSelector1()->RefreshList();
    w->RunButton_Action();
    EXPECT_EQ(rowsOf(w), QStringList({QStringLiteral("3|TC overlapping|0003|Too short"),
                                      QStringLiteral("3|TC too short 00:10|0003|Too short"),
                                      QStringLiteral("3|Reading speed too fast 40|0003|Too short")}));
    EXPECT_FALSE(w->ProgressBar1()->isVisible());
}

TEST_F(PreflightWindowTest, DoubleClickSelectsTheTitleInTheDocumentOfTheRun)
{
    Main *night = document(QStringLiteral("Night"), list);
    Main *day = document(QStringLiteral("Day"), QStringLiteral("Untimed"));
    PreflightWindow *w = PreflightWindow::instance();
    w->DocumentSelector1()->SetDocument(night);
    w->RunButton_Action();
    ASSERT_EQ(w->currentwindow(), night);
    w->DocumentSelector1()->SetDocument(day);

    doubleClickRow(w, 2);
    const int start = textOf(night).indexOf(QStringLiteral("Too short"));
    EXPECT_EQ(night->Titlelist()->textControl().selStart(), start);
    EXPECT_EQ(night->Titlelist()->textControl().selLength(), 0);
    EXPECT_EQ(WindowOrder::instance().front(), night);

    // A row that a later run no longer has, or a closed document: nothing.
    night->Titlelist()->textControl().setSelection(0, 0);
    w->Results_CellClick(7, 0);
    w->Results_DoubleClick();
    EXPECT_EQ(night->Titlelist()->textControl().selStart(), 0);
    night->CloseAnyway();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->currentwindow(), nullptr);
    doubleClickRow(w, 0); // must not reach the closed window
}

TEST_F(PreflightWindowTest, RunWithoutADocumentKeepsTheRowsAndForgetsTheDocument)
{
    Main *night = document(QStringLiteral("Night"), list);
    PreflightWindow *w = PreflightWindow::instance();
    w->DocumentSelector1()->RefreshList();
    w->RunButton_Action();
    ASSERT_EQ(w->Results()->rowCount(), 3);
    night->CloseAnyway();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w->DocumentSelector1()->RefreshList();
    w->RunButton_Action();
    EXPECT_EQ(w->Results()->rowCount(), 3);
    EXPECT_EQ(w->currentwindow(), nullptr);
}

TEST_F(PreflightWindowTest, ALanguageRelabelsAllButTheReadingSpeedBoxes)
{
    QHash<QString, QString> texts;
    for (const char *key : {"preflighttitle", "preflightspottingerror", "preflighttitleswithouttc",
                            "preflighttitlesnotchronological", "preflightoverlappingtc", "preflighttcdurationshort",
                            "preflighttcdurationlong", "preflightfilenameerror", "preflightduplicatefilenames",
                            "preflighttexterrors", "preflightemptylines", "preflighttextlong"})
        texts.insert(QString::fromLatin1(key), QStringLiteral("[%1]").arg(QLatin1String(key)));
    useLanguage(texts);
    PreflightWindow *w = PreflightWindow::instance();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("[preflighttitle]"));
    EXPECT_EQ(w->SpottingErrorGroup()->title(), QStringLiteral("[preflightspottingerror]"));
    EXPECT_EQ(w->TextErrorGroup()->title(), QStringLiteral("[preflighttexterrors]"));
    EXPECT_EQ(w->TextLongerCheck()->text(), QStringLiteral("[preflighttextlong]"));
    EXPECT_EQ(w->OverlappingTimecodeCheck()->text(), QStringLiteral("[preflightoverlappingtc]"));
    EXPECT_EQ(w->RunButton()->text(), QStringLiteral("Run"));
    EXPECT_EQ(w->ReadingSpeedTooFastCheck()->text(), QStringLiteral("Reading Speed too fast"));
    EXPECT_EQ(w->ReadingSpeedTooSlowCheck()->text(), QStringLiteral("Reading Speed too slow"));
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
    w->DocumentSelector1()->SetDocument(doc);
    EXPECT_EQ(w->ReadingSpeedTooFastCheck()->text(), QStringLiteral("Lesegeschwindigkeit zu hoch"));
    EXPECT_EQ(w->ReadingSpeedTooSlowCheck()->text(), QStringLiteral("Lesegeschwindigkeit zu niedrig"));
    w->RunButton_Action();
    const QStringList rows = rowsOf(w);
    EXPECT_TRUE(rows.join(u'\n').contains(QStringLiteral("|TC-Dauer viel zu kurz, unter einer Sekunde 00:10|")))
        << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.join(u'\n').contains(QStringLiteral("|TC überlappend|")));
    // The message column is as wide as its longest message.
    const QTableWidget *results = w->Results();
    int longest = 0;
    for (int r = 0; r < results->rowCount(); ++r)
        longest = std::max(longest, results->fontMetrics().horizontalAdvance(results->item(r, 0)->text()));
    EXPECT_GT(results->columnWidth(0), longest);
    EXPECT_LE(results->columnWidth(0) + results->columnWidth(1) + results->columnWidth(2),
              results->viewport()->width());
}
