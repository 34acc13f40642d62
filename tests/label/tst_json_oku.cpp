// JSONOku over real files: the text rule, the count rule and the failure table, with a
// comma (Turkish settings) and a point (English settings) as the decimal separator.
#include "label/label_fields.h"
#include "label/label_file_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using etiket::LabelFields;

namespace etiket {
char* toString(const LabelFields& f) {
    const QString text =
        u"{index %1, kopya %2, [%3]}"_s.arg(f.FRecordIndex)
            .arg(f.FKopyaSayisi)
            .arg(QStringList{f.FFirmaAdi, f.FUrunAdi, f.FBarkod, f.FFiyat, f.FBirimFiyat, f.FBirim,
                             f.FKdvText, f.FMensei, f.FFiyatTarihi}
                     .join(u" | "));
    return qstrdup(text.toUtf8().constData());
}
} // namespace etiket

namespace {

const QStringList kMemberNames{u"firma_adi"_s, u"urun_adi"_s,    u"barkod"_s,
                               u"fiyat"_s,     u"birim_fiyat"_s, u"birim"_s,
                               u"kdv_text"_s,  u"mensei"_s,      u"fiyat_tarihi"_s};

// Fields as JSONOku leaves them: cursor 0, the given count, the given texts, others empty.
LabelFields fields(const QList<std::pair<QString, QString>>& texts, qint32 count = 1) {
    LabelFields f;
    f.FKopyaSayisi = count;
    QString* targets[] = {&f.FFirmaAdi, &f.FUrunAdi, &f.FBarkod, &f.FFiyat,      &f.FBirimFiyat,
                          &f.FBirim,    &f.FKdvText, &f.FMensei, &f.FFiyatTarihi};
    for (const auto& [name, text] : texts) {
        const qsizetype index = kMemberNames.indexOf(name);
        Q_ASSERT(index >= 0);
        *targets[index] = text;
    }
    return f;
}

// All nine members set to their own names, so a partial fill shows which were read.
QByteArray allNineThen(const char* rest) {
    QByteArray json = "{";
    for (const QString& name : kMemberNames)
        json += '"' + name.toUtf8() + "\":\"" + name.toUtf8() + "\",";
    return json + rest + '}';
}

LabelFields allNineNamed(qint32 count = 1) {
    QList<std::pair<QString, QString>> texts;
    for (const QString& name : kMemberNames)
        texts.append({name, name});
    return fields(texts, count);
}

LabelFields stale() {
    LabelFields f = allNineNamed(42);
    f.FFiyat = u"eski"_s;
    f.FRecordIndex = 7;
    return f;
}

} // namespace

class JsonOkuTest : public QObject {
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void errors_data();
    void errors();
    void missingFileOrFolderLeavesDefaults();
    void decimalSeparatorFollowsSettings();
    void unreadableFileRaisesOpenError();

private:
    QString writeFile(const QByteArray& bytes);

    QTemporaryDir m_dir;
    int m_fileCount = 0;
};

