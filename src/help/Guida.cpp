/*
 * Builds the modal help dialog: a logo strip, a red topic title, a read-only plain-text area for
 * the topic body, and a link that opens the PDF manual. setTopic fills the title and text after
 * construction, and showHelpTopic runs construction, setTopic and a modal showing in that order
 * for a single use.
 */
#include "Guida.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "Art.h"
#include "FixedDialog.h"
#include "OpenURL.h"
#include "Platform.h"
#include "ScreenParts.h"
#include "Widgets.h"

TfrmGuida::TfrmGuida(Platform& platform, QWidget* owner) : QDialog(owner), platform_(platform) {
    setObjectName(QStringLiteral("frmGuida"));
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));
    QWidget* panel = setUpFixedDialog(this, {670, 572}, {642, 540}, Qt::white,
                                      QColor(0xBF, 0xD8, 0xEF), platform_.availableSize());
    // On the screen, not over the window that opened it.
    centreOnScreen(this, platform.screenSize());

    auto* shpSfondo = new Box(Qt::white, panel);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setBorder(QColor(0xF5, 0xDE, 0xB3));
    shpSfondo->setGeometry(8, 8, 625, 89);
    addPicture(panel, "imgLogo", "guida_logo", {24, 16, 587, 69});

    lblTitolo_ = new QLabel(QStringLiteral("Argomento della guida."), panel);
    lblTitolo_->setObjectName(QStringLiteral("lblTitolo"));
    QFont titleFont(QStringLiteral("Arial"), 16, QFont::Bold);
    lblTitolo_->setFont(titleFont);
    lblTitolo_->setStyleSheet(QStringLiteral("color: #DC143C;"));
    lblTitolo_->setGeometry(8, 104, 625, 22);

    txtGuida_ = new QTextEdit(panel);
    txtGuida_->setObjectName(QStringLiteral("txtGuida"));
    txtGuida_->setReadOnly(true);
    // Rich text is refused and the body is set with setPlainText, so markup characters in a topic
    // appear exactly as typed.
    txtGuida_->setAcceptRichText(false);
    txtGuida_->setLineWrapMode(QTextEdit::WidgetWidth);
    txtGuida_->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    txtGuida_->setGeometry(8, 128, 625, 350);

    auto* imgPDF = addPicture(panel, "imgPDF", "pdf", {8, 496, 27, 27});
    auto* lnkWeb = new LinkLabel(QStringLiteral("Visualizza guida in formato PDF"), panel);
    lnkWeb->setObjectName(QStringLiteral("lnkWeb"));
    lnkWeb->move(44, 500);
    lnkWeb->addIcon(imgPDF);
    connect(lnkWeb, &LinkLabel::clicked, this, &TfrmGuida::lnkWebClick);

    auto* btnChiudi = new QPushButton(QStringLiteral("Chiudi"), panel);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setFont(QFont(QStringLiteral("Verdana"), 10));
    btnChiudi->setGeometry(472, 490, 161, 38);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmGuida::btnChiudiClick);
    escapeClicks(this, btnChiudi);
}

void TfrmGuida::setTopic(const HelpTopic& topic) {
    lblTitolo_->setText(topic.title);
    // The body separates paragraphs with CR LF pairs; the text area wants plain line feeds.
    QString text = topic.body();
    // Each CR LF pair becomes a single line feed, so "A\r\nB" becomes "A\nB".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtGuida_->setPlainText(text);
}

void TfrmGuida::btnChiudiClick() {
    accept();
}

void TfrmGuida::lnkWebClick() {
    const QChar quote(u'"');
    // The path is wrapped in double quotes so that spaces in the folder survive. The folder and
    // file name are joined directly, so programFolder() must end with its separator.
    TMisc::Open(platform_, quote + platform_.programFolder() + QStringLiteral("Guida.pdf") + quote);
}

void showHelpTopic(Platform& platform, QWidget* owner, const HelpTopic& topic) {
    // The window lives on the stack: exec() blocks until it closes, and the dialog is destroyed
    // when this function returns.
    TfrmGuida window(platform, owner);
    window.setTopic(topic);
    window.exec();
}
