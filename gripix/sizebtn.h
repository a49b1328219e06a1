#pragma once
// One grab handle: a tiny form of its own, embedded in the parent form, that
// decides its look (enabled state, cursor, colours, picture or figure,
// window shape, translucency) and hands a left press to the controller.

#include <gripix/gripix_export.h>
#include <gripix/types.h>
#include <gripix/platform/color.h>
#include <gripix/platform/form.h>

#include <QVector>

namespace gripix {

class TTargetObj;
class TGripix;

class GRIPIX_EXPORT TSizeBtn : public platform::TForm {
    Q_OBJECT
public:
    // Hidden, as a child of Form (the parent form of the controller).
    TSizeBtn(TTargetObj* ATargetObj, TBtnPos APos, QWidget* Form);

    TGripix* Controller() const;

    // Decides enabled state, cursor, colours and picture, then repaints.
    void RefreshLook();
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
    // Makes the handle a child window of Form (when it is not one already).
    void EmbedInto(QWidget* Form);
    // Shows the handle above its siblings.
    void ShowOnTop();

    // The vertices of the direction triangle, pointing away from the target.
    static QVector<platform::TPoint> TrianglePoints(TBtnPos Pos, int W, int H);

    TTargetObj* const TargetObj;
    const TBtnPos Pos;
    TSizeBtnShapeType MaskShape = tszbCircle;
    // -1 never equals a width, so the first paint always builds the shape.
    int MaskWidth = -1;
    bool Pressed = false;
    bool Hovered = false;
    int LastLeft = 0;
    int LastTop = 0;
    platform::TColor FillColor = 0;
    platform::TColor FrameColor = 0;
    platform::TPicture* Image = nullptr;

protected:
    void MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override;

private:
    void BtnMouseEnter(QObject* Sender);
    void BtnMouseLeave(QObject* Sender);
    void PaintHandle(QObject* Sender);
    void DrawHandle();
    // The window shape, rebuilt when the figure or the width changed (and,
    // for a picture drawn unscaled, whenever the look is decided).
    void UpdateShape();
    void ApplyAlphaBlend();
};

} // namespace gripix
