#pragma once
// Repaints of many small areas of one widget, handed to Qt as one region
// once per pass of the event loop. Qt unites the areas it is given one by
// one, at a cost of their number squared, and repaints the widgets beneath
// a region at a cost of its rectangles times their number. A pass of few
// areas goes to Qt as it is; a pass of some thousands goes as boxes around
// areas near each other, each box chosen where the pixels it repaints cost
// less than the rectangles it saves; beyond that, or when many widgets
// moved, whose bounds Qt repaints in the same pass, the areas are gathered
// per cell of the widget, and a few hundred cells keep both costs small.
// Boxes or cells that crowd their own box repaint as that box.

#include <QRect>
#include <QRegion>
#include <vector>

class QWidget;

namespace gripix::platform::detail {

// Counts the widgets moved or resized, as the message source sees them: Qt
// repaints their old and new bounds in the same pass as the areas.
void NoteWidgetMoved();

class TDirtyCells {
public:
    explicit TDirtyCells(QWidget* Widget);

    // Schedules the repaint of an area, in the widget's coordinates.
    void Add(const QRect& Area);

private:
    // Unites an area with the others of its cell.
    void Gather(const QRect& Area);
    void Flush();

    QWidget* const Widget;
    // The areas themselves, while there are few enough to choose boxes for.
    std::vector<QRect> Exact;
    // The areas united per cell, once there are more, or when many widgets moved.
    int Columns = 0;
    std::vector<QRect> Cells;
    std::vector<int> Touched;
    bool FlushPosted = false;
    // The count of moved widgets at the last pass.
    size_t MovesSeen = 0;
};

} // namespace gripix::platform::detail
