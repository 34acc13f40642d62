#pragma once

#include <QChar>
#include <QString>

namespace etiket {

// The label values of one run: the cursor and copy count of the label dataset and the nine
// texts every label record shows. Zero and empty until the first read; kept between reads.
struct LabelFields {
    qint32 FRecordIndex = 0;
    qint32 FKopyaSayisi = 0;
    QString FFirmaAdi;
    QString FUrunAdi;
    QString FBarkod;
    QString FFiyat;
    QString FBirimFiyat;
    QString FBirim;
    QString FKdvText;
    QString FMensei;
    QString FFiyatTarihi;

    // Resets every field (cursor 0, one copy, empty texts), then fills them from the label
    // data file at DosyaYolu. A missing file, malformed JSON or a top level that is no object
    // leave the reset values. Throws LabelFileError when the file cannot be opened or is not
    // UTF-8 (fields reset), or when a number cannot be converted (fields read before it
    // set). Number texts use the user's regional decimal separator.
    void JSONOku(const QString& DosyaYolu);

    // The same, with the decimal separator given.
    void JSONOku(const QString& DosyaYolu, QChar decimalSeparator);

    friend bool operator==(const LabelFields&, const LabelFields&) = default;
};

// A text of the label under its name in the label file and in the label dataset.
struct LabelTextField {
    const char16_t* name;
    QString LabelFields::*text;
};

// In the order the file is read (a number error leaves the later ones empty) and the dataset
// compares a requested name.
inline constexpr LabelTextField kLabelTextFields[] = {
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

} // namespace etiket
