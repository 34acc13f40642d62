#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace etiket {

// How the folders are written: the Windows build keeps "\" (and a drive's ":"),
// every other build "/".
enum class PathStyle { Windows, Posix };

constexpr PathStyle nativePathStyle() {
#ifdef Q_OS_WIN
    return PathStyle::Windows;
#else
    return PathStyle::Posix;
#endif
}

// The part of a path up to and including its last separator (on Windows also a
// drive's ':'), so a folder keeps its trailing separator; empty when there is none.
QString ExtractFilePath(QStringView filePath, PathStyle style = nativePathStyle());

// Lowers only the letters A to Z; every other UTF-16 unit stays, so the length stays.
QString asciiLowerCase(QStringView text);

// The label mode from a process's arguments, the program's own name first:
// the first argument after it, lowered by asciiLowerCase, or empty when there is none.
QString labelModeFromArguments(const QStringList& arguments);

struct ApplicationFolders {
    QString programFolder;  // path
    QString templateFolder; // etiketPath
    QString exchangeFolder; // etiketOku
};

ApplicationFolders foldersFromExecutablePath(QStringView executablePath,
                                             PathStyle style = nativePathStyle());

} // namespace etiket
