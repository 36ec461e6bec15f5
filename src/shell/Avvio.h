#pragma once

// The start screen: every catalogue is created or opened from here, and the program ends here.
// The screen set (ScreenSet.h) answers its requests by moving to the next screen.

#include "Widgets.h"

class Platform;

class TfrmAvvio final : public GradientWindow {
    Q_OBJECT
public:
    explicit TfrmAvvio(Platform& platform, QWidget* parent = nullptr);

    void imgInfoClick();
    void imgGuidaClick();
    void imgAnagraficaClick();
    void imgPraticheClick();
    void imgSitoClick();
    void imgCopyrightClick();
    void imgEsciClick();

signals:
    void createRequested();
    void openRequested();
    // The exit icon, or the window closed by its frame.
    void exitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Platform& platform_;
};
