#include "platform/MovieModule.h"

#include "platform/MovieModuleApi.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QMetaObject>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <memory>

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
    // While the load holds the dynamic loader's lock no thread can start, and
    // Qt spreads large fills of its painting over the global pool: the pool's
    // threads start first and stay until the load is done, so the windows
    // keep painting and taking input meanwhile. A quit during the load does
    // not wait for it (ProgramEnd).
    QThreadPool *pool = QThreadPool::globalInstance();
    const int expiry = pool->expiryTimeout();
    pool->setExpiryTimeout(-1);
    const int idle = std::max(0, pool->maxThreadCount() - pool->activeThreadCount());
    auto started = std::make_shared<QSemaphore>();
    auto go = std::make_shared<QSemaphore>();
    for (int i = 0; i < idle; ++i)
        pool->start([started, go] {
            started->release();
            go->acquire();
        });
    // A pool kept busy by other work starts what it can.
    started->tryAcquire(idle, 1000);
    go->release(idle);
    pool->start([pool, expiry] {
        loaded();
        QMetaObject::invokeMethod(pool, [pool, expiry] { pool->setExpiryTimeout(expiry); });
    });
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
