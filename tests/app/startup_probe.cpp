// Prints path, etiketPath, etiketOku and GIslem, one per line, as the entry would set them.
// It makes no application object: the start-up values need none.
#include "app/startup_values.h"

#include <cstdio>

int main() {
    etiket::SetApplicationPaths();
    etiket::ProcessCommandLineParameter();
    for (const QString* value :
         {&etiket::path, &etiket::etiketPath, &etiket::etiketOku, &etiket::GIslem}) {
        const QByteArray line = value->toUtf8() + '\n';
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    }
    return 0;
}
