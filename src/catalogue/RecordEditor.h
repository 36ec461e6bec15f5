#pragma once

// What the screens opened from the record editor see of it: the current catalogue, the record
// on screen, its photo and its attachments. The editor implements it; the search, want list,
// attachments, webcam and output screens receive it, so they never depend on the editor itself.

#include <array>
#include <optional>

#include <QImage>
#include <QString>

#include "Scheda.h"

// The catalogue the editor works on.
struct TCatalogoCorrente {
    QString Percorso;                 // full path of the .num file
    QString Nome;                     // file name without ".num"
    std::optional<qint64> Posizione;  // record on screen; none for a new, unsaved record
};

// The three attachment file names followed by their three descriptions (File01..03,
// Desc01..03), as the editor holds them.
using Allegati = std::array<QString, 6>;

class RecordEditor {
public:
    virtual ~RecordEditor() = default;

    virtual const TCatalogoCorrente& catalogue() const = 0;
    // Puts a record read from the catalogue on screen, with its photo, at its position.
    virtual void MostraScheda(qint64 posizione, const TSchedaMoneta& scheda) = 0;
    // The text of the input of free-text field k (0-based, in record order), as shown.
    virtual QString inputText(int field) const = 0;
    virtual QImage photo() const = 0;
    virtual void setPhoto(const QImage& photo) = 0;
    virtual Allegati attachments() const = 0;
    virtual void setAttachments(const Allegati& values) = 0;
};
