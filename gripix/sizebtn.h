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
    TSizeBtn(TTargetObj* ATargetObj, TBtnPos APos);

    TGripix* Controller() const;

    // Decides enabled state, cursor, colours and picture, then repaints.
    void RefreshLook();
    // Move the handle, skipping a value equal to the last one set.
    void SetBtnLeft(int Value);
    void SetBtnTop(int Value);
    int GetBtnLeft();
    int GetBtnTop() const;
    // BtnSize x BtnSize at the present place.
    void ApplyBtnSize();
    // Ends the handle's part in a gesture.
    void ReleaseButton();
    // Makes the handle a child window of Form (once).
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
    void DrawShape(platform::TCanvas& Canvas) const;
};

} // namespace gripix
