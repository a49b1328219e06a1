#pragma once
// How many canvases draw inside a paint event right now. While any does, a
// widget must not be repainted synchronously: Qt cannot nest paint events.

namespace gripix::platform::detail {

int& ActivePaints();

} // namespace gripix::platform::detail
