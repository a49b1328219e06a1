#pragma once
// Marquee selection: a left drag that starts on the bare Parent, or on the
// bare area of a container that is not selected, draws a rubber band; the
// release selects every registered control inside it that the band touches.

#include <gripix/platform/geometry.h>

#include <QList>
#include <QPointer>
#include <QRubberBand>
#include <vector>

class QWidget;

namespace gripix {

// What the marquee asks of its controller.
class TMarqueeHost {
public:
    // The container the band is drawn on (the Parent), and the hooked
    // window that takes the capture while the button is down.
    virtual QWidget* EditedParent() const = 0;
    virtual QWidget* MarqueeCaptureWindow() const = 0;
    // Lets go of the capture the band took: the drags and bands of other
    // controllers that still run take theirs back.
    virtual void ReleaseCapture(QWidget* Window) = 0;
    // The controls the band may select, in registration order; those
    // inside Surface that may meet Area (in Surface's coordinates).
    virtual QList<QWidget*> RegisteredControls() const = 0;
    virtual std::vector<QWidget*> RegisteredControlsNear(const QWidget* Surface, const QRect& Area) const = 0;
    virtual bool IsRegistered(const QWidget* Control) const = 0;
    // Each tells whether the controller outlived the selection's events (a
    // handler may free the Parent, and the controller and this with it).
    virtual bool ClearSelection() = 0;
    virtual bool AddToSelection(QWidget* Control) = 0;

protected:
    ~TMarqueeHost() = default;
};

class TMarquee {
public:
    explicit TMarquee(TMarqueeHost& Host)
        : Host(Host) {}
    TMarquee(const TMarquee&) = delete;
    TMarquee& operator=(const TMarquee&) = delete;

    // A press at Origin (screen coordinates) on Pressed, the registered
    // control under the pointer that is not selected, or on the bare Parent
    // (null): whether the band takes it. It does on the Parent, and on a
    // control that holds registered controls, where the band is drawn on
    // it (on a tab widget, on its page) and a click selects the control.
    // Adds: the band adds to the selection.
    bool Begin(QWidget* Pressed, platform::TPoint Origin, bool Adds);
    // The pointer is at P: the band grows from the press to it.
    void Move(platform::TPoint P);
    // The release selects what the band touches (Apply), any other end drops
    // it; whether the controller outlived the selection's events.
    bool End(bool Apply);
    // A press that the band took, the button still down.
    bool Pressed() const { return FPressed; }

    // The MarqueeSelect property.
    bool Enabled = false;

private:
    bool HoldsRegistered(const QWidget* Container) const;

    TMarqueeHost& Host;
    bool FPressed = false;
    bool Adds = false;              // the selection key was held: the band adds
    platform::TPoint Origin;        // the press, in screen coordinates
    QPointer<QWidget> Surface;      // what the band is drawn on and selects in
    QPointer<QWidget> ClickSelects; // the pressed container; null on the bare Parent
    QPointer<QRubberBand> Band;
};

} // namespace gripix
