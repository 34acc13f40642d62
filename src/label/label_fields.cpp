#include "label/label_fields.h"

#include "label/json_parser.h"
#include "label/label_file_text.h"
#include "label/label_member_readers.h"
#include "label/system_decimal_separator.h"

#include <QFileInfo>

namespace etiket {

namespace {

struct TextMember {
    const char16_t* name;
    QString LabelFields::*field;
};

// In the order they are read: a number error leaves the later ones empty.
constexpr TextMember kTextMembers[] = {
    {u"firma_adi", &LabelFields::FFirmaAdi},
    {u"urun_adi", &LabelFields::FUrunAdi},
    {u"barkod", &LabelFields::FBarkod},
    {u"fiyat", &LabelFields::FFiyat},
    {u"birim_fiyat", &LabelFields::FBirimFiyat},
    {u"birim", &LabelFields::FBirim},
    {u"kdv_text", &LabelFields::FKdvText},
    {u"mensei", &LabelFields::FMensei},
    {u"fiyat_tarihi", &LabelFields::FFiyatTarihi},
};

} // namespace

void LabelFields::JSONOku(const QString& DosyaYolu) {
    JSONOku(DosyaYolu, systemDecimalSeparator());
}

void LabelFields::JSONOku(const QString& DosyaYolu, QChar decimalSeparator) {
    FRecordIndex = 0;
    FKopyaSayisi = 1;
    for (const TextMember& member : kTextMembers)
        (this->*member.field).clear();

    if (!QFileInfo(DosyaYolu).isFile())
        return;
    const std::optional<JsonTree> tree = parseJson(readLabelFileText(DosyaYolu));
    if (!tree || !tree->root().isObject())
        return;

    const JsonValue object = tree->root();
    for (const TextMember& member : kTextMembers)
        this->*member.field = GetJSONString(object, member.name, decimalSeparator);
    FKopyaSayisi = GetJSONInt(object, u"kopya", 1);
}

} // namespace etiket
