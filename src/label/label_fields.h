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

} // namespace etiket
