#pragma once
// One grab handle: an item drawn on the controller's handle layer over the
// parent form, that decides its look (enabled state, cursor, colours,
// picture or figure, shape, translucency) and hands a left press to the
// controller.
//
// A selection holds thousands of handles, so each is drawn by a plain
// TGrabHandle; the same handle becomes a TSizeBtn, an object of its own
// that events can hand over, the first time it is asked for as one
// (TTargetObj::Button), pressed, or handed to an assigned event. The
// TSizeBtn then takes the handle's place with all of its state.

#include <gripix/gripix_export.h>
#include <gripix/types.h>
#include <gripix/platform/color.h>
#include <gripix/platform/graphics.h>
#include <gripix/platform/handlelayer.h>

#include <QObject>
#include <QtMath>
#include <QString>
#include <QVector>

namespace gripix {

class TTargetObj;
class TGripix;

class GRIPIX_EXPORT TGrabHandle : public platform::THandleItem {
public:
    // Hidden, on Layer (the controller's layer over its parent form); its
    // look is decided before it first shows (RefreshLook), when the
    // selection it joins is known.
    TGrabHandle(TTargetObj* ATargetObj, TBtnPos APos, platform::THandleLayer* Layer);

    TGripix* Controller() const;

    // Decides enabled state, cursor, colours and picture, then repaints.
    void RefreshLook();
    // The same by the target's Tag, read once for all of its handles.
    void RefreshLook(intptr_t TargetTag);
    // Move the handle, skipping a value equal to the last one set.
    void SetBtnLeft(int Value);
    void SetBtnTop(int Value);
    // Both at once, in one geometry change: a handle moved edge by edge
    // shows at a place it never was.
    void SetBtnPos(int ALeft, int ATop);
    int GetBtnLeft();
    int GetBtnTop() const;
    // BtnSize x BtnSize at the present place.
    void ApplyBtnSize();
    // Ends the handle's part in a gesture.
    void ReleaseButton();
    // The same without the unhover event, which the caller raises later.
    void LetGo();
    // Translucent while BtnAlphaBlend is below 255: the opacity decided
    // with the size, kept as the item's.
    bool AlphaBlend() const { return Opacity() != 1; }
    uint8_t AlphaBlendValue() const { return uint8_t(qRound(Opacity() * 255)); }
    // For assistive technology: "Top-left handle of Button1", after the
    // control's accessible name, else its object name.
    QString AccessibleName() const override;
    // Whether the handle may be dragged now.
    bool Usable() const override;
    bool Usable(intptr_t TargetTag) const;

    // The vertices of the direction triangle, pointing away from the target.
    static QVector<platform::TPoint> TrianglePoints(TBtnPos Pos, int W, int H);

    // The small fields sit together: a selection holds thousands of handles.
    const TBtnPos Pos;
    TSizeBtnShapeType MaskShape = tszbCircle;
    bool Pressed = false;
    bool Hovered = false;
    // -1 never equals a width, so the first paint always builds the shape.
    int MaskWidth = -1;
    TTargetObj* const TargetObj;
    platform::TPicture* Image = nullptr;
    int LastLeft = 0;
    int LastTop = 0;
    platform::TColor FillColor = 0;
    platform::TColor FrameColor = 0;

protected:
    // Takes the place of Replaced, with its state (see THandleItem).
    explicit TGrabHandle(TGrabHandle& Replaced);

    // A picture; a figure is drawn from Figure.
    void Paint(platform::TCanvas& Canvas) override;
    const QImage* Figure(const platform::TCanvas& Canvas) const override;
    void MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    // Raises a handle's event, handing this handle over as its TSizeBtn;
    // the handle as it is afterwards, or null when the handler freed it.
    TGrabHandle* RaiseWithButton(const TNotifyEvent& Event);
    // The window shape, rebuilt when the figure or the width changed (and,
    // for a picture drawn unscaled, whenever the look is decided).
    void UpdateShape();
    void ApplyAlphaBlend();
};

class GRIPIX_EXPORT TSizeBtn : public QObject, public TGrabHandle {
    Q_OBJECT
public:
    // The handle Replaced as an object of its own, in its place.
    explicit TSizeBtn(TGrabHandle& Replaced);
};

} // namespace gripix
