#pragma once
// Moving controls into other containers: which widgets take dropped
// controls, the widget that holds a container's children, which controls
// may leave the container they are in, and the moves themselves.

#include <gripix/gripix_export.h>

#include <vector>

class QWidget;

namespace gripix::platform {

// The widget a container's children sit on: what a scroll area scrolls,
// else the container itself; null for a scroll area that scrolls nothing.
GRIPIX_AUTOTEST_EXPORT QWidget* ChildHolder(QWidget* Container);
// Whether controls may be dropped into Container: a plain widget, frame or
// group box (or a class of the application's built on one of them), a
// scroll area (into what it scrolls) or a splitter, as long as no Qt layout
// or splitter of it still places children (free placement frees them).
// Tab widgets, stacked widgets, buttons, editors, views and labels take none.
GRIPIX_AUTOTEST_EXPORT bool TakesDroppedControls(const QWidget* Container);
// Whether Control may be moved to another container: not a page of a tab or
// stacked widget, not aligned, not placed by a Qt layout or splitter.
GRIPIX_AUTOTEST_EXPORT bool MayLeaveContainer(const QWidget* Control);

// One control's move into the widget Holder, at the same place on screen
// and at its size, on top of its new siblings.
struct TReparent {
    QWidget* Control = nullptr;
    QWidget* Holder = nullptr;
};

// The depth of each move's holder in the tree the moves make (a moved
// control's parent is its holder, any other widget's its parent widget), -1
// where the control would end inside itself.
GRIPIX_AUTOTEST_EXPORT std::vector<int> FinalDepths(const std::vector<TReparent>& Moves);
// Makes the moves, each control shown as it was: holders nearer the top of
// the new tree first, so that no control passes through one of its own
// descendants on the way, and those of one depth in the order given. A
// move that would put a control inside itself is passed over.
GRIPIX_AUTOTEST_EXPORT void ReparentAll(const std::vector<TReparent>& Moves);

} // namespace gripix::platform
