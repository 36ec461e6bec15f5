#pragma once

// What the search results and the want list share: the panel with the banner, the find bar, the
// sorted list of lines and the two bottom buttons, the find in that list, and the opening of
// the records of a line in the editor.

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

class Platform;
class QLineEdit;
class QListView;
class QPushButton;
class QWidget;
class RecordEditor;
class RiepilogoModel;

inline constexpr int kPanelWidth = 833;
inline constexpr int kPanelHeight = 529;

// A caption button as both screens use it: Enter on it clicks it, and it never acts as the
// dialog's default button.
QPushButton* addCaptionButton(QWidget* parent, const char* name, const QString& caption,
                              const char* picture, QRect geometry);

// The list view of a result list: fixed-pitch lines, items 1600 wide, both scroll bars.
QListView* makeListaRiepilogo(QWidget* parent, RiepilogoModel* model);

class ResultPanel final : public QObject {
    Q_OBJECT
public:
    // Lays the controls out on `panel` (833 x 529) under a banner picture.
    ResultPanel(Platform& platform, QWidget* panel, const char* banner);

    QWidget* panel() const { return panel_; }
    QLineEdit* txtTrova() const { return txtTrova_; }
    QPushButton* btnTrova() const { return btnTrova_; }
    QListView* lstRecords() const { return lstRecords_; }
    QPushButton* btnChiudi() const { return btnChiudi_; }
    QPushButton* btnStampa() const { return btnStampa_; }

    // The lines in their shown order; rows index this list.
    const QStringList& lines() const;
    void setLines(QStringList lines);
    void clear();

    // A new showing: no find key yet, the first line selected (none while the list is empty),
    // an empty key input.
    void reset();
    int selectedRow() const;
    void select(int row);

    // The find ("Trova"); on an empty list it shows the notice and changes nothing.
    void trova();
    // Shows in the editor, in file order, every record whose line equals the selected one (when
    // `show` is true). No line selected or a catalogue that cannot be read: nothing, silently.
    void apriSelezionata(RecordEditor& editor, bool show);

signals:
    // A double click anywhere on the list, with or without a line under the mouse.
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Platform& platform_;
    QWidget* panel_;
    RiepilogoModel* model_;
    QLineEdit* txtTrova_;
    QPushButton* btnTrova_;
    QListView* lstRecords_;
    QPushButton* btnChiudi_;
    QPushButton* btnStampa_;
    QString lastKey_;
};
