#pragma once

// The record editor as the screens opened from it see it: the test sets what it holds, and
// everything a screen writes into it is recorded.

#include <array>

#include <QImage>
#include <QList>
#include <QStringList>

#include "RecordEditor.h"
#include "Scheda.h"

class FakeRecordEditor final : public RecordEditor {
public:
    const TCatalogoCorrente& catalogue() const override { return current; }
    void MostraScheda(qint64 posizione, const TSchedaMoneta& scheda) override {
        shown << posizione;
        descriptions << fieldText(scheda, 0);
        current.Posizione = posizione;
        ++writes;
    }
    QString inputText(int field) const override { return inputs.at(std::size_t(field)); }
    QImage photo() const override { return picture; }
    void setPhoto(const QImage& photo) override {
        picture = photo;
        ++photosSet;
        ++writes;
    }
    Allegati attachments() const override { return values; }
    void setAttachments(const Allegati& v) override {
        written << v;
        values = v;
        ++writes;
    }

    // The input of the field with this name (as in the record: "Codice", "Zecca"...).
    void set(const char* field, const QString& text) {
        for (int k = 0; k < kFreeTextFields; ++k) {
            if (qstrcmp(kFields[std::size_t(k)].name, field) == 0) {
                inputs[std::size_t(k)] = text;
            }
        }
    }

    // What the editor holds.
    TCatalogoCorrente current;
    std::array<QString, kFreeTextFields> inputs;
    QImage picture;
    Allegati values;

    // What screens wrote into it.
    QList<qint64> shown;
    QStringList descriptions;  // of the records shown
    int photosSet = 0;
    QList<Allegati> written;
    int writes = 0;  // every call that changes the editor
};
