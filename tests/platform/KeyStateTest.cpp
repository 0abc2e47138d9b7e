#include "platform/SystemKeyState.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

void send(QEvent::Type type, int key, bool autoRepeat = false)
{
    QObject receiver;
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(&receiver, &event);
}

TEST(SystemKeyState, FollowsPressesAndReleases)
{
    SystemKeyState keys;
    send(QEvent::KeyPress, Qt::Key_K);
    send(QEvent::KeyPress, Qt::Key_L);
    EXPECT_TRUE(keys.isKeyDown(Qt::Key_K));
    send(QEvent::KeyRelease, Qt::Key_K, true); // a repeat is no release
    EXPECT_TRUE(keys.isKeyDown(Qt::Key_K));
    send(QEvent::KeyRelease, Qt::Key_K);
    EXPECT_FALSE(keys.isKeyDown(Qt::Key_K));
    EXPECT_TRUE(keys.isKeyDown(Qt::Key_L));
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &deactivate);
    EXPECT_FALSE(keys.isKeyDown(Qt::Key_L));
}

} // namespace
