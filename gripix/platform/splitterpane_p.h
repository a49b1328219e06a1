#pragma once
// A QSplitter takes every child widget it gets as a pane and lays its panes
// out anew for it. The widgets the component makes to draw on a container
// (the controller's own window, the overlay, a marquee band) are no panes:
// the container's children keep their room.

#include <memory>

class QObject;
class QWidget;

namespace gripix::platform {

// While it lives, a splitter Container takes none of the widgets made on it.
class TNoPane {
public:
    explicit TNoPane(QWidget* Container);
    ~TNoPane();
    TNoPane(const TNoPane&) = delete;
    TNoPane& operator=(const TNoPane&) = delete;

private:
    std::unique_ptr<QObject> Filter;
};

// Gives back the pane a splitter took Part as when Part was made, keeping
// Part on the splitter.
void LeavePanes(QWidget* Part);

} // namespace gripix::platform
