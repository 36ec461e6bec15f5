#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The lines of a result list, always in the list order; rows are the indices that the find, the
// opening and the print use. Read-only: one text per row and nothing else.
class RiepilogoModel final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit RiepilogoModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Replaces the lines, sorting them into the list order.
    void setLines(QStringList lines);
    void clear();
    const QStringList& lines() const { return lines_; }

private:
    QStringList lines_;
};
