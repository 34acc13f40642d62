// Saves ever newer versions of a template until it is killed: TEMPLATE_SAVER FILE.
// It goes on from the version the file holds.
#include "report/io/template_file.h"
#include "versioned_template.h"

#include <QFile>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    QFile current(file);
    int version = 0;
    if (current.open(QIODevice::ReadOnly))
        version = versionOf(current.readAll()).value_or(0);
    current.close();
    // The test starts its clock here, past the program's start-up.
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    for (;;) {
        const report::SaveResult saved = report::saveTemplate(versionedDefinition(++version), file);
        if (!saved.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(saved.error));
            return 1;
        }
    }
}
