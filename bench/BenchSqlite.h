#pragma once

// The same rows in an SQLite database, so a scan can be set against a database's query over
// them. Built only where SQLite is found (VANTORIO_BENCH_SQLITE); elsewhere the benchmarks skip
// this comparison.

#ifdef VANTORIO_BENCH_SQLITE

#include <cstdio>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include "RecordScan.h"
#include "Scheda.h"

namespace bench {

// A LIKE pattern that finds `key` anywhere, with the wildcards of the key taken literally
// (ESCAPE '\'). LIKE folds ASCII letters only, as the search does.
inline QString containsPattern(const QString& key) {
    QString escaped = key;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

class SqliteCopy final {
public:
    // Writes every record of `catalogue` into a new database at `dbPath`: table schede, one TEXT
    // column per field named as the field, holding the text the program shows (decoded, trimmed).
    SqliteCopy(const QString& catalogue, const QString& dbPath) {
        QFile::remove(dbPath);
        if (sqlite3_open(QFile::encodeName(dbPath).constData(), &db_) != SQLITE_OK) {
            fail("open");
            return;
        }
        QString columns;
        QString marks;
        for (const FieldInfo& field : kFields) {
            columns += (columns.isEmpty() ? QString() : QStringLiteral(", ")) +
                       QStringLiteral("\"%1\" TEXT").arg(QLatin1String(field.name));
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        }
        if (!exec("CREATE TABLE schede (" + columns.toUtf8() + ")") || !exec("BEGIN")) {
            return;
        }
        sqlite3_stmt* insert = nullptr;
        const QByteArray sql = "INSERT INTO schede VALUES (" + marks.toUtf8() + ")";
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &insert, nullptr) != SQLITE_OK) {
            fail("prepare insert");
            return;
        }
        bool inserted = true;
        scanRecords(catalogue, [&](qint64, const TSchedaMoneta& record) {
            for (int k = 0; k < static_cast<int>(kFields.size()); ++k) {
                const QByteArray text = fieldText(record, k).toUtf8();
                sqlite3_bind_text(insert, k + 1, text.constData(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT);
            }
            inserted = inserted && sqlite3_step(insert) == SQLITE_DONE;
            sqlite3_reset(insert);
        });
        sqlite3_finalize(insert);
        if (!inserted) {
            fail("insert");
            return;
        }
        ok_ = exec("COMMIT");
    }
    ~SqliteCopy() { sqlite3_close(db_); }
    SqliteCopy(const SqliteCopy&) = delete;
    SqliteCopy& operator=(const SqliteCopy&) = delete;

    bool ok() const { return ok_; }

    // Runs `sql` with `params` bound as text and reads every column of every row as text, as a
    // caller building result lines would; the number of rows, -1 on failure.
    qint64 rows(const char* sql, const QStringList& params = {}) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &query, nullptr) != SQLITE_OK) {
            fail("prepare query");
            return -1;
        }
        for (int i = 0; i < params.size(); ++i) {
            const QByteArray text = params.at(i).toUtf8();
            sqlite3_bind_text(query, i + 1, text.constData(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
        qint64 count = 0;
        qint64 bytes = 0;
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(query)) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(query); ++c) {
                sqlite3_column_text(query, c);
                bytes += sqlite3_column_bytes(query, c);
            }
            ++count;
        }
        sqlite3_finalize(query);
        if (step != SQLITE_DONE) {
            fail("step");
            return -1;
        }
        return bytes >= 0 ? count : -1;
    }

private:
    bool exec(const QByteArray& sql) {
        if (sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            fail(sql.constData());
            return false;
        }
        return true;
    }
    void fail(const char* what) {
        std::fprintf(stderr, "sqlite: %s: %s\n", what, db_ ? sqlite3_errmsg(db_) : "no database");
        ok_ = false;
    }

    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

}  // namespace bench

#endif
