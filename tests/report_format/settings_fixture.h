#pragma once

#include "report/format/format_settings.h"

#include <QLocale>
#include <QString>

// The two regional settings every table runs under: built from the locales the way the
// engine builds them from the system's.
inline const report::FormatSettings& turkishSettings() {
    static const report::FormatSettings settings =
        report::FormatSettings::fromLocale(QLocale(QStringLiteral("tr_TR")));
    return settings;
}

inline const report::FormatSettings& englishSettings() {
    static const report::FormatSettings settings =
        report::FormatSettings::fromLocale(QLocale(QStringLiteral("en_US")));
    return settings;
}

inline const report::FormatSettings& settingsFor(const QString& name) {
    return name == QLatin1String("tr") ? turkishSettings() : englishSettings();
}
