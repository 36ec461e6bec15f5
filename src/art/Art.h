#pragma once

#include <QString>

// Resource path of one of our pictures, e.g. art("salva") -> ":/art/salva.svg".
inline QString art(const char* name) {
    return QStringLiteral(":/art/") + QLatin1String(name) + QStringLiteral(".svg");
}
