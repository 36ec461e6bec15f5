/*
 * Holds the suggestion lists of the five drop-down fields as C++17 inline constants, so every
 * translation unit that includes this header shares a single instance of each list rather than its
 * own copy.
 */
#pragma once

#include <QStringList>

// The fixed suggestions of the five drop-down fields, in display order. They never grow:
// a value typed by hand is stored as typed and not added here.
namespace Vocabulary {

// Three entries; any other type can only be typed by hand.
inline const QStringList Tipologia = {QStringLiteral("Moneta circolante"),
                                      QStringLiteral("Moneta commemorativa"),
                                      QStringLiteral("Moneta da collezione")};

// Twelve metals in alphabetical order, each a single word.
inline const QStringList Materiale = {
    QStringLiteral("Alluminio"), QStringLiteral("Argento"), QStringLiteral("Bronzo"),
    QStringLiteral("Ferro"),     QStringLiteral("Mistura"), QStringLiteral("Nichelio"),
    QStringLiteral("Niobio"),    QStringLiteral("Oro"),     QStringLiteral("Piombo"),
    QStringLiteral("Rame"),      QStringLiteral("Stagno"),  QStringLiteral("Zinco")};

// Ten edge finishes; entries that share a first word, such as the two Godronatura kinds, sit next
// to each other.
inline const QStringList Contorno = {QStringLiteral("Dentellato"),
                                     QStringLiteral("Godronatura continua"),
                                     QStringLiteral("Godronatura discontinua"),
                                     QStringLiteral("Iscrizione in rilievo"),
                                     QStringLiteral("Iscrizione in incuso"),
                                     QStringLiteral("Liscio"),
                                     QStringLiteral("Liscio con scanalatura"),
                                     QStringLiteral("Liscio a fiore spagnolo"),
                                     QStringLiteral("Smerli fini"),
                                     QStringLiteral("Zigrinato")};

// Seven grades from commonest to rarest; the abbreviation in parentheses, C to R5, is part of each
// entry's text.
inline const QStringList Rarita = {QStringLiteral("Moneta comune (C)"),
                                   QStringLiteral("Moneta non comune (NC)"),
                                   QStringLiteral("Moneta rara (R)"),
                                   QStringLiteral("Moneta molto rara (R2)"),
                                   QStringLiteral("Moneta rarissima (R3)"),
                                   QStringLiteral("Moneta estremamente rara (R4)"),
                                   QStringLiteral("Moneta in pochi esemplari (R5)")};

// Seven conservation grades from the lowest, Mediocre, to Fondo Specchio, each entry ending in its
// abbreviation in parentheses.
inline const QStringList Condizioni = {
    QStringLiteral("Mediocre (M)"),       QStringLiteral("Bello (B)"),
    QStringLiteral("Molto Bello (MB)"),   QStringLiteral("Bellissimo (BB)"),
    QStringLiteral("Splendido (SPL)"),    QStringLiteral("Fior di Conio (FDC)"),
    QStringLiteral("Fondo Specchio (FS)")};

}  // namespace Vocabulary
