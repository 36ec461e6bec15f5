/*
 * Supplies the Italian help texts, each as a title and an ordered list of paragraphs.
 * catalogueTopic, editorTopic and exportTopic each return the topic for one screen. generalTopic
 * builds the overview guide by reusing the catalogue and editor paragraphs, swapping the
 * catalogue's first paragraph for kGeneralStartScreen, and framing them with paragraphs of its
 * own. Each call builds fresh lists, so a caller can change what it receives without affecting
 * later calls. Several paragraphs are written as adjacent string literals that C++ joins into one
 * string, so the space at the end of each piece is part of the text.
 */
#include "HelpTopics.h"

namespace {

// The general guide opens with the start screen seen as part of the whole software, where the
// catalogue topic, shown on the create and open screens, names the product.
const QString kGeneralStartScreen = QStringLiteral(
    "La schermata iniziale del software dà accesso a due aree di lavoro distinte: la prima "
    "consente di creare un nuovo catalogo numismatico, la seconda di aprire un catalogo già "
    "esistente per consultarlo e arricchirlo con nuove schede.");

}  // namespace

// Topic for the screens that create and open catalogues. Its six paragraphs cover the start
// screen's two areas; where the catalogue files, photos and attachments are kept, and how copying
// the whole folder backs them up; how to name and confirm a new catalogue; the catalogue file's
// NUM extension, with naming advice; opening an existing catalogue from the list; and deleting one
// with the bin icon, which cannot be undone.
HelpTopic catalogueTopic() {
    // The title comes first and the braced list that follows becomes paragraphs, the member that
    // generalTopic reads back.
    return {
        QStringLiteral("Creazione e apertura dei cataloghi numismatici."),
        {
            QStringLiteral(
                "La schermata iniziale di Vantorio dà accesso a due aree di lavoro distinte: la "
                "prima consente di creare un nuovo catalogo numismatico, la seconda di aprire un "
                "catalogo già esistente per consultarlo e arricchirlo con nuove schede."),
            QStringLiteral(
                "Tutti i file dei cataloghi si trovano nella cartella di installazione del "
                "programma, che contiene nelle sue sottocartelle anche le foto delle monete e i "
                "documenti allegati. Per fare una copia di sicurezza di tutti i cataloghi è "
                "sufficiente copiare l'intera cartella su un altro supporto, ad esempio una "
                "chiavetta USB o un disco esterno; per ripristinarli basta ricopiarla al suo "
                "posto."),
            QStringLiteral(
                "Per creare un nuovo catalogo fare clic su \"Crea nuovo catalogo\", digitarne il "
                "nome completo nel campo di testo e confermare con il pulsante in basso."),
            QStringLiteral(
                "Ogni nuovo catalogo è un file con estensione NUM, salvato nella cartella del "
                "programma, e può contenere un numero illimitato di schede, ciascuna con la "
                "propria foto e i propri commenti. È consigliabile assegnargli un nome completo "
                "e descrittivo, con parole chiave come il periodo storico, ad esempio Monete del "
                "Regno d'Italia 1861-1946."),
            QStringLiteral(
                "Dopo aver digitato il nome premere \"Applica e chiudi\". Tornati alla schermata "
                "iniziale, il pulsante \"Apri catalogo esistente\" mostra l'elenco di tutti i "
                "cataloghi creati: per aprirne uno è sufficiente fare clic sul suo nome e "
                "premere \"Apri archivio\"."),
            QStringLiteral(
                "L'icona del cestino elimina il catalogo selezionato nell'elenco. Va usata con "
                "grande cautela, perché un catalogo eliminato non può più essere recuperato."),
        },
    };
}

