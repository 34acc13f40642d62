#pragma once

#include "report/model/objects.h"
#include "report/model/report_definition.h"

#include <QByteArray>
#include <QString>

// Small builders the template generators share.
namespace etiket::templates {

// Millimetres to the stored pixels at 96 per inch.
double mm(double millimetres);

// The label dataset as the templates name it.
report::DataBinding labelField(const QString& field);
report::DataSetEntry labelDataSetEntry();

report::MemoObject memo(const QString& name, double left, double top, double width, double height);
report::Font arial(int heightPx, bool bold = false);

// The bytes of a picture of the program's resources (":/templates/pictures/...").
QByteArray pictureBytes(const QString& resourcePath);
report::PictureObject picture(const QString& name, const QString& resourcePath, double left,
                              double top, double width, double height);

} // namespace etiket::templates
