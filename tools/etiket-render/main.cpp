#include "etiket_render.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    etiket::cli::CliOutput io{out, err};
    return etiket::cli::runEtiketRender(QCoreApplication::arguments().mid(1), io);
}
