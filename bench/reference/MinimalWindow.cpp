// The yardstick of start-up: the least a Qt Widgets application does to show a window. It says
// so the way the application does, at the first turn of the event loop after the window shows.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Hello")));
    window.resize(480, 800);
    window.show();
    QTimer::singleShot(0, &app, [] {
        std::fputs("tavrix: first view shown\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}
