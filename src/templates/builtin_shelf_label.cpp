#include "templates/builtin_shelf_label.h"

#include "report/io/template_reader.h"

#include <QFile>

namespace etiket {

QByteArray builtinShelfLabelFile() {
    QFile file(QStringLiteral(":/templates/builtin_shelf_label.fr3"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

report::ReportDefinition builtinShelfLabel() {
    // The stored file is checked by the tests to read without errors.
    return report::readTemplate(builtinShelfLabelFile()).definition;
}

} // namespace etiket
