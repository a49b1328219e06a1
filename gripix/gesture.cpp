// The end of every change of bounds: the change signals.
#include <gripix/gripix.h>

#include <gripix/gesture_p.h>

namespace gripix {

void TGripix::FinishGesture(TGestureKind, const TGestureRecord& Record)
{
    for (const TBoundsChange& Change : Record)
        if (Change.Control && Change.OldBounds != Change.NewBounds)
            emit controlGeometryChanged(Change.Control, Change.OldBounds.ToQRect(), Change.NewBounds.ToQRect());
}

} // namespace gripix
