#pragma once
// Minimum and maximum width and height; 0 means no limit.

namespace gripix::platform {

struct TSizeConstraints {
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;

    // Spelled out, and != beside it, for consumers on C++17.
    bool operator==(const TSizeConstraints& O) const
    {
        return MinWidth == O.MinWidth && MinHeight == O.MinHeight && MaxWidth == O.MaxWidth && MaxHeight == O.MaxHeight;
    }
    bool operator!=(const TSizeConstraints& O) const { return !(*this == O); }
};

} // namespace gripix::platform
