#include "fuzz_inputs.h"

#include <QGuiApplication>

#include <memory>

namespace etiket::fuzz {

void ensureApplication() {
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "etiket-fuzz";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends, as the fuzzer's inputs do.
    static const std::unique_ptr<QGuiApplication> application =
        std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace etiket::fuzz
