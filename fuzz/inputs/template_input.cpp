#include "fuzz_inputs.h"

#include "report/io/template_reader.h"
#include "report/io/template_writer.h"

namespace etiket::fuzz {

TemplateOutcome roundTripTemplate(const QByteArray& bytes) {
    TemplateOutcome outcome;
    outcome.firstWrite = report::writeTemplate(report::readTemplate(bytes).definition);
    outcome.secondWrite =
        report::writeTemplate(report::readTemplate(outcome.firstWrite).definition);
    return outcome;
}

} // namespace etiket::fuzz
