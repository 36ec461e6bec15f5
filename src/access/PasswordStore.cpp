#include "PasswordStore.h"

#include <optional>
#include <stdexcept>

#include <QFile>
#include <QList>

#include "Crypt.h"
#include "DiskIo.h"
#include "Scheda.h"

namespace {

const QByteArray kSection = QByteArrayLiteral("Accesso");
const QByteArray kKey = QByteArrayLiteral("Valore");
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// One line of the file as it was read: its text and its own line end, so untouched lines are
// written back byte for byte.
struct Line {
    QByteArray text;
    QByteArray end;
};

QList<Line> splitLines(const QByteArray& bytes) {
    QList<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        if (newline < 0) {
            lines.append({bytes.mid(start), {}});
            break;
        }
        qsizetype textEnd = newline;
        if (textEnd > start && bytes[textEnd - 1] == '\r') {
            --textEnd;
        }
        lines.append(
            {bytes.mid(start, textEnd - start), bytes.mid(textEnd, newline + 1 - textEnd)});
        start = newline + 1;
    }
    return lines;
}

bool sameName(const QByteArray& a, const QByteArray& b) {
    return a.trimmed().compare(b, Qt::CaseInsensitive) == 0;
}

// The name of a section header line, or nothing for any other line.
std::optional<QByteArray> sectionName(const QByteArray& text) {
    const QByteArray line = text.trimmed();
    const qsizetype close = line.indexOf(']');
    if (!line.startsWith('[') || close < 0) {
        return std::nullopt;
    }
    return line.mid(1, close - 1);
}

// A comment line never matches: its name starts with ';'.
bool isKeyLine(const QByteArray& text) {
    const qsizetype equals = text.indexOf('=');
    return equals >= 0 && sameName(text.left(equals), kKey);
}

// Where our section lies: the header line and the line after its last line.
struct SectionSpan {
    qsizetype header = -1;
    qsizetype end = -1;
};

SectionSpan findSection(const QList<Line>& lines) {
    SectionSpan span;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QByteArray> name = sectionName(lines[i].text);
        if (!name) {
            continue;
        }
        if (span.header >= 0) {
            span.end = i;
            return span;
        }
        if (sameName(*name, kSection)) {
            span.header = i;
        }
    }
    if (span.header >= 0) {
        span.end = lines.size();
    }
    return span;
}

QString passwordPath(const QString& programFolder) {
    return programFolder + kPasswordFile;
}

// The file's bytes; a null array when there is no file. A file that is there but cannot be read
// is an error, never taken for a missing one.
QByteArray readPasswordFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly) || diskio::faultHere(diskio::Step::Read)) {
        throw std::runtime_error("Impossibile leggere il file della password.");
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw std::runtime_error("Impossibile leggere il file della password.");
    }
    if (bytes.isNull()) {
        bytes = QByteArray("");  // an empty file is not a missing one
    }
    return bytes;
}

}  // namespace

QString normalForm(const QString& typed) {
    QString capitals = typed;
    for (QChar& c : capitals) {
        if (c >= u'a' && c <= u'z') {
            c = QChar(static_cast<char16_t>(c.unicode() - u'a' + u'A'));
        }
    }
    return trimControl(capitals);
}

bool cipherCanCarry(const QString& password) {
    if (password.size() > 255) {
        return false;
    }
    for (const QChar c : password) {
        if (c.unicode() < 0x0001 || c.unicode() > 0x00FF) {
            return false;
        }
    }
    return true;
}

QString LeggiPassword(const QString& programFolder) {
    const QList<Line> lines = splitLines(readPasswordFile(passwordPath(programFolder)));
    const SectionSpan section = findSection(lines);
    for (qsizetype i = section.header + 1; section.header >= 0 && i < section.end; ++i) {
        const QByteArray& text = lines[i].text;
        if (isKeyLine(text)) {
            const QByteArray value = text.mid(text.indexOf('=') + 1).trimmed();
            return trimControl(Decripta(QString::fromLatin1(value)));
        }
    }
    return {};
}

void ScriviPassword(const QString& programFolder, const QString& password) {
    const QString path = passwordPath(programFolder);
    QList<Line> lines = splitLines(readPasswordFile(path));
    const Line value{kKey + '=' + Cripta(password).toLatin1(), kLineEnd};

    const SectionSpan section = findSection(lines);
    if (section.header < 0) {
        if (!lines.isEmpty() && lines.last().end.isEmpty()) {
            lines.last().end = kLineEnd;
        }
        lines.append({'[' + kSection + ']', kLineEnd});
        lines.append(value);
    } else {
        qsizetype keyLine = -1;
        qsizetype lastFilled = section.header;
        for (qsizetype i = section.header + 1; i < section.end && keyLine < 0; ++i) {
            if (isKeyLine(lines[i].text)) {
                keyLine = i;
            } else if (!lines[i].text.trimmed().isEmpty()) {
                lastFilled = i;
            }
        }
        if (keyLine >= 0) {
            lines[keyLine].text = value.text;
            if (lines[keyLine].end.isEmpty()) {
                lines[keyLine].end = kLineEnd;
            }
        } else {
            // After the section's last line, before the blank lines that part it from the next.
            if (lines[lastFilled].end.isEmpty()) {
                lines[lastFilled].end = kLineEnd;
            }
            lines.insert(lastFilled + 1, value);
        }
    }

    QByteArray bytes;
    for (const Line& line : lines) {
        bytes += line.text + line.end;
    }
    // Written beside and renamed over only when every step passed: the old password stays valid
    // on any failure. A link at the path is refused rather than written through.
    if (!replaceFile(path, bytes)) {
        throw std::runtime_error("Impossibile scrivere il file della password.");
    }
}
