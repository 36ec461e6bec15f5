// Writes a catalogue of N records with varied, realistic Italian values, for benchmarks and for
// trying the program on a large collection.
// Usage: make_catalogue <program folder> <catalogue name> <count> [photoEvery] [WxH]
//   photoEvery: every photoEvery-th position also gets a photo in Foto_Monete (0: none);
//   WxH: the photos' size in pixels, 640x480 unless given (e.g. 1600x1200, as a camera's).

#include <cstdio>
#include <vector>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>

#include "Foto.h"
#include "Scheda.h"
#include "Vocabulary.h"

namespace {

// Word lists for the random records; kPossessori and kNote each include an empty text, so some
// records leave those fields blank.
const QStringList kDenominazioni = {
    QStringLiteral("1 centesimo"),  QStringLiteral("2 centesimi"),  QStringLiteral("5 centesimi"),
    QStringLiteral("10 centesimi"), QStringLiteral("20 centesimi"), QStringLiteral("50 centesimi"),
    QStringLiteral("1 euro"),       QStringLiteral("2 euro"),       QStringLiteral("1 lira"),
    QStringLiteral("5 lire"),       QStringLiteral("500 lire"),     QStringLiteral("denaro"),
    QStringLiteral("grosso"),       QStringLiteral("fiorino"),      QStringLiteral("scudo"),
    QStringLiteral("sesterzio"),    QStringLiteral("dracma"),       QStringLiteral("solido")};
const QStringList kSoggetti = {QStringLiteral("commemorativo"),
                               QStringLiteral("Dante Alighieri"),
                               QStringLiteral("Colosseo"),
                               QStringLiteral("Castel del Monte"),
                               QStringLiteral("Mole Antonelliana"),
                               QStringLiteral("Uomo vitruviano"),
                               QStringLiteral("Venere di Botticelli"),
                               QStringLiteral("Marco Aurelio"),
                               QStringLiteral("Vittorio Emanuele III"),
                               QStringLiteral("Repubblica Italiana"),
                               QStringLiteral("Città del Vaticano"),
                               QStringLiteral("San Marino")};
const QStringList kNazioni = {QStringLiteral("Italia"),
                              QStringLiteral("Città del Vaticano"),
                              QStringLiteral("San Marino"),
                              QStringLiteral("Francia"),
                              QStringLiteral("Germania"),
                              QStringLiteral("Spagna"),
                              QStringLiteral("Grecia"),
                              QStringLiteral("Austria"),
                              QStringLiteral("Portogallo"),
                              QStringLiteral("Belgio"),
                              QStringLiteral("Regno d'Italia"),
                              QStringLiteral("Impero romano"),
                              QStringLiteral("Repubblica di Venezia"),
                              QStringLiteral("Regno delle Due Sicilie")};
const QStringList kZecche = {
    QStringLiteral("Roma (R)"), QStringLiteral("Milano (M)"), QStringLiteral("Torino"),
    QStringLiteral("Venezia"),  QStringLiteral("Napoli"),     QStringLiteral("Firenze"),
    QStringLiteral("Parigi"),   QStringLiteral("Monaco"),     QStringLiteral("Atene")};
const QStringList kPossessori = {QStringLiteral("Mario Rossi"),    QStringLiteral("Giulia Bianchi"),
                                 QStringLiteral("Niccolò Ferri"),  QStringLiteral("Lucia Esposito"),
                                 QStringLiteral("Andrea Colombo"), QString()};
const QStringList kLuoghi = {QStringLiteral("Album blu, pagina %1"), QStringLiteral("Cassetto %1"),
                             QStringLiteral("Vassoio %1"),
                             QStringLiteral("Capsula %1, scatola verde")};
const QStringList kNote = {
    QString(),
    QStringLiteral("Acquistata al convegno di Verona."),
    QStringLiteral("Patina uniforme; lieve colpo al bordo."),
    QStringLiteral("Confezione originale con certificato."),
    QStringLiteral("Da verificare: possibile falso d'epoca."),
    QStringLiteral("Scambiata con un collezionista di Bologna – ottimo affare.")};

// bounded(n) gives a number in [0, n), so each entry of the list is equally likely.
QString pick(const QStringList& list, QRandomGenerator& random) {
    return list.at(static_cast<int>(random.bounded(static_cast<quint32>(list.size()))));
}

TSchedaMoneta makeRecord(qint64 n, QRandomGenerator& random) {
    // bounded(226) gives 0 to 225, so years run from 1800 to 2025.
    const int year = 1800 + static_cast<int>(random.bounded(226u));
    const QString denominazione = pick(kDenominazioni, random);
    // One text per free-text field, in field order. The braced list is evaluated left to right, so
    // the random draws always come in the same order and a given seed gives the same records.
    const QStringList values = {
        denominazione + QLatin1Char(' ') + pick(kSoggetti, random) + QLatin1Char(' ') +
            QString::number(year),
        QStringLiteral("VT-%1").arg(n, 6, 10, QLatin1Char('0')),
        pick(kNazioni, random),
        QString::number(year),
        pick(kZecche, random),
        QStringLiteral("%1 - %2").arg(year).arg(year + static_cast<int>(random.bounded(60u))),
        QString::number(1000 * (1 + random.bounded(50000u))),
        pick(Vocabulary::Tipologia, random),
        pick(Vocabulary::Materiale, random),
        QStringLiteral("%1,%2")
            .arg(random.bounded(500u))
            .arg(random.bounded(100u), 2, 10, QLatin1Char('0')),
        pick(kSoggetti, random),
        pick(kPossessori, random),
        QStringLiteral("Catalogo Unificato n. %1").arg(random.bounded(9000u)),
        pick(kLuoghi, random).arg(1 + random.bounded(40u)),
        pick({QStringLiteral("Oro"), QStringLiteral("Argento"), QStringLiteral("Bronzo"),
              QStringLiteral("Bicolore")},
             random),
        pick(Vocabulary::Contorno, random),
        pick(kPossessori, random),
        QStringLiteral("Effigie di ") + pick(kSoggetti, random),
        QStringLiteral("Valore e stemma"),
        pick(Vocabulary::Rarita, random),
        pick(Vocabulary::Condizioni, random),
        QStringLiteral("%1,%2 g").arg(1 + random.bounded(30u)).arg(random.bounded(10u)),
        QStringLiteral("%1,%2 mm").arg(15 + random.bounded(25u)).arg(random.bounded(100u)),
        QStringLiteral("%1,%2 mm").arg(1 + random.bounded(3u)).arg(random.bounded(10u)),
        pick(kNote, random)};
    TSchedaMoneta record;
    for (int k = 0; k < kFreeTextFields; ++k) {
        setFieldText(record, k, values.at(k));
    }
    // About one record in ten goes on the want list.
    setFieldText(record, kWantListField, random.bounded(10u) == 0 ? kFlagYes : kFlagNo);
    return record;
}

QImage coinPhoto(qint64 n, QSize size) {
    QImage photo(size, QImage::Format_RGB32);
    // Background hue n × 37 modulo 360, so neighbouring positions differ in colour; n = 10 gives
    // 370 % 360 = 10.
    photo.fill(QColor::fromHsv(static_cast<int>(n * 37 % 360), 60, 70));
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn as on 640 x 480, scaled to the size asked for.
    painter.scale(size.width() / 640.0, size.height() / 480.0);
    QRadialGradient gold(QPointF(290, 210), 220);
    gold.setColorAt(0, QColor(0xF6, 0xE2, 0x8C));
    gold.setColorAt(1, QColor(0x9C, 0x7A, 0x2A));
    painter.setBrush(gold);
    painter.setPen(QPen(QColor(0x6B, 0x52, 0x18), 8));
    painter.drawEllipse(QPointF(320, 240), 200, 200);
    painter.setFont(QFont(QStringLiteral("DejaVu Serif"), 48, QFont::Bold));
    painter.drawText(QRect(120, 40, 400, 400), Qt::AlignCenter, QString::number(n));
    return photo;
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing the photos needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_catalogue <folder> <name> <count> [photoEvery] [WxH]\n");
        // Usage errors end with 2, and failures to write end with 1.
        return 2;
    }
    QString folder = QString::fromLocal8Bit(argv[1]);
    if (!folder.endsWith(QLatin1Char('/'))) {
        // The folder needs a trailing slash because the names are appended to it directly.
        folder += QLatin1Char('/');
    }
    const QString name = QString::fromLocal8Bit(argv[2]);
    // A count that does not parse reads as 0; the loop then never runs and the file is left empty.
    const qint64 count = QByteArray(argv[3]).toLongLong();
    const qint64 photoEvery = argc > 4 ? QByteArray(argv[4]).toLongLong() : 0;
    QSize photoSize(640, 480);
    if (argc > 5) {
        const QList<QByteArray> sides = QByteArray(argv[5]).split('x');
        // "1600x1200" gives two sides. A value without one 'x', or with a side of 0, gives an
        // empty size and is refused.
        photoSize = sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
        if (photoSize.isEmpty()) {
            std::fprintf(stderr, "photo size as WxH, e.g. 1600x1200\n");
            return 2;
        }
    }
    // A folder that cannot be made shows up as the open failure just below.
    QDir().mkpath(folder);

