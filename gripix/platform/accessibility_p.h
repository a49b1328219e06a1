#pragma once
// What the editor did, told to assistive technology through Qt's
// accessibility events, so that a screen reader user hears it.

#include <gripix/gripix_export.h>

class QWidget;

namespace gripix::platform {

class THandleItem;

// A control joined a selection; while selected it tells assistive
// technology so. Each editor that selects it announces it once.
GRIPIX_AUTOTEST_EXPORT void AnnounceSelected(QWidget* Control);
// The control left a selection. It may be gone already: its address is
// then all that is used.
GRIPIX_AUTOTEST_EXPORT void AnnounceDeselected(QWidget* Control);
// The selection inside Container changed.
GRIPIX_AUTOTEST_EXPORT void AnnounceSelectionChanged(QWidget* Container);
// The control's bounds changed.
GRIPIX_AUTOTEST_EXPORT void AnnounceMoved(QWidget* Control);
// Handle layers show their handles to assistive technology as grips, and
// selected controls tell of themselves as selected.
void InstallAccessibleInterfaces();
// A handle went away: its interface goes with it.
void ForgetHandle(const THandleItem* Item);
// Another item took a handle's place: its interface stays, for the new one.
void MoveHandle(const THandleItem* From, const THandleItem* To);

} // namespace gripix::platform
