#pragma once

#include <QString>

#include <functional>

// What a guarded handler shows for each kind of failure. An empty text
// catches that kind without a message.
struct GuardMessages {
    GuardMessages(const QString &any) : nilObject(any), outOfBounds(any), other(any) {}
    GuardMessages(const QString &nil, const QString &bounds, const QString &others)
        : nilObject(nil), outOfBounds(bounds), other(others) {}

    QString nilObject;   // NilObjectError
    QString outOfBounds; // OutOfBoundsError
    QString other;       // any other exception
};

// Runs an event or slot handler so that no exception leaves it (none may cross
// Qt's event loop): a failure stops the handler and its message is shown
// through Interaction::current(). Returns true when the handler finished.
bool guarded(const GuardMessages &messages, const std::function<void()> &handler);

// The standard texts: "Serious error in App.Open. Please contact developer"
// and "OutOfBoundsException in EditTitle.BuildTitleMap".
QString seriousErrorMessage(const QString &place);
QString outOfBoundsMessage(const QString &place);
