#include "app/process_environment.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include "app/windows_command_line.h"
#include <qt_windows.h>
#include <string>
#endif

namespace etiket {

#ifdef Q_OS_WIN

QString executableFilePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    while (true) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length < buffer.size())
            return QString::fromWCharArray(buffer.data(), static_cast<qsizetype>(length));
        buffer.resize(buffer.size() * 2);
    }
}

QStringList processArguments() {
    return splitWindowsCommandLine(QStringView(GetCommandLineW()));
}

#else

QString executableFilePath() {
    const QString target = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (!target.isEmpty())
        return target;
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

QStringList processArguments() {
    QFile commandLine(QStringLiteral("/proc/self/cmdline"));
    if (!commandLine.open(QIODevice::ReadOnly))
        return QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    const QByteArray raw = commandLine.readAll();
    QStringList arguments;
    // Every argument, the last included, ends in a NUL byte; an empty argument stays.
    qsizetype start = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\0') {
            arguments.append(QString::fromLocal8Bit(raw.mid(start, i - start)));
            start = i + 1;
        }
    }
    if (start < raw.size())
        arguments.append(QString::fromLocal8Bit(raw.mid(start)));
    return arguments;
}

#endif

} // namespace etiket
