#pragma once

// What the search tests share: catalogue records written byte by byte, a fake record editor that
// records what a screen puts on it, a program folder with the scripted platform, and finding
// and clicking controls by name.

#include <cstring>

#include <QAbstractItemModel>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QListView>
#include <QPair>
#include <QStringList>
#include <QTest>

#include "FakePlatform.h"
#include "FakeRecordEditor.h"
#include "RecordEditor.h"
#include "Scheda.h"

namespace search_test {

// Offsets of the fields the line and the flag are made of, from the record layout.
inline constexpr int kDescrizioneAt = 0;
inline constexpr int kCodiceAt = 121;
inline constexpr int kNazioneAt = 152;
inline constexpr int kAnnoAt = 203;
inline constexpr int kCatalogoAt = 702;
inline constexpr int kMancolistaAt = 1715;
inline constexpr int kRecordBytes = 3224;

// A record with raw Windows-1252 bytes in some fields: {offset, bytes}.
inline QByteArray rawRecord(const QList<QPair<int, QByteArray>>& fields) {
    QByteArray record(kRecordBytes, '\0');
    for (const auto& [offset, bytes] : fields) {
        record[offset] = static_cast<char>(bytes.size());
        record.replace(offset + 1, bytes.size(), bytes);
    }
    return record;
}

inline TSchedaMoneta asRecord(const QByteArray& bytes) {
    TSchedaMoneta record;
    std::memcpy(&record, bytes.constData(), sizeof record);
    return record;
}

inline QByteArray coin(const QByteArray& code, const QByteArray& description,
                       const QByteArray& country = "Italia", const QByteArray& year = "2002",
                       const QByteArray& flag = "No", const QByteArray& catalogue = "Unificato") {
    return rawRecord({{kDescrizioneAt, description},
                      {kCodiceAt, code},
                      {kNazioneAt, country},
                      {kAnnoAt, year},
                      {kCatalogoAt, catalogue},
                      {kMancolistaAt, flag}});
}

inline bool writeCatalogue(const QString& path, const QList<QByteArray>& records) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    for (const QByteArray& record : records) {
        file.write(record);
    }
    return true;
}

// A program folder, the scripted platform and a fake editor on catalogue "Monete".
struct Fixture {
    TestFolder folder;
    FakePlatform platform{folder.path()};
    FakeRecordEditor editor;

    explicit Fixture(const QList<QByteArray>& records = {}, bool writeFile = true) {
        editor.current.Percorso = folder.file(QStringLiteral("Monete.num"));
        editor.current.Nome = QStringLiteral("Monete");
        if (writeFile) {
            writeCatalogue(editor.current.Percorso, records);
        }
    }
};

template <typename T = QWidget>
T* child(QWidget* screen, const char* name) {
    T* widget = screen->findChild<T*>(QLatin1String(name));
    if (!widget) {
        qFatal("no control %s", name);
    }
    return widget;
}

inline void click(QWidget* screen, const char* name) {
    QTest::mouseClick(child(screen, name), Qt::LeftButton);
}

inline QStringList shownLines(QWidget* screen) {
    QAbstractItemModel* model = child<QListView>(screen, "lstRecords")->model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row) {
        lines << model->index(row, 0).data().toString();
    }
    return lines;
}

}  // namespace search_test