// Topic for the catalogue editor screen. Its eleven paragraphs cover, in order: the screen's
// functions and status bar; the record fields, the required ones and the suggested values for
// type, rarity and grade; the owner field and the wanted list; the notes; attaching a photo from a
// file or the webcam; how the photo is scaled and zoomed; the slide show; up to three attachments;
// multi-field search; duplicating a record; and spreadsheet export with A4 printing.
HelpTopic editorTopic() {
    // The field paragraph and the photo and zoom paragraphs are split across several literals. A
    // piece such as "premere poi " keeps its trailing space; without it, the words would run
    // together once the pieces are joined.
    return {
        QStringLiteral("App Catalogo numismatico."),
        {
            QStringLiteral(
                "La schermata del catalogo numismatico permette di inserire in ogni catalogo un "
                "numero illimitato di schede, di allegare file a ciascuna moneta, di gestire la "
                "mancolista, di effettuare ricerche con una o più chiavi, di visualizzare "
                "l'anteprima della scheda e stamparla, di avviare lo slide show di tutte le foto "
                "e di esportare l'archivio in un file di Microsoft Excel. I pulsanti con le "
                "frecce scorrono le schede una alla volta; passando con il mouse sopra un "
                "pulsante, la barra di stato in fondo alla schermata ne descrive la funzione."),
            QStringLiteral(
                "Ogni scheda descrive una moneta con questi dati: descrizione, codice, nazione, "
                "anno di conio, zecca, periodo di circolazione, tiratura, tipologia, materiale, "
                "quotazione, raffigurazione, disegnatore, catalogo di riferimento, luogo di "
                "conservazione, "
                "colori, contorno, possessore, dritto, rovescio, rarità, stato di conservazione, "
                "peso, diametro, spessore e note; descrizione, codice, nazione e anno di conio "
                "sono obbligatori. Alcuni campi propongono un elenco di valori usuali, pur "
                "accettando qualsiasi testo digitato: per la tipologia Moneta circolante, Moneta "
                "commemorativa e Moneta da collezione; per la rarità Moneta comune (C), Moneta "
                "non comune (NC), Moneta rara (R), Moneta molto rara (R2), Moneta rarissima "
                "(R3), Moneta estremamente rara (R4) e Moneta in pochi esemplari (R5); per lo "
                "stato di conservazione Mediocre (M), Bello (B), Molto Bello (MB), Bellissimo "
                "(BB), Splendido (SPL), Fior di Conio (FDC) e Fondo Specchio (FS). Anche il "
                "materiale e il contorno offrono un elenco di valori tra cui scegliere."),
            QStringLiteral(
                "Il campo Possessore indica il proprietario della moneta. Spuntando la casella "
                "\"Includi in Mancolista\" e salvando la scheda, la moneta entra nella "
                "mancolista, l'elenco delle monete che si desidera procurarsi; il pulsante con "
                "l'icona del triangolo giallo di avvertimento mostra l'elenco di tutte le monete "
                "della mancolista."),
            QStringLiteral(
                "Nel campo Note si possono annotare liberamente osservazioni sulla moneta, come "
                "la provenienza, la data e il prezzo d'acquisto o le particolarità del conio. "
                "Anche il testo delle note può essere usato come chiave di ricerca."),
            QStringLiteral(
                "Per associare una foto alla scheda premere il pulsante \"Sfoglia\" sotto il "
                "riquadro dell'immagine e scegliere un file in formato JPEG o Bitmap. In "
                "alternativa, il pulsante con l'icona della webcam apre la schermata di "
                "acquisizione: premere \"Accendi webcam\", inquadrare la moneta, premere "
                "\"Cattura foto\" e infine \"Importa foto in scheda\". In entrambi i casi "
                "premere poi "
                "Salva per memorizzare la foto insieme alla scheda."),
            QStringLiteral(
                "La foto viene ridotta in scala, mantenendo le proporzioni, per adattarsi alla "
                "cornice della scheda; l'icona della lente d'ingrandimento sotto la foto la mostra "
                "a tutto schermo, e un clic sulla foto chiude la finestra. L'immagine può anche "
                "essere "
                "salvata su disco in formato JPEG con l'apposito pulsante, ritoccata con un "
                "programma di fotoritocco e ricaricata nella scheda con il pulsante \"Sfoglia\"."),
            QStringLiteral(
                "Il pulsante dello slide show mostra a tutto schermo, una dopo l'altra, le foto "
                "di tutte le monete del catalogo, cambiando immagine ogni 6 secondi; dopo "
                "l'ultima foto la presentazione riprende dalla prima. Per terminare lo slide "
                "show è sufficiente fare clic sull'immagine."),
            QStringLiteral(
                "Il pulsante con l'icona della graffetta permette di allegare alla scheda fino a "
                "tre file di qualsiasi tipo, ad esempio certificati, perizie o immagini "
                "aggiuntive, ciascuno con una propria descrizione. I file scelti vengono copiati "
                "nella cartella dei documenti allegati del programma e si possono riaprire in "
                "ogni momento con il pulsante \"Apri\"; confermare con \"Applica e chiudi\" e "
                "salvare la scheda."),
            QStringLiteral(
                "Il pulsante di ricerca apre una schermata in cui si possono compilare uno o più "
                "campi contemporaneamente: descrizione, codice, nazione, anno di conio, "
                "tipologia, materiale, possessore, rarità, catalogo e note. In ciascun campo "
                "basta digitare una parte del testo, anche solo una o più parole consecutive, e "
                "premere \"Cerca\": vengono elencate le schede che soddisfano tutti i filtri "
                "indicati, mentre lasciando vuoti tutti i campi si ottiene l'elenco completo. "
                "Nell'elenco dei risultati il pulsante \"Trova\" cerca una parola tra le voci, "
                "\"Stampa\" stampa il riepilogo e un doppio clic su una voce richiama la "
                "scheda."),
            QStringLiteral(
                "Il pulsante Duplica è utile per archiviare più monete simili, ad esempio "
                "esemplari della stessa serie che differiscono solo per l'anno di conio: dopo "
                "aver richiamato una scheda già salvata, premere Duplica, modificare i dati "
                "diversi e premere Salva per inserire la nuova scheda in archivio. La scheda "
                "originale resta invariata, mentre la foto e i file allegati non vengono copiati "
                "e vanno aggiunti alla nuova scheda."),
            QStringLiteral(
                "L'intero catalogo può essere esportato in un foglio di Microsoft Excel "
                "con il pulsante di esportazione, mentre il pulsante dell'anteprima e il "
                "pulsante \"Stampa\" permettono di visualizzare e stampare la singola scheda, "
                "completa di foto, su un foglio A4."),
        },
    };
}

