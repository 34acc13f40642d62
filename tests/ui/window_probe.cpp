// Starts the main window with the command line it was given and reports, as JSON on
// standard output, what the window shows: the title, the shown action buttons and where
// the panels sit. Run offscreen by the tests.
#include "fake_report.h"
#include "app/qt_arguments.h"
#include "ui/uYazdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

int main(int, char* argv[]) {
    etiket::QtArguments qtArguments(argv);
    QApplication app(qtArguments.argc(), qtArguments.argv());
    QStringList calls;
    etiket::TfrmYazdir window(
        [&](etiket::LabelFields&, QWidget*) { return std::make_unique<FakeReport>(calls); });
    window.show();
    QTimer::singleShot(0, &app, [&] {
        QJsonObject report;
        report["title"] = window.findChild<QLabel*>("lblTitle")->text();
        report["windowTitle"] = window.windowTitle();
        report["rightToLeft"] = window.layoutDirection() == Qt::RightToLeft;
        report["frameless"] = bool(window.windowFlags() & Qt::FramelessWindowHint);
        report["maximized"] = bool(window.windowState() & Qt::WindowMaximized);
        QJsonArray shown;
        for (const char* name : {"btnYazdir", "SpeedButton1", "SpeedButton2", "btnDizayn",
                                 "SpeedButton3", "SpeedButton4"}) {
            const auto* button = window.findChild<QAbstractButton*>(name);
            if (button->isVisibleTo(&window))
                shown.append(button->text());
        }
        report["shown"] = shown;
        QJsonArray slotTops;
        for (const char* name : {"pnlYazdir", "PnlOnizle", "PnlUrun", "pnlDizaynDikey",
                                 "pnlDizaynYatay", "pnlDizaynUrun"})
            slotTops.append(window.findChild<QWidget*>(name)->y());
        report["slotTops"] = slotTops;
        std::fputs(QJsonDocument(report).toJson(QJsonDocument::Compact).constData(), stdout);
        window.close();
    });
    return QApplication::exec();
}
