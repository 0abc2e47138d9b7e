#include "platform/Text.h"
#include "style/Subtitle.h"
#include "titles/OneTitle.h"
#include "titles/TitleListOperations.h"
#include "titles/TitleListText.h"
#include "titles/TitleSequence.h"

#include <gtest/gtest.h>

namespace {

// Blank blocks between titles, CR LF line ends and a block that takes the
// line end of the separator before it.
const QString list = QStringLiteral("/tc 10:00:00:00 10:00:01:00\r\nOne\r\n\r\n \t\r\r\r\r/file x\rTwo\r\r\r\rThree");

TEST(TitleSequence, MakesTheTitlesOfATextAsTitlesFromTextDoes)
{
    auto style = std::make_shared<Subtitle>();
    const TitleListOperations::TitleFiles files{"pre_", ".png", FileRef()};
    const TitleSequence sequence = TitleSequence::ofText(list, style, files);
    // The oracle cuts the whole text into blocks first.
    const QList<std::shared_ptr<OneTitle>> titles =
        TitleListOperations::titlesFromBlocks(TitleListText::splitBlocks(Text::toCR(list)), style, files);
    ASSERT_EQ(sequence.size(), 3);
    ASSERT_EQ(titles.size(), 3);
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        EXPECT_EQ(sequence[i]->source, titles[i]->source) << i;
        EXPECT_EQ(sequence[i]->FilenameComplete(), titles[i]->FilenameComplete()) << i;
        EXPECT_EQ(sequence[i]->GetInPoint(), titles[i]->GetInPoint()) << i;
        EXPECT_EQ(sequence[i]->GetText(), titles[i]->GetText()) << i;
    }
    // The blank blocks keep their numbers: the last title is the sixth block.
    EXPECT_EQ(sequence.last()->FilenameComplete(), "pre_0006.png");
    EXPECT_EQ(sequence.sources(), QStringList({"/tc 10:00:00:00 10:00:01:00\rOne", "/file x\rTwo", "Three"}));
    EXPECT_EQ(TitleListOperations::sourcesOf(sequence.toList()), sequence.sources());
}

TEST(TitleSequence, EachTitleOfATextIsNewAndTheCallersOwn)
{
    const TitleSequence sequence = TitleSequence::ofText(list, std::make_shared<Subtitle>());
    const std::shared_ptr<OneTitle> first = sequence[0];
    first->SetText(QStringLiteral("changed"));
    EXPECT_NE(sequence[0], first);
    EXPECT_EQ(sequence[0]->GetText(), "One");
}

TEST(TitleSequence, HeldTitlesAreHandedOutThemselves)
{
    auto style = std::make_shared<Subtitle>();
    TitleSequence sequence = TitleSequence::ofText(list, style);
    auto added = std::make_shared<OneTitle>(style);
    added->AddLine(QStringLiteral("Four"));
    // Adding to titles of a text holds them all from then on.
    sequence << added;
    ASSERT_EQ(sequence.size(), 4);
    EXPECT_EQ(sequence[3], added);
    EXPECT_EQ(sequence[0], sequence[0]);
    EXPECT_EQ(sequence[1]->GetText(), "Two");
    sequence.clear();
    EXPECT_TRUE(sequence.isEmpty());
    EXPECT_TRUE(TitleSequence::ofText(QStringLiteral("\r\r \r\r"), style).isEmpty());
    EXPECT_TRUE(TitleSequence::ofText(QString(), style).sources().isEmpty());
}

} // namespace
