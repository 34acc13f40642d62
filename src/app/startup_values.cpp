#include "app/startup_values.h"

#include "app/process_environment.h"
#include "app/startup_rules.h"

namespace etiket {

QString path;
QString etiketPath;
QString etiketOku;
QString GIslem;

void SetApplicationPaths() {
    ApplicationFolders folders = foldersFromExecutablePath(executableFilePath());
    path = std::move(folders.programFolder);
    etiketPath = std::move(folders.templateFolder);
    etiketOku = std::move(folders.exchangeFolder);
}

void ProcessCommandLineParameter() {
    GIslem = labelModeFromArguments(processArguments());
}

} // namespace etiket
