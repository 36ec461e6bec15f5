#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the single-bytes code page of every text stored in a catalogue.
// Our own table: the result must not depend on which codecs the system has.
namespace Cp1252 {

// Each character outside the code page becomes one '?'; a surrogate pair counts as one character.
QByteArray encode(QStringView text);
QString decode(const char* data, qsizetype length);
inline QString decode(const QByteArray& data) {
    return decode(data.constData(), data.size());
}

}  // namespace Cp1252
