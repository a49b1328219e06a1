#pragma once
// Real Qt mouse input for the controller tests. Every action finds the
// widget under a point of the form, as a pointer would, and delivers a Qt
// event to it; Dispatch lets the deferred click run.

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace fixture {

// The deepest widget under a point in form coordinates, and the point in its own coordinates.
inline QWidget* WidgetUnder(QWidget* Form, QPoint FormPoint, QPoint& Local)
{
    QWidget* Hit = Form->childAt(FormPoint);
    if (!Hit)
        Hit = Form;
    Local = Hit->mapFrom(Form, FormPoint);
    // QTest takes a null point for the widget's centre: aim from the parent.
    while (Local.isNull() && Hit != Form) {
        Local = Hit->mapToParent(Local);
        Hit = Hit->parentWidget();
    }
    return Hit;
}

struct TPointer {
    QWidget* Form = nullptr;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;

    QWidget* Under(QPoint FormPoint, QPoint& Local) const { return WidgetUnder(Form, FormPoint, Local); }
    void Press(QPoint FormPoint, Qt::MouseButton Button = Qt::LeftButton)
    {
        QPoint Local;
        QWidget* Hit = Under(FormPoint, Local);
        QTest::mouseMove(Hit, Local);
        QTest::mousePress(Hit, Button, Modifiers, Local);
        Last = Hit;
    }
    // A press that reaches the window before the posted messages run, as a
    // quick press does: Press moves there first, and QTest's move runs them.
    void PressAtOnce(QPoint FormPoint)
    {
        QPoint Local;
        QWidget* Hit = Under(FormPoint, Local);
        QTest::mousePress(Hit, Qt::LeftButton, Modifiers, Local);
        Last = Hit;
    }
    // Moves go to the widget that got the press while a button is held, as Qt's implicit grab does.
    void Move(QPoint FormPoint)
    {
        QPoint Local;
        QWidget* Hit = Last ? Last.data() : Under(FormPoint, Local);
        QTest::mouseMove(Hit, Hit->mapFrom(Form, FormPoint));
    }
    // Qt drops a move to where the pointer already is, so come from a pixel away.
    void Hover(QPoint FormPoint)
    {
        Move(FormPoint + QPoint(1, 1));
        Move(FormPoint);
    }
    void Release(QPoint FormPoint, Qt::MouseButton Button = Qt::LeftButton)
    {
        QPoint Local;
        QWidget* Hit = Last ? Last.data() : Under(FormPoint, Local);
        QTest::mouseRelease(Hit, Button, Modifiers, Hit->mapFrom(Form, FormPoint));
        Last = nullptr;
    }
    static void Dispatch() { QCoreApplication::sendPostedEvents(); }

    // A click as a user makes it: the deferred click is handled while the button is down.
    void Click(QPoint FormPoint)
    {
        Press(FormPoint);
        Dispatch();
        Release(FormPoint);
    }
    // Press, dispatch, move through the points, release at the last one.
    void Drag(QPoint From, std::initializer_list<QPoint> Through)
    {
        Press(From);
        Dispatch();
        QPoint At = From;
        for (QPoint P : Through) {
            Move(P);
            At = P;
        }
        Release(At);
    }

private:
    QPointer<QWidget> Last;
};

} // namespace fixture
