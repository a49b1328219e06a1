#pragma once
// What the editor did, told to assistive technology through Qt's
// accessibility events, so that a screen reader user hears it.

#include <gripix/gripix_export.h>

class QWidget;

namespace gripix::platform {

// The selection inside Container changed.
GRIPIX_EXPORT void AnnounceSelectionChanged(QWidget* Container);
// The control's bounds changed.
GRIPIX_EXPORT void AnnounceMoved(QWidget* Control);

} // namespace gripix::platform
