// Reading the label data file: a real-sized label (1 KB) and files of 1 to 10 MB whose
// nesting is both deep and wide. Equal bytes per second across the sizes shows that reading
// grows linearly with the file.
#include "label/label_fields.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace {

// One block: a chain of nested objects and arrays 400 deep, each level wide with strings
// (Turkish letters, escapes), numbers and literals.
QByteArray deepWideBlock() {
    QByteArray open;
    QByteArray close;
    for (int level = 0; level < 200; ++level) {
        open += "{\"ad\\u0131\":\"\xC3\x9Cr\xC3\xBCn \\\"" + QByteArray::number(level) +
                "\\\"\\n\",\"fiyat\":12.50,\"a\":[1,-2.5e3,true,null,\"\xC5\x9F\\/\",";
        close.prepend("]}");
    }
    return open + "0" + close;
}

QByteArray labelFile(qsizetype targetSize, const char* bigMember) {
    QByteArray json = "{\n  \"";
    json += bigMember;
    json += "\": [";
    if (targetSize > 2048) {
        const QByteArray block = deepWideBlock();
        while (json.size() + block.size() < targetSize)
            json += block + ",\n";
    }
    json += "0],\n";
    json += R"(  "firma_adi": "Kovanta Market",
  "urun_adi": "Ülker Çikolatalı Gofret 36 g",
  "barkod": "8690504012344",
  "fiyat": 12.50,
  "birim_fiyat": "347.22",
  "birim": "KG",
  "kdv_text": "Kdv Dahildir",
  "mensei": "Yerli",
  "fiyat_tarihi": "11.12.2026",
  "kopya": 3
})";
    while (json.size() < targetSize)
        json += ' ';
    return json;
}

// Files are made once, at first use, and removed with the folder at exit.
const QString& fileOf(qsizetype sizeKb, const char* bigMember) {
    static QTemporaryDir dir;
    static std::map<std::pair<qsizetype, std::string>, QString> files;
    const auto key = std::make_pair(sizeKb, std::string(bigMember));
    auto found = files.find(key);
    if (found == files.end()) {
        const QString path =
            dir.filePath(QStringLiteral("%1-%2kb.json").arg(bigMember).arg(sizeKb));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(labelFile(sizeKb * 1024, bigMember)) < 0)
            qFatal("cannot write %s", qPrintable(path));
        found = files.emplace(key, path).first;
    }
    return found->second;
}

void readLabel(benchmark::State& state, const char* bigMember) {
    const QString& path = fileOf(state.range(0), bigMember);
    const qint64 bytes = QFile(path).size();
    etiket::LabelFields fields;
    for (auto _ : state) {
        fields.JSONOku(path, u',');
        benchmark::DoNotOptimize(fields.FKopyaSayisi);
    }
    if (fields.FKopyaSayisi != 3)
        state.SkipWithError("the label was not read");
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The big structure sits in a member the label ignores.
void BM_ReadLabelFile(benchmark::State& state) {
    readLabel(state, "ekstra");
}

// The big structure is a label member, so its compact text is written too.
void BM_ReadLabelFileCompactMember(benchmark::State& state) {
    readLabel(state, "mensei");
}

} // namespace

BENCHMARK(BM_ReadLabelFile)
    ->Arg(1)
    ->Arg(1024)
    ->Arg(2048)
    ->Arg(5120)
    ->Arg(10240)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLabelFileCompactMember)
    ->Arg(1024)
    ->Arg(2048)
    ->Arg(5120)
    ->Arg(10240)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
