#include "app/startup_rules.h"

namespace etiket {

namespace {

bool isFolderEnd(QChar c, PathStyle style) {
    if (style == PathStyle::Windows)
        return c == u'\\' || c == u':';
    return c == u'/';
}

QChar separatorOf(PathStyle style) {
    return style == PathStyle::Windows ? u'\\' : u'/';
}

} // namespace

QString ExtractFilePath(QStringView filePath, PathStyle style) {
    for (qsizetype i = filePath.size() - 1; i >= 0; --i) {
        if (isFolderEnd(filePath[i], style))
            return filePath.first(i + 1).toString();
    }
    return {};
}

QString asciiLowerCase(QStringView text) {
    QString lowered = text.toString();
    for (QChar& c : lowered) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return lowered;
}

QString labelModeFromArguments(const QStringList& arguments) {
    if (arguments.size() < 2)
        return {};
    return asciiLowerCase(arguments.at(1));
}

ApplicationFolders foldersFromExecutablePath(QStringView executablePath, PathStyle style) {
    const QChar sep = separatorOf(style);
    ApplicationFolders folders;
    folders.programFolder = ExtractFilePath(executablePath, style);
    folders.templateFolder =
        folders.programFolder + QStringLiteral("Rapor") + sep + QStringLiteral("etiket") + sep;
    folders.exchangeFolder = folders.programFolder + QStringLiteral("temp") + sep;
    return folders;
}

} // namespace etiket
