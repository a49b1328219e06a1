#include "fixture.h"
#include "pointer.h"

#include <gripix/platform/painthook_p.h>

#include <QScreen>
#include <QTabWidget>

using namespace fixture;

namespace {

QImage Shot(QWidget* W)
{
    return W->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the form shows: its backing store, not a fresh rendering, so that a
// line left behind shows too.
QImage OnScreen(QWidget* Form)
{
    for (int Pass = 0; Pass < 5; ++Pass)
        QCoreApplication::processEvents();
    return Form->screen()->grabWindow(Form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

TColor PixelAt(const QImage& Image, int X, int Y)
{
    return FromQColor(Image.pixelColor(X, Y));
}

// Counts the paint events of one widget, or of every widget, while it lives.
struct TPaintCounter : QObject {
    int Count = 0;
    explicit TPaintCounter(QObject* Watched = qApp) { Watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            ++Count;
        return false;
    }
};

} // namespace

class TestPainting : public QObject {
    Q_OBJECT

    std::unique_ptr<TEditedForm> F;
    std::unique_ptr<TPointer> Pointer;

private slots:
    void init()
    {
        F = std::make_unique<TEditedForm>();
        Pointer = std::make_unique<TPointer>();
        Pointer->Form = &F->Form;
        SetColor(F->Panel, clWhite);
    }
    void cleanup()
    {
        ForgetEvents(*F->Controller);
        Pointer->Click(QPoint(390, 290));
        F.reset();
    }

    void shouldDotTheGridAtMultiplesOfTheGridSize()
    {
        F->Panel->resize(200, 100);
        F->Controller->SetGridColor(clRed);
        F->Controller->SetGridSize(10);
        F->Controller->SetShowGrid(true);
        const QImage Image = Shot(F->Panel);
        int Dots = 0;
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X)
                if (PixelAt(Image, X, Y) == clRed) {
                    QVERIFY(X % 10 == 0 && Y % 10 == 0);
                    ++Dots;
                }
        // The dots of the last column and row (x = 200, y = 100) lie on the outer edge.
        QCOMPARE(Dots, 20 * 10);
    }

    void shouldDrawNoGridFinerThanFivePixelsOrWhenOff_data()
    {
        QTest::addColumn<int>("GridSize");
        QTest::addColumn<bool>("ShowGrid");
        QTest::addColumn<bool>("Enabled");
        QTest::addColumn<bool>("Dotted");
        QTest::newRow("4") << 4 << true << true << false;
        QTest::newRow("5") << 5 << true << true << true;
        QTest::newRow("hidden") << 8 << false << true << false;
        QTest::newRow("controller off") << 8 << true << false << false;
    }
    void shouldDrawNoGridFinerThanFivePixelsOrWhenOff()
    {
        QFETCH(int, GridSize);
        QFETCH(bool, ShowGrid);
        QFETCH(bool, Enabled);
        QFETCH(bool, Dotted);
        F->Controller->SetGridColor(clRed);
        F->Controller->SetGridSize(GridSize);
        F->Controller->SetShowGrid(ShowGrid);
        F->Controller->SetEnabled(Enabled);
        QCOMPARE(PixelAt(Shot(F->Panel), GridSize * 3, GridSize * 2) == clRed, Dotted);
    }

    // A selection at rest paints nothing, and a setter given the value it has schedules nothing.
    void shouldPaintNothingAtRest()
    {
        QLabel* Label = F->Add(QRect(40, 40, 100, 50));
        F->Controller->SetShowGrid(true);
        F->Controller->AddTarget(Label);
        for (int Pass = 0; Pass < 5; ++Pass)
            QCoreApplication::processEvents();
        TPaintCounter Paints;
        for (int Pass = 0; Pass < 5; ++Pass)
            QCoreApplication::processEvents();
        QCOMPARE(Paints.Count, 0);
        F->Controller->SetBtnAlphaBlend(F->Controller->BtnAlphaBlend());
        F->Controller->SetBtnColor(F->Controller->BtnColor());
        F->Controller->SetGridSize(F->Controller->GridSize());
        F->Controller->SetShowGrid(true);
        for (int Pass = 0; Pass < 5; ++Pass)
            QCoreApplication::processEvents();
        QCOMPARE(Paints.Count, 0);
    }

    // Hundreds of handles shown at once still repaint only the controls
    // under them, not every control near one.
    void shouldRepaintOnlyTheControlsUnderManyHandles()
    {
        QList<QLabel*> Selected, Others;
        for (int Row = 0; Row < 8; ++Row)
            for (int Column = 0; Column < 13; ++Column)
                ((Row + Column) % 2 ? Others : Selected) << F->Add(QRect(8 + Column * 30, 8 + Row * 30, 16, 16));
        // The first selection shows the handles' layer, which repaints all.
        F->Controller->AddTarget(Selected.takeFirst());
        for (int Pass = 0; Pass < 5; ++Pass)
            QCoreApplication::processEvents();
        std::vector<std::unique_ptr<TPaintCounter>> Untouched, Touched;
        for (QLabel* Label : Others)
            Untouched.push_back(std::make_unique<TPaintCounter>(Label));
        for (QLabel* Label : Selected)
            Touched.push_back(std::make_unique<TPaintCounter>(Label));
        for (QLabel* Label : Selected)
            F->Controller->AddTarget(Label);
        for (int Pass = 0; Pass < 5; ++Pass)
            QCoreApplication::processEvents();
        QVERIFY(std::all_of(Touched.begin(), Touched.end(), [](const auto& C) { return C->Count > 0; }));
        QVERIFY(std::all_of(Untouched.begin(), Untouched.end(), [](const auto& C) { return C->Count == 0; }));
        // And the screen shows every handle: it matches a fresh rendering.
        QCOMPARE(OnScreen(&F->Form), Shot(&F->Form));
    }

    // The handles of many controls spread over the form reach Qt as one
    // repaint of the layer in a pass, not one per part of it.
    void shouldPaintManyHandlesInOnePaintOfTheLayer()
    {
        F->Form.resize(800, 600);
        F->Panel->resize(800, 560);
        QList<QLabel*> Labels;
        for (int Row = 0; Row < 20; ++Row)
            for (int Column = 0; Column < 30; ++Column)
                Labels << F->Add(QRect(8 + Column * 26, 8 + Row * 26, 6, 6));
        F->Controller->AddTarget(Labels.takeFirst());
        for (int Pass = 0; Pass < 5; ++Pass)
            QCoreApplication::processEvents();
        const TPaintCounter LayerPaints(F->Controller->TargetObj(0)->Button(bpLeft)->Layer());
        for (QLabel* Label : Labels)
            F->Controller->AddTarget(Label);
        const QImage Shown = OnScreen(&F->Form);
        QCOMPARE(LayerPaints.Count, 1);
        QCOMPARE(Shown, Shot(&F->Form));
    }

    // The contrast colour serves only backgrounds whose blue byte is 0 and
    // whose green byte is below 180.
    void shouldPickTheDotColourByTheBackground_data()
    {
        QTest::addColumn<uint>("Background");
        QTest::addColumn<bool>("Contrast");
        QTest::newRow("black") << uint(clBlack) << true;
        QTest::newRow("white") << uint(clWhite) << false;
        QTest::newRow("button face") << uint(clBtnFace) << false;
        QTest::newRow("green 179") << 0x00B300u << true;
        QTest::newRow("green 180") << 0x00B400u << false;
        QTest::newRow("dark blue") << 0x400000u << false;
    }
    void shouldPickTheDotColourByTheBackground()
    {
        QFETCH(uint, Background);
        QFETCH(bool, Contrast);
        SetColor(F->Panel, Background);
        F->Controller->SetGridColor(clRed);
        F->Controller->SetGridColorContrast(clLime);
        F->Controller->SetShowGrid(true);
        QCOMPARE(PixelAt(Shot(F->Panel), 16, 16), Contrast ? clLime : clRed);
    }

    // The default fill, the button face, is the Parent's button colour at
    // paint time: a palette or a style sheet set after the controller shows.
    void shouldFillTheMovePanelWithTheParentsButtonColour_data()
    {
        QTest::addColumn<QString>("StyleSheet");
        QTest::addColumn<QColor>("Button");
        QTest::newRow("light palette") << QString() << QColor(0xE0, 0xD0, 0xC0);
        QTest::newRow("dark palette") << QString() << QColor(0x20, 0x28, 0x30);
        QTest::newRow("style sheet") << QString("QFrame { background-color: #336699; }") << QColor(0x33, 0x66, 0x99);
    }
    void shouldFillTheMovePanelWithTheParentsButtonColour()
    {
        QFETCH(QString, StyleSheet);
        QFETCH(QColor, Button);
        QLabel* Label = F->Add(QRect(40, 40, 60, 30));
        F->Controller->AddTarget(Label);
        if (StyleSheet.isEmpty()) {
            QPalette Palette = F->Panel->palette();
            Palette.setColor(QPalette::Button, Button);
            F->Panel->setPalette(Palette);
        } else {
            F->Panel->setStyleSheet(StyleSheet);
        }
        Pointer->Press(QPoint(70, 55));
        Pointer->Dispatch();
        Pointer->Move(QPoint(102, 87));
        QCOMPARE(PixelAt(Shot(F->Panel), 100, 90), FromQColor(Button));
        Pointer->Release(QPoint(102, 87));
    }

    void shouldDrawTheMovePanelWithItsPenDuringADrag()
    {
        QLabel* Label = F->Add(QRect(40, 40, 60, 30));
        F->Controller->AddTarget(Label);
        TPen& Pen = F->Controller->MovePanelCanvas()->Pen();
        Pen.SetStyle(psSolid);
        Pen.SetMode(pmXor);
        Pen.SetColor(clWhite);
        F->Controller->MovePanelCanvas()->Brush().SetStyle(bsClear);
        Pointer->Press(QPoint(70, 55));
        Pointer->Dispatch();
        Pointer->Move(QPoint(102, 87));
        const QImage During = Shot(F->Panel);
        // White XOR white: the outline of the panel at the dragged bounds is black.
        QCOMPARE(PixelAt(During, 72, 90), clBlack);
        QCOMPARE(PixelAt(During, 131, 90), clBlack);
        QCOMPARE(PixelAt(During, 100, 101), clBlack);
        QCOMPARE(PixelAt(During, 100, 90), clWhite);
        // The parent's own pen and brush are back afterwards.
        QCOMPARE(ControlCanvas(F->Panel).Pen().Mode(), pmCopy);
        Pointer->Release(QPoint(102, 87));
        QCOMPARE(PixelAt(Shot(F->Panel), 131, 90), clWhite);
    }

    // A wide pen draws past the panel's bounds; a step clears all it drew.
    void shouldLeaveNothingOfAWidePenBehind()
    {
        QLabel* Label = F->Add(QRect(40, 40, 60, 30));
        F->Controller->AddTarget(Label);
        TPen& Pen = F->Controller->MovePanelCanvas()->Pen();
        Pen.SetStyle(psSolid);
        Pen.SetWidth(5);
        Pointer->Press(QPoint(70, 55));
        Pointer->Dispatch();
        // The panel's left edge is at x = 72; the pen reaches two pixels out.
        Pointer->Move(QPoint(102, 87));
        QCOMPARE(PixelAt(OnScreen(&F->Form), 70, 85), clBlack);
        Pointer->Move(QPoint(134, 119));
        QCOMPARE(PixelAt(OnScreen(&F->Form), 70, 85), clWhite);
        Pointer->Release(QPoint(134, 119));
    }

    // A snapped step repaints the guide lines that come, go or change, and
    // leaves alone the controls under a line that stays.
    void shouldRepaintOnlyTheGuidesThatChange()
    {
        // B and C share their left edge; A snaps onto it between them.
        QLabel* A = F->Add(QRect(20, 20, 40, 30));
        QLabel* B = F->Add(QRect(100, 60, 60, 40));
        QLabel* C = F->Add(QRect(100, 200, 60, 40));
        for (QLabel* L : {A, B, C})
            F->Controller->RegisterControl(L);
        F->Controller->SetSnapToSiblings(true);
        F->Controller->AddTarget(A);
        const QPoint From(40, 35);
        Pointer->Press(From);
        Pointer->Dispatch();
        Pointer->Move(From + QPoint(83, 104));
        QCOMPARE(PixelAt(OnScreen(&F->Form), 100, 80), TColor(0xFF00FF));
        // A's bottom edge snaps onto C's top: a second guide, the first stays.
        TPaintCounter UnderTheGuide(B);
        Pointer->Move(From + QPoint(83, 148));
        QImage Shown = OnScreen(&F->Form);
        QCOMPARE(UnderTheGuide.Count, 0);
        QCOMPARE(PixelAt(Shown, 100, 80), TColor(0xFF00FF));
        QCOMPARE(PixelAt(Shown, 150, 200), TColor(0xFF00FF));
        // Out of reach again: the second guide is gone from the screen.
        Pointer->Move(From + QPoint(83, 136));
        Shown = OnScreen(&F->Form);
        QCOMPARE(PixelAt(Shown, 100, 80), TColor(0xFF00FF));
        QVERIFY(PixelAt(Shown, 150, 200) != TColor(0xFF00FF));
        Pointer->Release(From + QPoint(83, 136));
        QCOMPARE(A->pos(), QPoint(100, 156));
    }

    void shouldShowThePanelByCarryFrame_data()
    {
        QTest::addColumn<int>("Carry");
        QTest::addColumn<bool>("WhileMoving");
        QTest::addColumn<bool>("WhileSizing");
        QTest::newRow("show") << int(Show) << true << true;
        QTest::newRow("hide") << int(Hide) << false << false;
        QTest::newRow("sizing only") << int(SizingOnly) << false << true;
        QTest::newRow("moving only") << int(MovingOnly) << true << false;
    }
    void shouldShowThePanelByCarryFrame()
    {
        QFETCH(int, Carry);
        QFETCH(bool, WhileMoving);
        QFETCH(bool, WhileSizing);
        QLabel* Label = F->Add(QRect(40, 40, 60, 30));
        F->Controller->AddTarget(Label);
        F->Controller->SetCarryFrame(TCarryFrameType(Carry));
        F->Controller->MovePanelCanvas()->Pen().SetStyle(psSolid);
        // Moving by (32, 32): the panel's left edge is at x = 72.
        Pointer->Press(QPoint(70, 55));
        Pointer->Dispatch();
        Pointer->Move(QPoint(102, 87));
        QCOMPARE(PixelAt(Shot(F->Panel), 72, 100) == clBlack, WhileMoving);
        Pointer->Release(QPoint(102, 87));
        // Sizing to the right by 32: the panel's right edge is at x = 131.
        const QPoint Grip = HandleRect(&F->Form, F->Controller->TargetObj(0)->Button(bpRight)).center();
        Pointer->Press(Grip);
        Pointer->Dispatch();
        Pointer->Move(Grip + QPoint(32, 0));
        QCOMPARE(PixelAt(Shot(F->Panel), 72 + 91, 100) == clBlack, WhileSizing);
        Pointer->Release(Grip + QPoint(32, 0));
    }

    void shouldApplySizesLiveWithinTheConstraints()
    {
        QLabel* Label = F->Add(QRect(40, 40, 60, 30));
        F->Controller->AddTarget(Label);
        F->Controller->SetApplySizes(true);
        F->Controller->Constraints().MaxHeight = 50;
        F->Controller->MovePanelCanvas()->Pen().SetStyle(psSolid);
        const QPoint Grip = HandleRect(&F->Form, F->Controller->TargetObj(0)->Button(bpBottom)).center();
        Pointer->Press(Grip);
        Pointer->Dispatch();
        Pointer->Move(Grip + QPoint(0, 96));
        QCOMPARE(Label->height(), 50);
        // The panel shows the full dragged height: bottom row at 40 + 126 - 1.
        QCOMPARE(PixelAt(Shot(F->Panel), 70, 165), clBlack);
        Pointer->Release(Grip + QPoint(0, 96));
        QCOMPARE(Label->height(), 50);
    }

    void shouldDrawNoPanelForABlockedTarget()
    {
        QLabel* Blocked = F->Add(QRect(40, 40, 60, 30), 2021);
        QLabel* Free = F->Add(QRect(200, 40, 60, 30));
        F->Controller->MovePanelCanvas()->Pen().SetStyle(psSolid);
        F->Controller->AddTarget(Free);
        F->Controller->AddTarget(Blocked);
        Pointer->Press(QPoint(230, 55));
        Pointer->Dispatch();
        Pointer->Move(QPoint(262, 87));
        const QImage During = Shot(F->Panel);
        QCOMPARE(PixelAt(During, 232, 100), clBlack);
        QCOMPARE(PixelAt(During, 72, 100), clWhite);
        Pointer->Release(QPoint(262, 87));
        QCOMPARE(Blocked->pos(), QPoint(40, 40));
    }

    // The panel lies where the control is, also for a control on a tab
    // sheet inside a page control.
    void shouldDrawThePanelOfANestedControlWhereItIs()
    {
        auto* Pages = F->Add<QTabWidget>(QRect(100, 20, 250, 200));
        auto* Sheet = new QWidget;
        Pages->addTab(Sheet, "Sheet");
        QLabel* Label = F->Add(Sheet, QRect(10, 10, 60, 30));
        // The pointer finds a control only through registered containers.
        F->Controller->RegisterControl(Pages);
        F->Controller->RegisterControl(Sheet);
        F->Controller->MovePanelCanvas()->Pen().SetStyle(psSolid);
        F->Controller->AddTarget(Label);
        const QPoint At = F->Form.mapFromGlobal(CentreOf(Label));
        Pointer->Press(At);
        Pointer->Dispatch();
        Pointer->Move(At + QPoint(16, 16));
        const QPoint Left = F->Panel->mapFromGlobal(Label->mapToGlobal(QPoint(16, 20)));
        QCOMPARE(PixelAt(Shot(F->Panel), Left.x(), Left.y()), clBlack);
        Pointer->Release(At + QPoint(16, 16));
    }
};

QTEST_MAIN(TestPainting)
#include "tst_painting.moc"