    QFile file(folder + name + QStringLiteral(".num"));
    // Truncate replaces any catalogue of that name with the new one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return 1;
    }
    // A fixed seed: the same arguments give the same catalogue.
    QRandomGenerator random(20261212);
    // Records are gathered and written in blocks rather than one write each.
    std::vector<TSchedaMoneta> block;
    block.reserve(1024);
    for (qint64 n = 1; n <= count; ++n) {
        block.push_back(makeRecord(n, random));
        // reserve gives a capacity of at least 1024 and clear() keeps it. So each full block, and
        // the last part when n reaches count, goes out in one write; with a capacity of 1024 and a
        // count of 2500, the writes come at n = 1024, 2048 and 2500.
        if (block.size() == block.capacity() || n == count) {
            const qint64 bytes = static_cast<qint64>(block.size()) * kRecordSize;
            // Each record is written as its raw bytes, kRecordSize per record; a write shorter
            // than asked ends the program.
            if (file.write(reinterpret_cast<const char*>(block.data()), bytes) != bytes) {
                std::fprintf(stderr, "write failed\n");
                return 1;
            }
            block.clear();
        }
        // Photos go to positions that are multiples of photoEvery (10 gives 10, 20, …). They are
        // written as the loop reaches them, so they appear before their record's block reaches the
        // file.
        if (photoEvery > 0 && n % photoEvery == 0 &&
            !ScriviFoto(folder, name, n, coinPhoto(n, photoSize))) {
            std::fprintf(stderr, "cannot write photo %lld\n", static_cast<long long>(n));
            return 1;
        }
    }
    file.close();
    // Reports the count asked for, which is the number of records written once the loop has ended
    // without an error.
    std::printf("%s: %lld schede\n", qPrintable(file.fileName()), static_cast<long long>(count));
    return 0;
}
