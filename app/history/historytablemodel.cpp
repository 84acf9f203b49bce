#include "historytablemodel.h"

#include <utility>

namespace {

QString fieldOf(const InrResult& texts, int column)
{
    switch (column) {
    case 0:
        return texts.sampleDate;
    case 1:
        return texts.inr;
    case 2:
        return texts.advice;
    case 3:
        return texts.doseChange;
    case 4:
        return texts.target;
    case 5:
        return texts.nextTestDate;
    }
    return QString();
}

} // namespace

void HistoryTableModel::showResults(SharedHistory history, qsizetype first, qsizetype end)
{
    beginResetModel();
    m_history = std::move(history);
    m_first = first;
    m_end = end;
    endResetModel();
}

int HistoryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_end - m_first);
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(InrHistory::columnNames().size());
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_history || index.row() >= rowCount())
        return QVariant();
    const InrResult& texts = m_history->results[m_end - 1 - index.row()].texts;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return fieldOf(texts, index.column());
    case Qt::TextAlignmentRole:
        return index.column() == 1 || index.column() == 3
                   ? QVariant(int(Qt::AlignCenter))
                   : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    return QVariant();
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole &&
        section < InrHistory::columnNames().size())
        return InrHistory::columnNames()[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags HistoryTableModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
