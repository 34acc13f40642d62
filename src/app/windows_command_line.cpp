#include "app/windows_command_line.h"

namespace etiket {

namespace {

bool separatesArguments(QChar c) {
    return c.unicode() <= u' ';
}

} // namespace

QStringList splitWindowsCommandLine(QStringView commandLine) {
    QStringList arguments;
    qsizetype i = 0;
    const qsizetype end = commandLine.size();
    while (true) {
        while (i < end && separatesArguments(commandLine[i]))
            ++i;
        if (i == end)
            return arguments;
        QString argument;
        while (i < end && !separatesArguments(commandLine[i])) {
            if (commandLine[i] != u'"') {
                argument += commandLine[i++];
                continue;
            }
            ++i; // opening quote
            while (i < end && commandLine[i] != u'"')
                argument += commandLine[i++];
            if (i < end)
                ++i; // closing quote
        }
        arguments.append(argument);
    }
}

} // namespace etiket
