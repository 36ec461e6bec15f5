#pragma once

// The built-in help: each topic is a title and a body of paragraphs. The help window shows one
// topic; the PDF manual is generated from the same paragraphs.

#include <QString>
#include <QStringList>

struct HelpTopic {
    QString title;
    QStringList paragraphs;
    // Paragraphs joined by an empty line (CR LF CR LF), as the help window shows them.
    QString body() const { return paragraphs.join(QStringLiteral("\r\n\r\n")); }
};

// "Uno sguardo a Vantorio.": the general guide, offered by the start screen.
HelpTopic generalTopic();
// "Creazione e apertura dei cataloghi numismatici.": the create and open screens.
HelpTopic catalogueTopic();
// "App Catalogo numismatico.": the record editor.
HelpTopic editorTopic();
// "Esportazione catalogo monete in Microsoft Excel.": the export screen.
HelpTopic exportTopic();
