#pragma once

#include <QString>

#include <stdexcept>

namespace report {

// A formatting or conversion failure in the runtime's text functions (a bad Format string, an
// argument of the wrong type, a text that is not a number). The script turns it into a
// run-time error; the message is meant for the template's author.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}

    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

} // namespace report
