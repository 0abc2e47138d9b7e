#pragma once

#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// The programs the tests read their results back with. A test that needs one
// begins with SKIP_WITHOUT("xmllint"): where the tool is missing the test is
// skipped, not failed; where it is there the test runs in full.
namespace OutsideTools {

// Pillow comes as a Debian package, so it belongs to the system's interpreter.
inline QString systemPython()
{
    const QString system = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return system.isEmpty() ? QStringLiteral("python3") : system;
}

inline bool runs(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// A Debian package of a Python module, as tests name it: "python3-aeidon"
// is the module aeidon of the system's interpreter.
inline QString pythonModuleOf(const QString &tool)
{
    static const QString prefix = QStringLiteral("python3-");
    return tool.startsWith(prefix) ? tool.mid(prefix.size()) : QString();
}

// Whether the tool is there: a program on PATH, or a module the tests load
// into an interpreter (Pillow, perl's Encode, a "python3-" package). Asked
// once per process.
inline bool installed(const QString &tool)
{
    static QHash<QString, bool> known;
    if (const auto found = known.constFind(tool); found != known.cend())
        return *found;
    bool there = false;
    if (tool == QStringLiteral("Pillow"))
        there = runs(systemPython(), {QStringLiteral("-c"), QStringLiteral("import PIL.Image")});
    else if (tool == QStringLiteral("perl's Encode"))
        there = runs(QStringLiteral("perl"), {QStringLiteral("-MEncode"), QStringLiteral("-e"), QStringLiteral("1")});
    else if (const QString module = pythonModuleOf(tool); !module.isEmpty())
        there = runs(systemPython(), {QStringLiteral("-c"), QStringLiteral("import ") + module});
    else
        there = !QStandardPaths::findExecutable(tool).isEmpty();
    known.insert(tool, there);
    return there;
}

} // namespace OutsideTools

// Returns from the test body, the test skipped, when the tool is missing.
#define SKIP_WITHOUT(tool)                                                                                             \
    do {                                                                                                               \
        if (!OutsideTools::installed(QString::fromUtf8(tool)))                                                         \
            GTEST_SKIP() << tool << " is not installed";                                                               \
    } while (false)
