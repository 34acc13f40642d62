#include "fields_command.h"

#include "json_output.h"

#include "app/startup_values.h"
#include "label/label_fields.h"
#include "label/label_file_error.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace etiket::cli {

namespace {

const QCommandLineOption& dataOption() {
    static const QCommandLineOption option(
        QStringLiteral("data"), QStringLiteral("Label data file to read."), QStringLiteral("FILE"));
    return option;
}

QString defaultLabelDataFile() {
    SetApplicationPaths();
    return etiketOku + QStringLiteral("etiket.json");
}

} // namespace

QString fieldsUsage() {
    return QStringLiteral(
        "  fields [--data FILE]  print the label fields read from FILE as one JSON object\n"
        "                        (default: temp/etiket.json beside the executable)\n");
}

QString labelFieldsJson(const LabelFields& fields) {
    JsonObjectWriter json;
    json.addString(u"firma_adi", fields.FFirmaAdi);
    json.addString(u"urun_adi", fields.FUrunAdi);
    json.addString(u"barkod", fields.FBarkod);
    json.addString(u"fiyat", fields.FFiyat);
    json.addString(u"birim_fiyat", fields.FBirimFiyat);
    json.addString(u"birim", fields.FBirim);
    json.addString(u"kdv_text", fields.FKdvText);
    json.addString(u"mensei", fields.FMensei);
    json.addString(u"fiyat_tarihi", fields.FFiyatTarihi);
    json.addInteger(u"kopya", fields.FKopyaSayisi);
    return json.finish();
}

int runFieldsCommand(const QStringList& arguments, CliOutput& io) {
    QCommandLineParser parser;
    parser.addOption(dataOption());
    if (!parser.parse(QStringList{QStringLiteral("fields")} + arguments) ||
        !parser.positionalArguments().isEmpty()) {
        const QString problem = parser.errorText().isEmpty()
                                    ? QStringLiteral("Unexpected argument: %1")
                                          .arg(parser.positionalArguments().join(u' '))
                                    : parser.errorText();
        io.err << problem << "\nUsage: etiket-render fields [--data FILE]\n";
        return kExitUsage;
    }

    const QString file =
        parser.isSet(dataOption()) ? parser.value(dataOption()) : defaultLabelDataFile();
    if (!QFileInfo(file).isFile()) {
        io.err << QStringLiteral("etiket.json bulunamadı!") << '\n'
               << QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()) << '\n';
        return kExitFailure;
    }

    LabelFields fields;
    try {
        fields.JSONOku(file);
    } catch (const LabelFileError& error) {
        io.out << labelFieldsJson(fields);
        io.err << error.message() << '\n';
        return kExitFailure;
    }
    io.out << labelFieldsJson(fields);
    return kExitSuccess;
}

} // namespace etiket::cli
