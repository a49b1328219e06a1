#pragma once
// Minimum and maximum width and height; 0 means no limit.

namespace gripix::platform {

struct TSizeConstraints {
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;

    bool operator==(const TSizeConstraints&) const = default;
};

} // namespace gripix::platform
