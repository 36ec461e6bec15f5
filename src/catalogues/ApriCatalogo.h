#pragma once

// The open screen: lists the catalogue files of the program folder, deletes the selected one on
// request, and on closing either hands the chosen catalogue over or returns to the start screen.

#include "Widgets.h"

class Platform;
class QLabel;
class QListWidget;
class QListWidgetItem;

class TfrmApriCatalogo final : public GradientWindow {
    Q_OBJECT
public:
    explicit TfrmApriCatalogo(Platform& platform, QWidget* parent = nullptr);

    static constexpr int kPanelWidth = 995;
    static constexpr int kPanelHeight = 692;

    // "avvio": closing returns to the start screen; "monete": closing opens the chosen catalogue.
    QString modalita() const { return modalita_; }

    // Lists the catalogue files afresh, with the count; nothing selected.
    void ElencaFile();
    void btnApriClick();
    void btnEliminaClick();
    void btnAnnullaClick();
    void imgGuidaClick();
    void lstFilesDblClick(QListWidgetItem* item);

signals:
    // The screen is closing with no catalogue chosen; it hides right after.
    void closedToStart();
    // The screen is closing after Apri: path is the catalogue file, name the catalogue's name.
    void catalogueChosen(const QString& percorso, const QString& nome);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    QListWidgetItem* selectedEntry() const;

    Platform& platform_;
    QString modalita_ = QStringLiteral("avvio");
    QString chosen_;  // entry text taken by Apri
    QListWidget* lstFiles_ = nullptr;
    QLabel* lblCreati_ = nullptr;
};
