#pragma once
// Layout release: the Qt layout or splitter that places a control and its
// siblings gives them up, so that each keeps the bounds it has on screen and
// can be moved and resized by hand. A freed container stays free: what the
// user arranged is never laid out again.

#include <gripix/gripix_export.h>

#include <memory>

class QWidget;

namespace gripix::platform {

class GRIPIX_AUTOTEST_EXPORT TLayoutRelease {
public:
    TLayoutRelease();
    ~TLayoutRelease();
    TLayoutRelease(const TLayoutRelease&) = delete;
    TLayoutRelease& operator=(const TLayoutRelease&) = delete;

    // Frees the container whose layout (nested layouts included) or splitter
    // places Control; what a scroll area scrolls keeps its size. A container
    // that is not on screen (a hidden page, a window not shown yet) is freed
    // when it is next shown, at the bounds its layout gives it then. The
    // pages of a tab or stacked widget, the parts of a main window, a dock
    // widget and its title bar, a tool bar, a status bar and a menu bar stay
    // where their widget puts them.
    void Free(QWidget* Control);
    // No container waits to be freed for Control any more.
    void Forget(QWidget* Control);
    // No container waits to be freed any more.
    void ForgetAll();

private:
    class TShowWatch;
    std::unique_ptr<TShowWatch> ShowWatch;
};

// Whether a Qt layout or splitter of Container still places some of its
// children: a layout or splitter that free placement freed places none.
GRIPIX_AUTOTEST_EXPORT bool PlacesChildren(const QWidget* Container);
// A freed splitter takes every widget that becomes its child back into its
// placing: Control, just put into one, is let go again, as freeing does.
GRIPIX_AUTOTEST_EXPORT void LetGoOfNewChild(QWidget* Control);

} // namespace gripix::platform
