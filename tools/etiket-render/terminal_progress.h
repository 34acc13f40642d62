#pragma once

#include "report/output/output_progress.h"

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

namespace etiket::cli {

// A progress line on stderr ("Yazdırılıyor: sayfa n / N"), rewritten in place, when stderr is
// a terminal; nothing when it is a file or a pipe, where the line would only be noise.
class TerminalProgress {
public:
    TerminalProgress(QTextStream& err, QString title);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // Empty when stderr is not a terminal.
    report::OutputProgress callback();

private:
    QTextStream& m_err;
    QString m_title;
    bool m_shown = false;
    QElapsedTimer m_clock;
    qint64 m_lastLine = -1;
};

} // namespace etiket::cli
