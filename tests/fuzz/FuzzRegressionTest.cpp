// Every fuzz harness over its seeds and over the inputs the fuzzer once
// found (tests/fuzz/regressions/<name>/, minimized), in the normal suite.
#include "FuzzTarget.h"
#include "SilentInteraction.h"
#include "TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

QStringList names()
{
    QStringList all;
    for (const FuzzTarget &target : fuzzTargets())
        all << QString::fromLatin1(target.name);
    return all;
}

class FuzzRegressions : public ::testing::TestWithParam<QString> {};

} // namespace

TEST_P(FuzzRegressions, TheHarnessHoldsOnItsSeedsAndOnEveryInputFoundBefore)
{
    const FuzzTarget &target = *findFuzzTarget(GetParam());
    const QStringList seeds = seedFiles(target, QStringLiteral(CORANTINE_FIXTURES));
    EXPECT_FALSE(seeds.isEmpty()) << "no seed file";

    // A reader may show a message for a bad input: here that is no failure.
    SilentInteraction silent;
    Interaction *previous = Interaction::setCurrent(&silent);
    for (const QString &seed : seeds) {
        for (const QByteArray &input : seedInputs(target, seed))
            EXPECT_EQ(target.run(input), QString()) << seed.toStdString();
    }
    const QDir found(QStringLiteral(CORANTINE_FUZZ_REGRESSIONS "/") + GetParam());
    for (const QString &name : found.entryList(QDir::Files, QDir::Name))
        EXPECT_EQ(target.run(TestFiles::readAll(found.filePath(name))), QString()) << name.toStdString();
    Interaction::setCurrent(previous);
}

INSTANTIATE_TEST_SUITE_P(EveryHarness, FuzzRegressions, ::testing::ValuesIn(names()),
                         [](const ::testing::TestParamInfo<QString> &info) {
                             return QString(info.param).replace(u'-', u'_').toStdString();
                         });
