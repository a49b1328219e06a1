#pragma once
// Geometry in the controller's terms: integer pixels, rectangles with an
// exclusive right and bottom edge (Right = Left + Width).

#include <QPoint>
#include <QRect>

namespace gripix::platform {

using TPoint = QPoint;

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr TPoint TopLeft() const { return {Left, Top}; }
    constexpr TPoint BottomRight() const { return {Right, Bottom}; }
    constexpr bool Contains(TPoint P) const
    {
        return P.x() >= Left && P.x() < Right && P.y() >= Top && P.y() < Bottom;
    }
    constexpr TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    // Spelled out, and != beside it, for consumers on C++17.
    constexpr bool operator==(const TRect& O) const
    {
        return Left == O.Left && Top == O.Top && Right == O.Right && Bottom == O.Bottom;
    }
    constexpr bool operator!=(const TRect& O) const { return !(*this == O); }

    static constexpr TRect FromBounds(int L, int T, int W, int H) { return {L, T, L + W, T + H}; }
    // The one conversion from and to Qt, whose right edge is inclusive.
    static constexpr TRect FromQRect(const QRect& R) { return FromBounds(R.x(), R.y(), R.width(), R.height()); }
    constexpr QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
};

} // namespace gripix::platform
