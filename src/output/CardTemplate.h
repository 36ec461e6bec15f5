#pragma once

// The record card: the one-page A4 template "Scheda Moneta" and how both card screens fill it
// from the record editor's screen (catalogue name, the 25 texts trimmed, the photo and the print
// stamp).

#include <memory>

#include <QDateTime>
#include <QImage>
#include <QString>

class RecordEditor;
class Report;

// The template with its 80 objects; every call builds a fresh one.
std::unique_ptr<Report> makeCardTemplate();

// "Stampa eseguita in data dd/mm/yyyy alle ore hh:mm:ss".
QString cardStamp(const QDateTime& now);

// Puts the editor's screen on the card: portrait page, the photo, the catalogue name, the 25
// texts (trimmed, as they stand) and the stamp.
void fillCard(Report& card, const RecordEditor& editor, const QImage& photo, const QDateTime& now);

// The fallback picture of the photo box: a large blue euro sign, 297 x 184 pixels.
QImage cardFallbackPicture();
