#include "ui/application.h"

#include "jobs/report_component.h"
#include "ui/icon_resources.h"
#include "app/qt_arguments.h"
#include "ui/uYazdir.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace etiket {

namespace {

// The window is laid out in device pixels and must not grow with the display's DPI: with
// Qt's scaling off, one logical pixel is one device pixel. A scale factor the user asks for
// explicitly (QT_SCALE_FACTOR) is still honoured.
void keepDevicePixels() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

// Qt's own dialogs (message box buttons, file and print dialogs) speak Turkish.
void installQtTurkish(QApplication& app, QTranslator& translator) {
    if (translator.load(QStringLiteral("qtbase_tr"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);
}

} // namespace

int runApplication(int& /*argc*/, char** argv) {
    keepDevicePixels();
    QtArguments qtArguments(argv);
    QApplication app(qtArguments.argc(), qtArguments.argv());
    QTranslator qtTurkish;
    installQtTurkish(app, qtTurkish);
    initialiseIconResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));

    TfrmYazdir window(createReportComponent);
    frmYazdir = &window;
    window.show();
    QApplication::exec();
    return 0;
}

} // namespace etiket
