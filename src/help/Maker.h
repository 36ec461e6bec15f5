#pragma once

// Who makes the program and where to reach them: shown in the links and pictures that name them.

#include <QString>

inline const QString kMakerName = QStringLiteral("Officina Vantorio");
inline const QString kMakerSite = QStringLiteral("https://www.vantorio.it");
inline const QString kMakerSiteShown = QStringLiteral("www.vantorio.it");
inline const QString kMakerEmail = QStringLiteral("info@vantorio.it");
