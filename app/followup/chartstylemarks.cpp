#include "chartstylemarks.h"

#include <QAction>
#include <QActionGroup>

namespace {
QAction* EntryFor(QAction* action, QActionGroup* group)
{
    auto* entry = new QAction(action->text(), group);
    entry->setCheckable(true);
    QObject::connect(entry, &QAction::triggered, action, &QAction::trigger);
    return entry;
}
} // namespace

ChartStyleMarks::ChartStyleMarks(QAction* bars, QAction* lines, QObject* parent)
    : QObject(parent), bars(bars)
{
    auto* group = new QActionGroup(this);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    barsShown = EntryFor(bars, group);
    linesShown = EntryFor(lines, group);
    connect(bars, &QAction::toggled, this, &ChartStyleMarks::follow);
    connect(lines, &QAction::toggled, this, &ChartStyleMarks::follow);
    follow();
}

void ChartStyleMarks::follow()
{
    (bars->isChecked() ? barsShown : linesShown)->setChecked(true);
}
