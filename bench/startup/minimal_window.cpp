// The yardstick for the program's start-up: the least a Qt widgets program does to put a
// borderless, screen-sized window with a caption and a button on the display.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Kovanta Yazdırma"), &window));
    auto* button = new QPushButton(QStringLiteral("YAZDIR"), &window);
    QObject::connect(button, &QPushButton::clicked, &window, &QWidget::close);
    layout->addWidget(button);
    // No window manager maximises under Xvfb: take the work area like the label window does,
    // so both programs fill the same number of pixels.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return QApplication::exec();
}
