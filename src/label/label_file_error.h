#pragma once

#include <QString>
#include <QStringView>

#include <stdexcept>

namespace etiket {

// An error of reading the label data file that the reader does not handle itself: it leaves
// JSONOku and the action that called it, and its text is shown to the user as it is.
class LabelFileError : public std::runtime_error {
public:
    explicit LabelFileError(const QString& message);

    const QString& message() const noexcept { return m_message; }

    static LabelFileError cannotOpenFile(const QString& fullPath, const QString& reason);
    static LabelFileError invalidUtf8();
    static LabelFileError invalidInteger(QStringView text);
    static LabelFileError invalidFloat(QStringView text);

private:
    QString m_message;
};

} // namespace etiket
