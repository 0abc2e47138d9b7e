#include "platform/MovieModule.h"

#include "platform/MovieModuleApi.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QThreadPool>

namespace {

struct Loaded {
    const MovieModuleApi *api = nullptr;
    QString problem;
};

const Loaded &loaded()
{
    static const Loaded once = [] {
        Loaded result;
        result.api = MovieModule::load(MovieModule::candidates(), result.problem);
        return result;
    }();
    return once;
}

QString unusable(const QString &file, const QString &why)
{
    return QStringLiteral("The movie module %1 could not be loaded: %2").arg(file, why);
}

} // namespace

const MovieModuleApi *MovieModule::api()
{
    return loaded().api;
}

QString MovieModule::problem()
{
    return loaded().problem;
}

void MovieModule::loadInBackground()
{
    // The global pool waits for its tasks as the program ends, so a quit
    // during the load never unmaps code that is still starting.
    QThreadPool::globalInstance()->start([] { loaded(); });
}

QStringList MovieModule::candidates()
{
    const QString name = QString::fromLatin1(fileName);
    QStringList folders;
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    folders << QStringLiteral(CORANTINE_MOVIE_MODULE_DIR);
    QStringList files;
    for (const QString &folder : folders)
        files << folder + QLatin1Char('/') + name;
    return files;
}

const MovieModuleApi *MovieModule::load(const QStringList &candidates, QString &problem)
{
    QString file = candidates.isEmpty() ? QString::fromLatin1(fileName) : candidates.last();
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(candidate)) {
            file = candidate;
            break;
        }
    }
    // Never unloaded: engines and sound readers on other threads keep
    // calling into it until the program ends.
    QLibrary library(file);
    if (!library.load()) {
        problem = unusable(file, library.errorString());
        return nullptr;
    }
    const auto entry = reinterpret_cast<MovieModuleApi::Entry>(library.resolve(MovieModuleApi::entryPoint));
    const MovieModuleApi *api = entry ? entry() : nullptr;
    if (!api) {
        problem = unusable(file, QStringLiteral("it has no entry point %1.").arg(QLatin1String(MovieModuleApi::entryPoint)));
        return nullptr;
    }
    if (api->version != MovieModuleApi::currentVersion) {
        problem = unusable(file, QStringLiteral("it was built for another version of the program."));
        return nullptr;
    }
    problem.clear();
    return api;
}
