/*
 * Marks a render as failed, then shows or stores the text depending on the calling thread.
 */
#include "style/RenderedBlock.h"

#include "platform/Interaction.h"

#include <QCoreApplication>
#include <QThread>

void RenderedBlock::fail(const QString &text)
{
    failed = true;
    const QCoreApplication *app = QCoreApplication::instance();
    // With no application object, the text is shown directly.
    if (!app || QThread::currentThread() == app->thread())
        Interaction::current().message(text);
    else if (message.isEmpty())
        message = text;
}
