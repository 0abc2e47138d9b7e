/*
 * Relabels a visible window at once and puts the work off for a minimised one. The waiting is done
 * by a child object that filters the window's events, queues the relabelling at the first state
 * change out of minimised, and then deletes itself.
 */
#include "app/LanguageRelabel.h"

#include "document/DocumentWindow.h"
#include "shell/ScreenFit.h"

#include <QEvent>
#include <QLayout>

#include <algorithm>

void LanguageRelabel::nowOrOnRestore(DocumentWindow &window)
{
    if (!window.isMinimized()) {
        relabel(window);
        return;
    }
    const QObjectList &children = window.children();
    // One waiting object is enough for several language changes, since the texts are set only at
    // the restore.
    const bool waiting = std::any_of(children.begin(), children.end(), [](const QObject *child) {
        return dynamic_cast<const LanguageRelabel *>(child) != nullptr;
    });
    if (!waiting)
        new LanguageRelabel(window); // goes with its window
}

LanguageRelabel::LanguageRelabel(DocumentWindow &window) : QObject(&window), window_(&window)
{
    window.installEventFilter(this);
}

bool LanguageRelabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::WindowStateChange && !window_->isMinimized()) {
        // Removed at once, so a further state change before the deferred deletion cannot queue a
        // second relabelling.
        window_->removeEventFilter(this);
        // Once the window system's restore has been handled.
        QMetaObject::invokeMethod(
            window_, [window = window_] {
                if (window)
                    relabel(*window);
            },
            Qt::QueuedConnection);
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}

void LanguageRelabel::relabel(DocumentWindow &window)
{
    const int width = window.width();
    window.setlanguage();
    // Applies the new texts' size needs now, so the width compared below is already the new one.
    if (QLayout *layout = window.layout())
        layout->activate();
    if (window.width() > width)
        ScreenFit::keepInside(&window);
}
