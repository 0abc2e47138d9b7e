#pragma once

#include <QObject>

// The hook a long computation (a title render) calls after each stage so that
// the window owning the receiver can repaint. An owner on another thread than
// the caller connects with a queued connection.
class EventReceiver : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Raises DoEventsEvent; nothing happens when no owner handles it.
    void DoEvents();

signals:
    void DoEventsEvent();
};
