#include "terminal_progress.h"

#include <unistd.h>

namespace etiket::cli {

namespace {

// Often enough to look alive, rarely enough to cost nothing beside the pages.
constexpr qint64 kLineIntervalMs = 100;

} // namespace

TerminalProgress::TerminalProgress(QTextStream& err, QString title)
    : m_err(err)
    , m_title(std::move(title)) {
    m_clock.start();
}

TerminalProgress::~TerminalProgress() {
    if (m_shown) {
        m_err << '\n';
        m_err.flush();
    }
}

report::OutputProgress TerminalProgress::callback() {
    if (!isatty(STDERR_FILENO))
        return {};
    return [this](int done, int total) {
        const qint64 now = m_clock.elapsed();
        if (done < total && m_lastLine >= 0 && now - m_lastLine < kLineIntervalMs)
            return true;
        m_lastLine = now;
        m_shown = true;
        m_err << '\r' << m_title << QStringLiteral(": sayfa %1 / %2").arg(done).arg(total);
        m_err.flush();
        return true;
    };
}

} // namespace etiket::cli
