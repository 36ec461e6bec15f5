#pragma once

// The help window: one topic, its body scrolling in a read-only text area, and a link that opens
// the PDF manual from the program folder.

#include <QDialog>

#include "HelpTopics.h"

class Platform;
class QLabel;
class QTextEdit;

class TfrmGuida final : public QDialog {
    Q_OBJECT
public:
    TfrmGuida(Platform& platform, QWidget* owner);
    void setTopic(const HelpTopic& topic);

    void btnChiudiClick();
    void lnkWebClick();

private:
    Platform& platform_;
    QLabel* lblTitolo_;
    QTextEdit* txtGuida_;
};

// A fresh help window owned by owner, showing topic, modal; destroyed when it closes.
void showHelpTopic(Platform& platform, QWidget* owner, const HelpTopic& topic);
