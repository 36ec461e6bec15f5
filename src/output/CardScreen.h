#pragma once

// What the two card screens share: a fixed 364 x 287 dialog with a gradient, the white area of
// the illustration, the two buttons, the two hidden pictures (the photo to print and its
// fallback) and the card template they fill. They differ in caption, illustration and in what
// "btnStampa" does with the prepared card.

#include <memory>

#include <QDialog>

class Platform;
class PictureView;
class RecordEditor;
class Report;

class CardScreen : public QDialog {
    Q_OBJECT
public:
    ~CardScreen() override;

    Report& repDocumento() { return *repDocumento_; }

    virtual void btnStampaClick() = 0;
    void btnAnnullaClick();

protected:
    CardScreen(Platform& platform, RecordEditor& editor, QWidget* parent, const char* name,
               const QString& caption, const QString& printCaption);

    void showEvent(QShowEvent* event) override;
    // Fills the card from the editor's screen, stamped now, and prepares its page.
    void prepareCard();

    // Where the screen's illustration goes.
    QWidget* panel() const { return panel_; }

    Platform& platform_;

private:
    RecordEditor& editor_;
    std::unique_ptr<Report> repDocumento_;
    QWidget* panel_;
    PictureView* imgLogo_;
    PictureView* imgTemp_;
};
