#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <initializer_list>

// A key as a fast typist sends it right after a command.
struct TypedKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *text;
};

// The keys reach the widget before the events queued with the command are
// handled: posted behind them, or else delivered at once.
inline void typeAhead(QWidget *widget, std::initializer_list<TypedKey> keys, bool posted)
{
    for (const TypedKey &k : keys) {
        if (posted) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(widget, new QKeyEvent(type, k.key, k.modifiers, QString::fromLatin1(k.text)));
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, k.key, QString::fromLatin1(k.text), k.modifiers);
        }
    }
}
