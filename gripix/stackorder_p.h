#pragma once
// The z order of controls among their siblings: raising or lowering a few
// of them together, and the record that puts a container's order back.

#include <gripix/gripix_export.h>
#include <gripix/types.h>

#include <QList>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace gripix {

// The controls of one parent widget, bottom of the z order first.
struct TStackOrder {
    QPointer<QWidget> Container;
    std::vector<QPointer<QWidget>> Controls;

    bool operator==(const TStackOrder& Other) const = default;
};

using TStackRecord = std::vector<TStackOrder>;

// The order of the siblings of the given controls, one entry per parent widget.
GRIPIX_AUTOTEST_EXPORT TStackRecord StackOrders(const QList<QWidget*>& Controls);
// Raises (akBringToFront) or lowers (akSendToBack) the controls among their
// siblings; those of one parent keep their order among themselves.
GRIPIX_AUTOTEST_EXPORT void Restack(const QList<QWidget*>& Controls, TArrangeKind Kind);
// Puts each recorded container's controls back in the recorded order; a
// control gone or moved to another parent since is passed over.
GRIPIX_AUTOTEST_EXPORT void RestoreStack(const TStackRecord& Record);

// The control's place among its parent's controls, bottom first.
GRIPIX_AUTOTEST_EXPORT int StackIndex(const QWidget* Control);
// Puts Control at Index among its parent's controls, on top past them.
// Controls put back in one parent from the lowest place up each find the
// place they had, whatever lay on top meanwhile.
GRIPIX_AUTOTEST_EXPORT void PlaceInStack(QWidget* Control, int Index);

} // namespace gripix