QString JsonOkuTest::writeFile(const QByteArray& bytes) {
    const QString path = m_dir.filePath(u"etiket%1.json"_s.arg(++m_fileCount));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void JsonOkuTest::reads_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<LabelFields>("expected");

    QTest::newRow("empty object") << QByteArray("{}") << fields({});
    QTest::newRow("full label")
        << QByteArray(R"({"firma_adi":"Kovanta Market","urun_adi":"Ülker Gofret","barkod":)"
                      R"("8690504012344","fiyat":"12.50","birim_fiyat":"347.22","birim":"KG",)"
                      R"("kdv_text":"Kdv Dahildir","mensei":"Yerli","fiyat_tarihi":"11.12.2026",)"
                      R"("kopya":3})")
        << fields({{u"firma_adi"_s, u"Kovanta Market"_s},
                   {u"urun_adi"_s, u"Ülker Gofret"_s},
                   {u"barkod"_s, u"8690504012344"_s},
                   {u"fiyat"_s, u"12.50"_s},
                   {u"birim_fiyat"_s, u"347.22"_s},
                   {u"birim"_s, u"KG"_s},
                   {u"kdv_text"_s, u"Kdv Dahildir"_s},
                   {u"mensei"_s, u"Yerli"_s},
                   {u"fiyat_tarihi"_s, u"11.12.2026"_s}},
                  3);
    QTest::newRow("other members ignored, any order")
        << QByteArray(R"({"x":1,"kopya":2,"barkod":"5","firma":"y"})")
        << fields({{u"barkod"_s, u"5"_s}}, 2);

    // Text rule.
    QTest::newRow("number 12.50 with comma")
        << QByteArray(R"({"fiyat":12.50})") << fields({{u"fiyat"_s, u"12,5"_s}});
    QTest::newRow("13-digit number")
        << QByteArray(R"({"barkod":8690000000001})") << fields({{u"barkod"_s, u"8690000000001"_s}});
    QTest::newRow("literals") << QByteArray(R"({"firma_adi":null,"urun_adi":true,"birim":false})")
                              << fields({{u"firma_adi"_s, u"null"_s},
                                         {u"urun_adi"_s, u"true"_s},
                                         {u"birim"_s, u"false"_s}});
    QTest::newRow("containers as compact text")
        << QByteArray("{\"mensei\": { \"a\" : [1, \"x/y\", {}],\n \"b\":null },\"birim\":[ ]}")
        << fields({{u"mensei"_s, uR"({"a":[1,"x\/y",{}],"b":null})"_s}, {u"birim"_s, u"[]"_s}});
    QTest::newRow("raw line break in compact text")
        << QByteArray("{\"mensei\":[\"a\nb\"]}") << fields({{u"mensei"_s, uR"(["a\r\nb"])"_s}});
    QTest::newRow("string unchanged, nothing trimmed")
        << QByteArray(R"({"urun_adi":"  Çay  "})") << fields({{u"urun_adi"_s, u"  Çay  "_s}});
    QTest::newRow("escaped Ü equals raw Ü")
        << QByteArray(R"({"urun_adi":"\u00dcLKER","firma_adi":"ÜLKER"})")
        << fields({{u"urun_adi"_s, u"ÜLKER"_s}, {u"firma_adi"_s, u"ÜLKER"_s}});
    QTest::newRow("escaped line feed stays single")
        << QByteArray(R"({"urun_adi":"a\nb"})") << fields({{u"urun_adi"_s, u"a\nb"_s}});
    QTest::newRow("raw LF becomes CR LF")
        << QByteArray("{\"urun_adi\":\"a\nb\"}") << fields({{u"urun_adi"_s, u"a\r\nb"_s}});
    QTest::newRow("raw CR becomes CR LF")
        << QByteArray("{\"urun_adi\":\"a\rb\"}") << fields({{u"urun_adi"_s, u"a\r\nb"_s}});
    QTest::newRow("raw tab kept") << QByteArray("{\"urun_adi\":\"a\tb\"}")
                                  << fields({{u"urun_adi"_s, u"a\tb"_s}});
    QTest::newRow("name differing in case") << QByteArray(R"({"Urun_adi":"x"})") << fields({});
    QTest::newRow("first of two") << QByteArray(R"({"urun_adi":"bir","urun_adi":"iki"})")
                                  << fields({{u"urun_adi"_s, u"bir"_s}});
    QTest::newRow("escaped underscore in name")
        << QByteArray(R"({"urun\u005fadi":"x"})") << fields({{u"urun_adi"_s, u"x"_s}});
    QTest::newRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBF{\"birim\":\"KG\"}") << fields({{u"birim"_s, u"KG"_s}});

    // Count rule.
    QTest::newRow("kopya number 3") << QByteArray(R"({"kopya":3})") << fields({}, 3);
    QTest::newRow("kopya string 3") << QByteArray(R"({"kopya":"3"})") << fields({}, 3);
    QTest::newRow("kopya string with leading spaces")
        << QByteArray(R"({"kopya":"  3"})") << fields({}, 3);
    QTest::newRow("kopya string with trailing space")
        << QByteArray(R"({"kopya":"3 "})") << fields({}, 1);
    QTest::newRow("kopya string 3.0") << QByteArray(R"({"kopya":"3.0"})") << fields({}, 1);
    QTest::newRow("kopya string $10") << QByteArray(R"({"kopya":"$10"})") << fields({}, 16);
    QTest::newRow("kopya string $FFFFFFFF")
        << QByteArray(R"({"kopya":"$FFFFFFFF"})") << fields({}, -1);
    QTest::newRow("kopya true") << QByteArray(R"({"kopya":true})") << fields({}, 1);
    QTest::newRow("kopya false") << QByteArray(R"({"kopya":false})") << fields({}, 1);
    QTest::newRow("kopya null") << QByteArray(R"({"kopya":null})") << fields({}, 1);
    QTest::newRow("kopya object") << QByteArray(R"({"kopya":{"a":3}})") << fields({}, 1);
    QTest::newRow("kopya array") << QByteArray(R"({"kopya":[3]})") << fields({}, 1);
    QTest::newRow("kopya -1 stored") << QByteArray(R"({"kopya":-1})") << fields({}, -1);
    QTest::newRow("kopya 0 stored") << QByteArray(R"({"kopya":0})") << fields({}, 0);
    QTest::newRow("kopya first of two")
        << QByteArray(R"({"kopya":2,"kopya":2.5})") << fields({}, 2);

    // Files that count as holding no label.
    QTest::newRow("empty file") << QByteArray() << fields({});
    QTest::newRow("whitespace only") << QByteArray(" \r\n\t ") << fields({});
    QTest::newRow("byte-order mark only") << QByteArray("\xEF\xBB\xBF") << fields({});
    QTest::newRow("character after the object") << QByteArray(R"({"birim":"KG"} x)") << fields({});
    QTest::newRow("whitespace after the object")
        << QByteArray("{\"birim\":\"KG\"} \r\n\t") << fields({{u"birim"_s, u"KG"_s}});
    QTest::newRow("trailing comma") << QByteArray(R"({"birim":"KG",})") << fields({});
    QTest::newRow("top-level array") << QByteArray(R"([{"birim":"KG","kopya":3}])") << fields({});
    QTest::newRow("top-level string") << QByteArray(R"("birim")") << fields({});
    QTest::newRow("top-level null") << QByteArray("null") << fields({});
    QTest::newRow("nesting 513") << "{\"birim\":" + QByteArray(512, '[') + QByteArray(512, ']') +
                                        "}"
                                 << fields({});
    QTest::newRow("nesting 512") << "{\"birim\":" + QByteArray(511, '[') + QByteArray(511, ']') +
                                        "}"
                                 << fields({{u"birim"_s, QString(511, u'[') + QString(511, u']')}});
    QTest::newRow("unreadable number in malformed file")
        << QByteArray(R"({"barkod":12345678901234567890,})") << fields({});
}

