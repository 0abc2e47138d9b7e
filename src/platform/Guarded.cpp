/*
 * Runs a handler and turns whatever it throws into a message and a false result. The two known
 * error types are caught before the general case, so each can have its own text.
 */
#include "platform/Guarded.h"

#include "platform/Interaction.h"
#include "platform/NilObjectError.h"
#include "platform/OutOfBoundsError.h"

namespace {

void show(const QString &message)
{
    if (!message.isEmpty())
        Interaction::current().message(message);
}

} // namespace

bool guarded(const GuardMessages &messages, const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const NilObjectError &) {
        show(messages.nilObject);
    } catch (const OutOfBoundsError &) {
        show(messages.outOfBounds);
    } catch (...) {
        show(messages.other);
    }
    // Reached only after a catch; what the handler did before it threw is not undone.
    return false;
}

QString seriousErrorMessage(const QString &place)
{
    return QStringLiteral("Serious error in ") + place + QStringLiteral(". Please contact developer");
}

QString outOfBoundsMessage(const QString &place)
{
    return QStringLiteral("OutOfBoundsException in ") + place;
}
