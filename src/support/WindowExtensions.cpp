#include "support/WindowExtensions.h"

#include "support/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowExtensions {

void SetBounds(QWidget *window, int left, int top, int width, int height)
{
    Q_UNUSED(width);
    Q_UNUSED(height);
    if (!window)
        return;
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QSize mainScreen = screens.isEmpty() ? QSize() : screens.first()->size();
    window->setGeometry(QRect(WindowPlacement::clampedTopLeft(left, top, mainScreen), window->size()));
}

} // namespace WindowExtensions