void JsonOkuTest::reads() {
    QFETCH(QByteArray, file);
    QFETCH(LabelFields, expected);
    LabelFields read = stale();
    read.JSONOku(writeFile(file), u',');
    QCOMPARE(read, expected);
}

void JsonOkuTest::errors_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    QTest::addColumn<LabelFields>("expected");

    const QString noMapping =
        u"No mapping for the Unicode character exists in the target multi-byte code page"_s;
    QTest::newRow("UTF-16 file") << QByteArray("\xFF\xFE{\0}\0", 6) << noMapping << fields({});
    QTest::newRow("code page 1254 Turkish letter") << QByteArray("{\"urun_adi\":\"\xC7"
                                                                 "ay\"}")
                                                   << noMapping << fields({});

    QTest::newRow("barkod beyond 64 bits")
        << QByteArray(R"({"firma_adi":"F","urun_adi":"U","barkod":12345678901234567890,)"
                      R"("fiyat":"1","kopya":5})")
        << u"'12345678901234567890' is not a valid integer value"_s
        << fields({{u"firma_adi"_s, u"F"_s}, {u"urun_adi"_s, u"U"_s}});
    QTest::newRow("birim beyond a double")
        << QByteArray(R"({"firma_adi":"F","birim":1e400,"mensei":"Yerli"})")
        << u"'1e400' is not a valid floating point value"_s << fields({{u"firma_adi"_s, u"F"_s}});
    QTest::newRow("order of reading, not of the file")
        << QByteArray(R"({"fiyat_tarihi":"T","fiyat":123456789e10,"firma_adi":"F"})")
        << u"'123456789e10' is not a valid integer value"_s << fields({{u"firma_adi"_s, u"F"_s}});

    for (const char* kopya : {"2.5", "3.0", "1e2", "99999999999"}) {
        QTest::addRow("kopya %s", kopya)
            << allNineThen(QByteArray("\"kopya\":") + kopya)
            << u"'%1' is not a valid integer value"_s.arg(QLatin1StringView(kopya))
            << allNineNamed(1);
    }
}

void JsonOkuTest::errors() {
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QFETCH(LabelFields, expected);
    LabelFields read = stale();
    try {
        read.JSONOku(writeFile(file), u',');
        QFAIL("no error raised");
    } catch (const etiket::LabelFileError& error) {
        QCOMPARE(error.message(), message);
    }
    QCOMPARE(read, expected);
}

void JsonOkuTest::missingFileOrFolderLeavesDefaults() {
    LabelFields read = stale();
    read.JSONOku(m_dir.filePath(u"yok.json"_s), u',');
    QCOMPARE(read, fields({}));

    const QString folder = m_dir.filePath(u"etiket.json"_s);
    QVERIFY(QDir().mkpath(folder));
    read = stale();
    read.JSONOku(folder, u',');
    QCOMPARE(read, fields({}));
}

void JsonOkuTest::decimalSeparatorFollowsSettings() {
    const QString path = writeFile(R"({"fiyat":12.50,"birim_fiyat":"12.50","birim":-0.25})");
    LabelFields turkish;
    turkish.JSONOku(path, u',');
    QCOMPARE(turkish, fields({{u"fiyat"_s, u"12,5"_s},
                              {u"birim_fiyat"_s, u"12.50"_s},
                              {u"birim"_s, u"-0,25"_s}}));
    LabelFields english;
    english.JSONOku(path, u'.');
    QCOMPARE(english, fields({{u"fiyat"_s, u"12.5"_s},
                              {u"birim_fiyat"_s, u"12.50"_s},
                              {u"birim"_s, u"-0.25"_s}}));
}

// A file that exists but cannot be opened (here one only its owner may read, which root
// may read anyway, so the check needs an ordinary user).
void JsonOkuTest::unreadableFileRaisesOpenError() {
    const QString path = writeFile(R"({"birim":"KG"})");
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly))
        QSKIP("this user may read any file");
    LabelFields read = stale();
    try {
        read.JSONOku(path, u',');
        QFAIL("no error raised");
    } catch (const etiket::LabelFileError& error) {
        QVERIFY2(error.message().startsWith(
                     u"Cannot open file \"%1\". "_s.arg(QDir::toNativeSeparators(path))),
                 qPrintable(error.message()));
    }
    QCOMPARE(read, fields({}));
}

QTEST_GUILESS_MAIN(JsonOkuTest)
#include "tst_json_oku.moc"
