// etiket-make-templates SOURCE_ROOT: writes the built-in shelf label and the demo templates
// into the source tree, where they are committed. Run it after changing a definition.
#include "template_sources.h"

#include "report/io/template_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        err << "Usage: etiket-make-templates SOURCE_ROOT\n";
        return 2;
    }
    const QDir root(arguments.at(1));
    for (const etiket::templates::TemplateSource& source : etiket::templates::templateSources()) {
        QStringList warnings;
        const QByteArray bytes = report::writeTemplate(source.build(), &warnings);
        for (const QString& warning : warnings)
            err << source.path << ": " << warning << '\n';
        QSaveFile file(root.filePath(source.path));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.commit()) {
            err << file.fileName() << ": " << file.errorString() << '\n';
            return 1;
        }
        QTextStream(stdout) << QDir::toNativeSeparators(file.fileName()) << '\n';
    }
    return 0;
}
