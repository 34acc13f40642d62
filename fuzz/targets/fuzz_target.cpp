// The libFuzzer entry of one input kind; ETIKET_FUZZ_INPUT names its function in
// fuzz_inputs.h. A property that must hold for every input aborts when it does not.
#include "fuzz_inputs.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace etiket::fuzz;

QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

void check(bool property, const char* what) {
    if (!property)
        qFatal("property does not hold: %s", what);
}

[[maybe_unused]] void labelFile(const QByteArray& bytes) {
    readLabelFile(bytes);
}

[[maybe_unused]] void templateFile(const QByteArray& bytes) {
    check(roundTripTemplate(bytes).stable(), "a written template reads back to the same file");
}

[[maybe_unused]] void preparedReport(const QByteArray& bytes) {
    const PreparedReportOutcome outcome = openPreparedReport(bytes);
    check(!outcome.accepted || outcome.stable(), "a saved report saves again unchanged");
}

[[maybe_unused]] void script(const QByteArray& bytes) {
    runScript(bytes, Budgets::Fuzzing);
}

[[maybe_unused]] void displayFormat(const QByteArray& bytes) {
    applyDisplayFormatBytes(bytes);
}

[[maybe_unused]] void barcode(const QByteArray& bytes) {
    encodeAndPaintBarcode(bytes);
}

[[maybe_unused]] void pipeline(const QByteArray& bytes) {
    // Small pages keep the drawing cheap; the template decides the rest.
    renderTemplate(bytes, Budgets::Fuzzing, 96);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ensureApplication();
    ETIKET_FUZZ_INPUT(bytesOf(data, size));
    return 0;
}
