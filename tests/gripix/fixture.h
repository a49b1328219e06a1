#pragma once
// A small edited window for the controller tests: a top-level form holding
// the panel that owns the controller, and helpers to put controls on it.

#include <gripix/gripix.h>
#include <gripix/gesturerecord_p.h>
#include <gripix/sizebtn.h>
#include <gripix/targetobj.h>
#include <gripix/platform/controls.h>

#include "pointer.h"

#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QUndoStack>
#include <QWidget>

namespace fixture {

using namespace gripix;
using namespace gripix::platform;

struct TEditedForm {
    TForm Form;
    QFrame* Panel = new QFrame(&Form);
    TGripix* Controller = nullptr;

    explicit TEditedForm(bool Show = true)
    {
        Form.setGeometry(100, 100, 400, 300);
        // The bottom strip of the form lies outside the panel.
        Panel->setGeometry(0, 0, 400, 260);
        Controller = new TGripix(Panel);
        if (Show) {
            Form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&Form));
        }
    }

    template <typename T = QLabel>
    T* Add(QWidget* Parent, QRect Bounds, intptr_t Tag = 0, const QString& Name = {})
    {
        auto* Control = new T(Parent);
        Control->setGeometry(Bounds);
        Control->setObjectName(Name);
        SetTag(Control, Tag);
        Control->show();
        return Control;
    }
    template <typename T = QLabel>
    T* Add(QRect Bounds, intptr_t Tag = 0, const QString& Name = {})
    {
        return Add<T>(Panel, Bounds, Tag, Name);
    }
};

// An edited form with two registered labels side by side.
struct TTwoLabelForm : TEditedForm {
    QLabel* First = Add(QRect(40, 40, 100, 50), 0, "First");
    QLabel* Second = Add(QRect(200, 40, 100, 50), 0, "Second");

    TTwoLabelForm()
    {
        Controller->RegisterControl(First);
        Controller->RegisterControl(Second);
    }
};

// A handle's bounds in its form's coordinates, where a pointer finds it.
inline QRect HandleRect(const QWidget* Form, const TSizeBtn* Btn)
{
    const QRect OnScreen = Btn->ScreenRect().ToQRect();
    return QRect(Form->mapFromGlobal(OnScreen.topLeft()), OnScreen.size());
}

// The handles on the form's handle layers, shown or not.
inline size_t HandleCount(const QWidget& Form)
{
    size_t Count = 0;
    for (const THandleLayer* Layer : Form.findChildren<THandleLayer*>())
        Count += Layer->Items().size();
    return Count;
}

// The usable handle positions of the first target, read as the controller does.
inline TBtnPosSet UsableButtons(const TGripix& Controller)
{
    TBtnPosSet Usable;
    for (int P = bpLeft; P <= bpBottomLeft; ++P)
        if (Controller.BtnEnabled(TBtnPos(P)))
            Usable.Include(TBtnPos(P));
    return Usable;
}

// Drops every event handler, for handlers that refer to a finished test's locals.
inline void ForgetEvents(TGripix& C)
{
    C.OnStartSizeMove = {};
    C.OnDuringSizeMove = {};
    C.OnEndSizeMove = {};
    C.OnTargetChange = {};
    C.onButtonHover = {};
    C.onButtonUnhover = {};
    C.OnMouseDown = {};
    C.OnMouseEnter = {};
    C.OnSetCursor = {};
    C.OnKeyDown = {};
    C.OnContextPopup = {};
}

// The screen point at the centre of a control.
inline TPoint CentreOf(const QWidget* Control)
{
    return Control->mapToGlobal(QPoint(Control->width() / 2, Control->height() / 2));
}

// An edited form that a pointer drives, with an undo stack attached, for
// the tests of gestures: the labels Label places are registered.
struct TPointerForm : TEditedForm {
    TPointer Pointer;
    QUndoStack Stack;

    TPointerForm()
    {
        Pointer.Form = &Form;
        Controller->SetUndoStack(&Stack);
    }
    QLabel* Label(QRect Bounds, const QString& Name)
    {
        QLabel* Added = Add(Bounds, 0, Name);
        Controller->RegisterControl(Added);
        return Added;
    }
    // A control's centre in the form's coordinates, where the pointer finds it.
    QPoint Centre(const QWidget* Control) const { return Form.mapFromGlobal(CentreOf(Control)); }
};

} // namespace fixture
