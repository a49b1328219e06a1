#pragma once
// What the editor did, told to assistive technology through Qt's
// accessibility events, so that a screen reader user hears it.

#include <gripix/gripix_export.h>

class QWidget;

namespace gripix::platform {

class THandleItem;

// The selection inside Container changed.
GRIPIX_EXPORT void AnnounceSelectionChanged(QWidget* Container);
// The control's bounds changed.
GRIPIX_EXPORT void AnnounceMoved(QWidget* Control);
// Handle layers show their handles to assistive technology as grips.
void ExposeHandleLayers();
// A handle went away: its interface goes with it.
void ForgetHandle(const THandleItem* Item);

} // namespace gripix::platform
