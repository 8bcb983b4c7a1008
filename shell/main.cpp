// Program entry. The start-up proper grows with the shell; for now the
// program shows its main window and ends when it is closed.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("VEXO QM4/QM5");
    window.resize(800, 600);
    window.show();
    return app.exec();
}
