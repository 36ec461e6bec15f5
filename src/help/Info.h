#pragma once

// The information window, with the link that starts an e-mail to the maker, and the credits
// window, with the link to the maker's web site.

#include <QDialog>

class Platform;

class TfrmInfo final : public QDialog {
    Q_OBJECT
public:
    TfrmInfo(Platform& platform, QWidget* owner);

    void btnChiudiClick();
    void lnkWebClick();

private:
    Platform& platform_;
};

class TfrmSplash final : public QDialog {
    Q_OBJECT
public:
    TfrmSplash(Platform& platform, QWidget* owner);

    void btnChiudiClick();
    void lnkWebClick();

private:
    Platform& platform_;
};

// What the e-mail link hands to the shell: quoted, subject and body as they stand.
QString contactMailTarget();
