#pragma once
// Repaints of many small areas of one widget, gathered per cell of the
// widget and handed to Qt once per pass of the event loop. Qt unites the
// areas it is given one by one, at a cost of their number squared, and
// repaints the widgets beneath a region at a cost of its rectangles times
// their number; a few hundred cells keep both small. A pass of few areas
// goes to Qt as it is.

#include <QRect>
#include <vector>

class QWidget;

namespace gripix::platform::detail {

class TDirtyCells {
public:
    explicit TDirtyCells(QWidget* Widget) : Widget(Widget) {}

    // Schedules the repaint of an area, in the widget's coordinates.
    void Add(const QRect& Area);

private:
    void Flush();

    QWidget* const Widget;
    int Columns = 0;
    std::vector<QRect> Cells;
    std::vector<int> Touched;
    // The areas themselves, while they are few.
    std::vector<QRect> Exact;
    bool FlushPosted = false;
};

} // namespace gripix::platform::detail
