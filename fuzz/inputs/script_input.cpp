#include "fuzz_inputs.h"

#include "report/script/script.h"
#include "report/script/script_host.h"

namespace etiket::fuzz {

namespace {

// A fuzzed script ends within milliseconds: loops are the common case, not the rare one.
constexpr qint64 kFuzzSteps = 200'000;
constexpr qint64 kFuzzMilliseconds = 200;

} // namespace

QString runScript(const QByteArray& source, Budgets budgets) {
    report::Script script;
    if (budgets == Budgets::Fuzzing) {
        script.setStepLimit(kFuzzSteps);
        script.setTimeLimit(kFuzzMilliseconds);
    }
    const report::ScriptErrors errors = script.compile(QString::fromUtf8(source));
    if (!errors.isEmpty())
        return errors.front().text();
    report::ScriptHost host;
    const report::ScriptResult result = script.runMain(host);
    return result.ok() ? QString() : result.error->text();
}

} // namespace etiket::fuzz
