#pragma once

#include "historyloading.h"

#include <QAbstractTableModel>

// The results of a period as the history window's table lists them, newest
// first, in the history file's columns, read only. The texts are taken from
// the history when the view asks for them, so that a period of any length is
// shown at once.
class HistoryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The results first .. end - 1 of the history (oldest first there).
    void showResults(SharedHistory history, qsizetype first, qsizetype end);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    SharedHistory m_history;
    qsizetype m_first = 0;
    qsizetype m_end = 0;
};
