// A bare Qt widget window, as small a start as Qt allows: the yardstick of
// bench/startup.py. Given "label", the window shows one line of text, so
// that its start holds Qt's font start-up too: the floor of any window
// that shows text.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    if (argc > 1 && std::strcmp(argv[1], "label") == 0)
        (new QLabel(QStringLiteral("A window with one line of text"), &window))->move(20, 20);
    window.resize(600, 422);
    window.show();
    return QApplication::exec();
}
