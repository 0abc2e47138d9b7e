// A bare Qt widget window, as small a start as Qt allows: the yardstick of
// bench/startup.py.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(600, 422);
    window.show();
    return QApplication::exec();
}
