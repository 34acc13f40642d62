#include "label/label_fields.h"

#include "label/json_parser.h"
#include "label/label_file_text.h"
#include "label/label_member_readers.h"
#include "label/system_decimal_separator.h"

#include <QFileInfo>

namespace etiket {

void LabelFields::JSONOku(const QString& DosyaYolu) {
    JSONOku(DosyaYolu, systemDecimalSeparator());
}

void LabelFields::JSONOku(const QString& DosyaYolu, QChar decimalSeparator) {
    FRecordIndex = 0;
    FKopyaSayisi = 1;
    for (const LabelTextField& member : kLabelTextFields)
        (this->*member.text).clear();

    if (!QFileInfo(DosyaYolu).isFile())
        return;
    const std::optional<JsonTree> tree = parseJson(readLabelFileText(DosyaYolu));
    if (!tree || !tree->root().isObject())
        return;

    const JsonValue object = tree->root();
    for (const LabelTextField& member : kLabelTextFields)
        this->*member.text = GetJSONString(object, member.name, decimalSeparator);
    FKopyaSayisi = GetJSONInt(object, u"kopya", 1);
}

} // namespace etiket
