/*
 * Checks what a screen reader learns when controls on a two-label form are selected, moved or
 * deleted. An update handler appends Qt's accessibility events to one shared list; the tests act
 * by mouse, key or direct controller call, then search that list or query the live accessible
 * state. The list outlives the single tests, so init empties it once the form is built, and tests
 * empty it again between steps.
 */
#include "fixture.h"
#include "pointer.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace fixture;

namespace {

// What assistive technology heard: the kind of each event and what it was about.
std::vector<std::pair<QAccessible::Event, QObject*>>& Heard()
{
    // Static because the update handler is a plain function and can carry no pointer to the test
    // object.
    static std::vector<std::pair<QAccessible::Event, QObject*>> Events;
    return Events;
}

void Hear(QAccessibleEvent* Event)
{
    // The event belongs to its sender, so type and object are copied out. The object pointer is
    // later compared, not dereferenced.
    Heard().emplace_back(Event->type(), Event->object());
}

bool HeardOf(QAccessible::Event Kind, QObject* Object)
{
    // Matches kind and object together; order and repeats do not count.
    return std::find(Heard().begin(), Heard().end(), std::pair(Kind, Object)) != Heard().end();
}

QAccessible::State StateOf(QWidget* Control)
{
    return QAccessible::queryAccessibleInterface(Control)->state();
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<TTwoLabelForm> F;
    std::unique_ptr<TPointer> Pointer;

private slots:
    // Qt hands events to the handler only while its platform accessibility
    // is active, as a screen reader would make it.
    void initTestCase()
    {
        // A QSKIP in initTestCase skips the whole test class, not just this function.
        QPlatformAccessibility* Platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        if (!Platform)
            QSKIP("This platform has no accessibility");
        Platform->setActive(true);
        QAccessible::installUpdateHandler(Hear);
        QVERIFY(QAccessible::isActive());
    }
    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }
    void init()
    {
        F = std::make_unique<TTwoLabelForm>();
        F->First->setText("First label");
        Pointer = std::make_unique<TPointer>();
        Pointer->Form = &F->Form;
        Heard().clear();
    }
    void cleanup()
    {
        // The pointer helper holds a raw pointer to the form, so it goes first.
        Pointer.reset();
        F.reset();
    }

    void shouldReportTheSelectedStateAndEachChangeOfTheSelection()
    {
        const QAccessible::Role Role = QAccessible::queryAccessibleInterface(F->First)->role();
        Pointer->Click(QPoint(60, 60));
        QVERIFY(StateOf(F->First).selected);
        QVERIFY(!StateOf(F->Second).selected);
        QVERIFY(HeardOf(QAccessible::SelectionAdd, F->First));
        QVERIFY(HeardOf(QAccessible::SelectionWithin, F->Panel));
        // Still the control it was to a screen reader.
        QAccessibleInterface* First = QAccessible::queryAccessibleInterface(F->First);
        QCOMPARE(First->role(), Role);
        QCOMPARE(First->text(QAccessible::Name), QString("First label"));

        // Emptied so that what is heard next comes from the second click alone.
        Heard().clear();
        Pointer->Click(QPoint(220, 60));
        QVERIFY(!StateOf(F->First).selected);
        QVERIFY(StateOf(F->Second).selected);
        QVERIFY(HeardOf(QAccessible::SelectionRemove, F->First));
        QVERIFY(HeardOf(QAccessible::SelectionAdd, F->Second));

        Heard().clear();
        F->Controller->ClearTargets();
        QVERIFY(!StateOf(F->Second).selected);
        QVERIFY(HeardOf(QAccessible::SelectionRemove, F->Second));
        // First lost its selection in the step before, so clearing must not report it again.
        QVERIFY(!HeardOf(QAccessible::SelectionRemove, F->First));
    }

    // A control that goes away while selected leaves no selected state behind.
    void shouldForgetASelectedControlThatGoesAway()
    {
        F->Controller->AddTarget(F->First);
        QVERIFY(StateOf(F->First).selected);
        delete F->First;
        // The new label may get the freed address, where a state kept by bare pointer would show
        // up again.
        auto* Next = new QLabel(F->Panel);
        QVERIFY(!StateOf(Next).selected);
    }

    void shouldReportTheLocationOfEveryMovedControl_data()
    {
        QTest::addColumn<bool>("ByKey");
        QTest::newRow("drag") << false;
        QTest::newRow("arrow key") << true;
    }
    void shouldReportTheLocationOfEveryMovedControl()
    {
        QFETCH(bool, ByKey);
        F->Controller->AddTarget(F->First);
        F->Controller->AddTarget(F->Second);
        // Drops what the two selections raised.
        Heard().clear();
        if (ByKey)
            QTest::keyClick(&F->Form, Qt::Key_Right);
        else
            Pointer->Drag(QPoint(60, 60), {QPoint(70, 66), QPoint(84, 76)});
        // The drag grabs First alone, yet both targets must report a new location.
        QVERIFY(F->First->x() != 40);
        QVERIFY(HeardOf(QAccessible::LocationChanged, F->First));
        QVERIFY(HeardOf(QAccessible::LocationChanged, F->Second));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
