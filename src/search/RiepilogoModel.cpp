/*
 * A flat, read-only list model over the result lines. Each replacement or clearing is one model
 * reset, so attached views reload every row at once.
 */
#include "RiepilogoModel.h"

#include "Riepilogo.h"

RiepilogoModel::RiepilogoModel(QObject* parent) : QAbstractListModel(parent) {}

int RiepilogoModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant RiepilogoModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= lines_.size()) {
        return {};
    }
    return lines_.at(index.row());
}

void RiepilogoModel::setLines(QStringList lines) {
    // The lines are sorted before the reset begins, so views never see them in an unsorted order.
    sortRighe(lines);
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

void RiepilogoModel::clear() {
    beginResetModel();
    lines_.clear();
    endResetModel();
}
