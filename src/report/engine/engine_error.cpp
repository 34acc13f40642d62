#include "report/engine/engine_error.h"

namespace report {

QString EngineError::text() const {
    return source.isEmpty() ? message : source + QStringLiteral(": ") + message;
}

QStringList errorTexts(const EngineErrors& errors) {
    QStringList texts;
    texts.reserve(qsizetype(errors.size()));
    for (const auto& e : errors)
        texts << e.text();
    return texts;
}

} // namespace report
