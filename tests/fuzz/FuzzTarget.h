#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// One reader of outside input under fuzzing. Its harness runs the reader's
// real entry point on the bytes and then the invariants every input must
// keep; crashes, hangs, leaks and undefined behaviour are the sanitizers'
// and libFuzzer's to find.
struct FuzzTarget {
    // "rtf": `corantine_fuzz rtf`, regressions in tests/fuzz/regressions/rtf/.
    const char *name;
    // The harness: "" when every invariant held, else the one that broke.
    QString (*run)(QByteArrayView input);
    // The seed inputs: file patterns relative to tests/fixtures.
    QStringList seeds;
    // The inputs a seed file gives, when not its bytes alone (a harness whose
    // first byte chooses what reads the rest).
    QList<QByteArray> (*variants)(const QByteArray &seed) = nullptr;
};

// Every harness, one row per reader of outside input (FuzzTargets.cpp).
const QList<FuzzTarget> &fuzzTargets();
const FuzzTarget *findFuzzTarget(const QString &name);

// The seed files of a target, found under the fixtures folder.
QStringList seedFiles(const FuzzTarget &target, const QString &fixtures);
// The inputs of one seed file: its variants, or its bytes.
QList<QByteArray> seedInputs(const FuzzTarget &target, const QString &file);
