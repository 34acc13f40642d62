#pragma once

#include <QString>

namespace etiket {

// The program's whole configuration, set once at start and only read afterwards. The folders
// end in the platform's separator ("\" on Windows, "/" elsewhere).
extern QString path;       // the executable's folder
extern QString etiketPath; // path + "Rapor/etiket/": the label templates
extern QString etiketOku;  // path + "temp/": the folder of etiket.json
extern QString GIslem;     // the label mode: first argument, A-Z lowered, or empty

// Sets path, etiketPath and etiketOku from the running executable's location.
// No folder is tested or created.
void SetApplicationPaths();

// Sets GIslem from the process's command line; further arguments are ignored.
void ProcessCommandLineParameter();

} // namespace etiket