// Topic for the export window. Its three paragraphs cover exporting the selected catalogue to an
// XLS spreadsheet; creating the file from the grid window and, optionally, opening it; and saving
// it under another name, because each new export replaces the exported file in the program folder.
HelpTopic exportTopic() {
    return {
        QStringLiteral("Esportazione catalogo monete in Microsoft Excel."),
        {
            QStringLiteral(
                "Il pulsante \"Esporta archivio\" consente di esportare il catalogo di monete "
                "selezionato in un foglio di lavoro di Microsoft Excel, che può essere aperto da "
                "qualsiasi programma in grado di gestire i file in formato XLS, ad esempio Open "
                "Office, Libre Office o Microsoft Office."),
            QStringLiteral(
                "Nella finestra che si apre, con la griglia dei dati, è sufficiente fare clic "
                "sull'icona di Excel e confermare per creare in pochi istanti un file XLS con "
                "tutte le schede del catalogo. Rispondendo Sì alla domanda che segue, il file "
                "viene aperto subito."),
            QStringLiteral(
                "A questo punto non resta che salvare il file sul disco con il nome che si "
                "preferisce, perché il file Archivio_Monete.xls creato nella cartella del "
                "programma viene sostituito a ogni nuova esportazione."),
        },
    };
}

// Builds the overview guide in four blocks: two introductory paragraphs, the six catalogue
// paragraphs with the first replaced, the eleven editor paragraphs, and five closing ones,
// twenty-four paragraphs in all. The middle blocks come from catalogueTopic and editorTopic, so
// editing those texts changes this guide too. The export text here is a separate copy and does not
// follow exportTopic.
HelpTopic generalTopic() {
    // The two opening paragraphs describe what the program is for and which coin collections it
    // can hold.
    QStringList paragraphs{
        QStringLiteral(
            "Vantorio è uno strumento semplice e intuitivo che permette a collezionisti e "
            "studiosi di numismatica di creare cataloghi fotografici di monete, anche su una "
            "chiavetta USB, descrivendo ogni esemplare in modo dettagliato. Con pochi clic è "
            "possibile ritrovare la scheda di una moneta, aggiornarla o stamparla insieme alla "
            "sua foto."),
        QStringLiteral(
            "Si possono catalogare, ad esempio, le monete dell'antica Grecia e di Roma, "
            "dell'Impero bizantino, degli Stati italiani preunitari, del Regno d'Italia, della "
            "Repubblica Italiana, della Città del Vaticano, di San Marino, degli Stati europei e "
            "degli altri continenti, creando un numero illimitato di archivi. I dati inseriti si "
            "ritrovano facilmente nella schermata di ricerca, che consente di interrogare il "
            "catalogo secondo più criteri e di stampare i riepiloghi."),
    };

    // first() needs a non-empty list; catalogueTopic returns six paragraphs, so the slot exists.
    // The replacement is made on this local copy only.
    QStringList catalogue = catalogueTopic().paragraphs;
    catalogue.first() = kGeneralStartScreen;
    // Appended in their original order, so the general guide covers the start screen before the
    // editor.
    paragraphs += catalogue;
    // The editor paragraphs are taken whole, including their own export paragraph, so the closing
    // block mentions export a second time.
    paragraphs += editorTopic().paragraphs;

    // The closing block adds, in order: export to an XLS spreadsheet, sharing the program folder
    // on a local network, the access password and how to change it, running from a USB stick, and
    // a closing summary.
    paragraphs += {
        QStringLiteral(
            "Ogni catalogo può essere esportato in pochi clic in un file di Microsoft Excel; il "
            "foglio così ottenuto si apre con qualsiasi applicazione in grado di gestire i file "
            "XLS, come Open Office, Libre Office o Microsoft Office."),
        QStringLiteral(
            "Il programma può essere utilizzato anche in una rete locale, quando i cataloghi "
            "devono essere condivisi tra più postazioni di lavoro: in questo caso è sufficiente "
            "collocare la cartella del programma in una cartella condivisa della rete."),
        QStringLiteral(
            "L'accesso al programma è protetto da una password, che l'utente può cambiare tutte "
            "le volte che lo desidera con il pulsante \"Cambia password\" della schermata di "
            "accesso. Per il primo accesso si usa la password \"brocatodifiume\", da digitare "
            "senza le virgolette."),
        QStringLiteral(
            "Vantorio funziona anche da chiavetta USB: basta copiare la cartella del programma "
            "sulla chiavetta e fare doppio clic sull'icona dell'applicazione. Copiare la "
            "cartella su un dispositivo esterno è anche il modo più rapido per fare una copia di "
            "sicurezza di tutti i cataloghi."),
        QStringLiteral(
            "Vantorio è lo strumento ideale per realizzare in poco tempo il catalogo "
            "fotografico della propria collezione, da sfogliare con parenti, amici o possibili "
            "acquirenti, e non richiede praticamente alcun tempo di apprendimento."),
    };

    // The title and the finished list together form the returned topic.
    return {QStringLiteral("Uno sguardo a Vantorio."), paragraphs};
}
