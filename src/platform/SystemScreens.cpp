/*
 * Answers questions about the attached screens by asking QGuiApplication anew at every call;
 * nothing is kept in between, so an index means the same screen only while the set of screens and
 * the primary one stay as they are.
 */
#include "platform/SystemScreens.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The primary screen first, then the others in the system's order.
QList<QScreen *> ordered()
{
    QList<QScreen *> screens = QGuiApplication::screens();
    QScreen *primary = QGuiApplication::primaryScreen();
    // With no primary screen, removeOne() finds no null in the list and nothing is put in front.
    if (screens.removeOne(primary))
        screens.prepend(primary);
    return screens;
}

} // namespace

int SystemScreens::count() const
{
    return int(QGuiApplication::screens().size());
}

QSize SystemScreens::size(int index) const
{
    const QList<QScreen *> screens = ordered();
    return index >= 0 && index < screens.size() ? screens[index]->size() : QSize();
}

int SystemScreens::depth() const
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    return primary ? primary->depth() : 0;
}

QRect SystemScreens::mainAvailable() const
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect();
}
