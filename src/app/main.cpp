#include "platform/Fonts.h"
#include "platform/SystemKeyState.h"
#include "platform/WidgetInteraction.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corantine"));
    Fonts::installSubstitutions();

    WidgetInteraction interaction;
    Interaction::setCurrent(&interaction);
    SystemKeyState keys;
    KeyState::setCurrent(&keys);
    return 0;
}
