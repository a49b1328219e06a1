/*
 * Drives the demo's settings panel through its own widgets and checks what arrives in the
 * controller. Each test gets a fresh demo; the edit tests find a widget by object name, operate it
 * and compare the value a reader function takes from the controller, not the widget's own state.
 * Two tables link the data rows to those readers: one keyed by setting name, one listing colour
 * buttons by index. Dialogs are answered by hooks installed before the click that opens them, so
 * no test waits for a person.
 */
#include "demofixture.h"

#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <map>

using namespace fixture;

namespace {

// What a settings row changes, read back from the controller.
const std::map<QString, std::function<int(TGripix&)>> Readers {
    {"ShowGrid", [](TGripix& C) { return int(C.ShowGrid()); }},
    {"MoveOnly", [](TGripix& C) { return int(C.MoveOnly()); }},
    {"MultiTargetResize", [](TGripix& C) { return int(C.MultiTargetResize()); }},
    {"CarryFrame", [](TGripix& C) { return int(C.CarryFrame()); }},
    {"ApplySizes", [](TGripix& C) { return int(C.ApplySizes()); }},
    {"AlignToGrid", [](TGripix& C) { return int(C.AlignToGrid()); }},
    {"BtnNum", [](TGripix& C) { return C.BtnNum(); }},
    {"BtnShape", [](TGripix& C) { return int(C.BtnShape()); }},
    {"ResizeFrameType", [](TGripix& C) { return int(C.ResizeFrameType()); }},
    {"ResizeIgnoreMethod", [](TGripix& C) { return int(C.ResizeIgnoreMethod()); }},
    {"PenStyle", [](TGripix& C) { return int(C.MovePanelCanvas()->Pen().Style()); }},
    {"PenMode", [](TGripix& C) { return int(C.MovePanelCanvas()->Pen().Mode()); }},
    {"BrushStyle", [](TGripix& C) { return int(C.MovePanelCanvas()->Brush().Style()); }},
    {"BtnSize", [](TGripix& C) { return C.BtnSize(); }},
    {"BtnAlphaBlend", [](TGripix& C) { return C.BtnAlphaBlend(); }},
    {"GridSize", [](TGripix& C) { return C.GridSize(); }},
    {"MinHeight", [](TGripix& C) { return C.Constraints().MinHeight; }},
    {"MinWidth", [](TGripix& C) { return C.Constraints().MinWidth; }},
    {"MaxWidth", [](TGripix& C) { return C.Constraints().MaxWidth; }},
    {"MaxHeight", [](TGripix& C) { return C.Constraints().MaxHeight; }},
};

// Gives an editor a value as the user would: checks, picks an item, types a number.
void Edit(QWidget* Editor, int Value)
{
    // The casts are tried in turn, and a widget of another class, or a null pointer from a failed
    // name lookup, passes through without effect. A wrong name therefore shows up only in the
    // caller's later comparison. Setting the value a widget already has emits no change signal, so
    // an edit must really change something to reach the controller.
    if (auto* Box = qobject_cast<QCheckBox*>(Editor))
        Box->setChecked(Value != 0);
    else if (auto* Combo = qobject_cast<QComboBox*>(Editor))
        Combo->setCurrentIndex(Value);
    else if (auto* Spin = qobject_cast<QSpinBox*>(Editor))
        Spin->setValue(Value);
}

// Ties a colour button to the controller value it edits. The button's object name also serves as
// the data row's label, so names must stay unique to tell failures apart.
struct TColorRow {
    const char* Button;
    std::function<TColor(TGripix&)> Read;
};

// clang-format off
const TColorRow ColorRows[] = {
    {"BitBtn1", [](TGripix& C) { return C.BtnColor(); }},
    {"BitBtn2", [](TGripix& C) { return C.BtnFrameColor(); }},
    {"BitBtn13", [](TGripix& C) { return C.HoverBtnColor(); }},
    {"BitBtn12", [](TGripix& C) { return C.HoverBtnFrameColor(); }},
    {"BitBtn3", [](TGripix& C) { return C.DisabledBtnColor(); }},
    {"BitBtn4", [](TGripix& C) { return C.DisabledBtnFrameColor(); }},
    {"BitBtn7", [](TGripix& C) { return C.GridColor(); }},
    {"BitBtn8", [](TGripix& C) { return C.GridColorContrast(); }},
    {"BitBtn9", [](TGripix& C) { return C.MovePanelCanvas()->Pen().Color(); }},
    {"BitBtn10", [](TGripix& C) { return C.MovePanelCanvas()->Brush().Color(); }},
};
// clang-format on

} // namespace

// Qt Test runs the private slots below; a slot ending in _data fills the table for the test of the
// same name, which then runs once per row.
class TestSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<TDemo> D;

    // Searches the whole form recursively and gives null for an unknown name. Callers click the
    // result directly, so a renamed button crashes the test instead of failing it.
    QPushButton* Button(const QString& Name) const { return D->Form->findChild<QPushButton*>(Name); }

private slots:
    // Runs before every test and every data row, so edits made by one row can't change the
    // starting values of the next.
    void init() { D = std::make_unique<TDemo>(); }
    // Also runs after a failed comparison. Resetting here destroys the old demo before the next
    // one is built; assignment in init alone would let the two overlap for a moment.
    void cleanup() { D.reset(); }

    void shouldShowTheRowsInDisplayOrderAndKeepTheStoredOrder()
    {
        TMainForm& F = *D->Form;
        F.Panel3Click(F.Panel3);
        // Holds the rows in stored order, hidden ones included. The names must be collected before
        // the filtering and sorting below, which rework this same list.
        QList<QWidget*> Rows = Controls(F.sets);
        QStringList Stored;
        for (const QWidget* Row : Rows)
            Stored << Row->objectName();
        QCOMPARE(Stored, (QStringList {"Panel6", "Panel7", "Panel9", "Panel10", "Panel11", "Panel12", "Panel13", "Panel15", "Panel16", "Panel17", "Panel18", "Panel19", "Panel20", "Panel21", "CheckBox2", "CheckBox3", "CheckBox4", "cbSizeMove", "Panel5", "Panel8", "Panel14", "Panel22", "Panel23", "Panel24", "Panel25", "Panel26", "CheckBox6", "CheckBox7", "Panel27", "Panel28", "Panel29", "Panel30", "Panel31", "Button5", "CheckBox8"}));

        // The stored list has 35 names and the caption list 34, so exactly one row is expected to
        // be hidden. isHidden looks at the row's own flag, whereas isVisible would also be false
        // for a row inside a hidden parent.
        Rows.removeIf([](const QWidget* Row) { return Row->isHidden(); });
        std::sort(Rows.begin(), Rows.end(), [](const QWidget* A, const QWidget* B) { return A->y() < B->y(); });
        QStringList Captions;
        int Bottom = 0;
        for (const QWidget* Row : Rows) {
            // Rows must stack without gaps or overlaps: the first starts at 0, and after a row of
            // height 20 the next must start at 20. This holds only while the box is scrolled to
            // the top, as y is relative to the scrolled parent.
            QCOMPARE(Row->y(), Bottom);
            QCOMPARE(Row->width(), F.sets->viewport()->width());
            Bottom += Row->height();
            // A check box carries its own caption; any other row must have its label as first
            // child. Reading the text property avoids depending on the label's class. The trailing
            // spaces in the expected captions count in the comparison.
            if (auto* Box = qobject_cast<const QCheckBox*>(Row))
                Captions << Box->text();
            else
                Captions << Controls(Row).first()->property("text").toString();
        }
        QCOMPARE(Captions, (QStringList {"&Enable Gripix", "Buttons Shape   ", "Buttons Count   ", "Buttons  Diameter   ", "Buttons Alpha-Channel   ", "Enabled Button Colour   ", "Enabled Button Border Colour   ", "Hover Button Colour   ", "Hover Button Border Colour   ", "Disabled Button Colour   ", "Disabled Button Border Colour   ", "Enabled Button Image   ", "Hover Button Image   ", "Disabled Button Image   ", "Show Grid", "Align Controls to Grid", "Grid Size   ", "Grid Colour   ", "Grid Colour (Contrast)   ", "Move Only", "Multi-Target Resize", "Apply Sizes Immediately", "Minimal Object Width   ", "Minimal Object Height   ", "Maximal Object Width   ", "Maximal Object Height   ", "Show Selection/Sizing Frame", "Sizing/Moving Style   ", "Ignored Buttons Action   ", "Pen Style   ", "Pen Mode   ", "Pen Color   ", "Brush Style   ", "Brush Color   "}));
        // The box scrolls through the rows.
        QCOMPARE(F.sets->height(), 188);
        QVERIFY(F.sets->verticalScrollBar()->maximum() > 0);
    }

    void shouldApplyEveryRowToTheController_data()
    {
        QTest::addColumn<QString>("Editor");
        // Applied in order, with only the final result compared. Rows with two values leave the
        // starting state first, so that the last edit is a real change.
        QTest::addColumn<QList<int>>("Values");
        QTest::addColumn<QString>("Setting");
        QTest::addColumn<int>("Expected");
        // clang-format off
        QTest::newRow("Show Grid") << "CheckBox2" << QList<int> {1} << "ShowGrid" << 1;
        QTest::newRow("Move Only") << "CheckBox3" << QList<int> {1} << "MoveOnly" << 1;
        QTest::newRow("Multi-Target Resize") << "CheckBox4" << QList<int> {0} << "MultiTargetResize" << 0;
        QTest::newRow("frame hidden") << "CheckBox6" << QList<int> {0} << "CarryFrame" << int(Hide);
        QTest::newRow("frame shown again") << "CheckBox6" << QList<int> {0, 1} << "CarryFrame" << int(Show);
        QTest::newRow("Apply Sizes Immediately") << "CheckBox7" << QList<int> {1} << "ApplySizes" << 1;
        QTest::newRow("Align Controls to Grid") << "CheckBox8" << QList<int> {0} << "AlignToGrid" << 0;
        QTest::newRow("four buttons") << "ComboBox1" << QList<int> {0} << "BtnNum" << 4;
        // Item 0 gives 4 buttons and item 1 gives 8, so the expected number is not the item's
        // index.
        QTest::newRow("eight buttons") << "ComboBox1" << QList<int> {0, 1} << "BtnNum" << 8;
        QTest::newRow("Rhombus") << "ComboBox2" << QList<int> {4} << "BtnShape" << int(tszbRhombus);
        QTest::newRow("Button Line") << "ComboBox4" << QList<int> {2} << "ResizeFrameType" << int(tzfRButtons);
        QTest::newRow("Hide ignored") << "ComboBox8" << QList<int> {2} << "ResizeIgnoreMethod" << int(tszhHide);
        QTest::newRow("pen Solid") << "ComboBox5" << QList<int> {0} << "PenStyle" << int(psSolid);
        QTest::newRow("pen Clear") << "ComboBox5" << QList<int> {5} << "PenStyle" << int(psClear);
        QTest::newRow("pen InsideFrame") << "ComboBox5" << QList<int> {6} << "PenStyle" << int(psInsideFrame);
        QTest::newRow("pen psUserStyle") << "ComboBox5" << QList<int> {7} << "PenStyle" << int(psUserStyle);
        QTest::newRow("pen Xor") << "ComboBox6" << QList<int> {14} << "PenMode" << int(pmXor);
        QTest::newRow("pen Copy again") << "ComboBox6" << QList<int> {14, 4} << "PenMode" << int(pmCopy);
        QTest::newRow("brush Cross") << "ComboBox7" << QList<int> {6} << "BrushStyle" << int(bsCross);
        QTest::newRow("diameter") << "SpinEdit1" << QList<int> {12} << "BtnSize" << 12;
        // The limits are tested one step outside: 2 ends as 3, and 51 ends as 50. Since the
        // controller is read, the test doesn't care whether the editor or the controller does the
        // limiting.
        QTest::newRow("diameter below 3") << "SpinEdit1" << QList<int> {2} << "BtnSize" << 3;
        QTest::newRow("diameter above 50") << "SpinEdit1" << QList<int> {51} << "BtnSize" << 50;
        QTest::newRow("alpha") << "SpinEdit2" << QList<int> {100} << "BtnAlphaBlend" << 100;
        QTest::newRow("grid 1") << "SpinEdit3" << QList<int> {1} << "GridSize" << 1;
        QTest::newRow("grid below 1") << "SpinEdit3" << QList<int> {0} << "GridSize" << 1;
        QTest::newRow("grid above 50") << "SpinEdit3" << QList<int> {51} << "GridSize" << 50;
        QTest::newRow("minimal height") << "SpinEdit4" << QList<int> {7} << "MinHeight" << 7;
        QTest::newRow("minimal width") << "SpinEdit5" << QList<int> {50} << "MinWidth" << 50;
        QTest::newRow("minimal width lifted") << "SpinEdit5" << QList<int> {50, 0} << "MinWidth" << 0;
        // Unlike the diameter and grid size, this value must arrive unchanged even when negative.
        QTest::newRow("negative maximal width") << "SpinEdit6" << QList<int> {-5} << "MaxWidth" << -5;
        QTest::newRow("maximal height") << "SpinEdit7" << QList<int> {100} << "MaxHeight" << 100;
        // clang-format on
    }
    void shouldApplyEveryRowToTheController()
    {
        QFETCH(QString, Editor);
        QFETCH(QList<int>, Values);
        QFETCH(QString, Setting);
        QFETCH(int, Expected);
        auto* Widget = D->Form->findChild<QWidget*>(Editor);
        for (int Value : Values)
            Edit(Widget, Value);
        // The at call throws for a setting name missing from the map, so a new data row needs a
        // matching reader.
        QCOMPARE(Readers.at(Setting)(*D->Ctrl()), Expected);
    }

    void shouldStartWithTheControllersValues()
    {
        TMainForm& F = *D->Form;
        TGripix& C = *D->Ctrl();
        // No edit comes first: this checks the form's initial fill. Comparing an index with an
        // enumerator's number also means the combo items must keep the enumeration's order.
        QCOMPARE(F.ComboBox2->currentIndex(), int(C.BtnShape()));
        // Compares with BtnCount, the item index, not with BtnNum, which holds the real 4 or 8.
        QCOMPARE(F.ComboBox1->currentIndex(), int(C.BtnCount()));
        QCOMPARE(F.SpinEdit1->value(), C.BtnSize());
        QCOMPARE(F.SpinEdit2->value(), C.BtnAlphaBlend());
        QCOMPARE(F.SpinEdit3->value(), C.GridSize());
        QCOMPARE(F.CheckBox8->isChecked(), C.AlignToGrid());
        QCOMPARE(F.CheckBox4->isChecked(), C.MultiTargetResize());
        QCOMPARE(F.ComboBox5->currentIndex(), int(C.MovePanelCanvas()->Pen().Style()));
        QCOMPARE(F.ComboBox6->currentIndex(), int(C.MovePanelCanvas()->Pen().Mode()));
        QCOMPARE(F.ComboBox7->currentIndex(), int(C.MovePanelCanvas()->Brush().Style()));
        // The brush test further down relies on this clear starting style.
        QCOMPARE(C.MovePanelCanvas()->Brush().Style(), bsClear);
        QCOMPARE(C.HoverBtnColor(), clYellow);
        QCOMPARE(C.SelectionKey(), VK_CONTROL);
    }

    void shouldPickEachColourInTheDialogPresetToItsValue_data()
    {
        // Only the index travels through the data table, as the reader function stays in
        // ColorRows.
        QTest::addColumn<int>("Row");
        for (int Row = 0; Row < int(std::size(ColorRows)); ++Row)
            QTest::newRow(ColorRows[Row].Button) << Row;
    }
    void shouldPickEachColourInTheDialogPresetToItsValue()
    {
        QFETCH(int, Row);
        const TColorRow& R = ColorRows[Row];
        TGripix& C = *D->Ctrl();
        // Must be read before the click, which replaces the value.
        const TColor Before = R.Read(C);
        TColor Preset = 0;
        D->Form->ColorDialog1->ExecuteProc = [&Preset](TColorDialog& Dialog) {
            // Taken before SetColor overwrites it; this is the colour the dialog was given on
            // opening.
            Preset = Dialog.Color();
            Dialog.SetColor(0x123456);
            return true;
        };
        Button(R.Button)->click();
        QCOMPARE(Preset, Before);
        QCOMPARE(R.Read(C), TColor(0x123456));

        // A cancel leaves the value, whatever the dialog held.
        D->Form->ColorDialog1->ExecuteProc = [](TColorDialog& Dialog) {
            // Differs from the accepted colour, so a handler that ignored the cancel would be
            // caught.
            Dialog.SetColor(0x654321);
            return false;
        };
        Button(R.Button)->click();
        QCOMPARE(R.Read(C), TColor(0x123456));
    }

    // Clicking the brush colour button makes the style solid whatever the dialog answers. The
    // cancel leaves the colour at clBtnFace, and the style combo box must follow the change.
    void shouldTurnTheClearBrushSolidEvenOnACancel()
    {
        TMainForm& F = *D->Form;
        F.ColorDialog1->ExecuteProc = [](TColorDialog&) { return false; };
        F.BitBtn10->click();
        QCOMPARE(D->Ctrl()->MovePanelCanvas()->Brush().Style(), bsSolid);
        QCOMPARE(D->Ctrl()->MovePanelCanvas()->Brush().Color(), clBtnFace);
        QCOMPARE(F.ComboBox7->currentText(), QString("Solid"));
    }

    void shouldPickEachImageInTheImageDialog_data()
    {
        QTest::addColumn<QString>("Button");
        QTest::addColumn<int>("Picture");
        // clang-format off
        QTest::newRow("enabled") << "BitBtn5" << 0;
        QTest::newRow("hover") << "BitBtn11" << 1;
        QTest::newRow("disabled") << "BitBtn6" << 2;
        // clang-format on
    }
    void shouldPickEachImageInTheImageDialog()
    {
        QFETCH(QString, Button);
        QFETCH(int, Picture);
        QTemporaryDir Dir;
        const QString File = Dir.filePath("handle.png");
        // Unequal sides let the size check notice swapped dimensions. The fill is needed because a
        // new QImage has uninitialised pixels.
        QImage Image(7, 5, QImage::Format_RGB32);
        Image.fill(Qt::red);
        QVERIFY(Image.save(File));
        TGripix& C = *D->Ctrl();
        // The order must match the Picture numbers in the data table: enabled 0, hover 1, disabled
        // 2.
        TPicture* Pictures[] = {C.BtnImage(), C.HoverBtnImage(), C.DisabledBtnImage()};

        D->Dialog->opd1->ExecuteProc = [&File](TOpenPictureDialog& Dialog) {
            Dialog.SetFileName(File);
            return true;
        };
        // Has to be queued before the click below, because it fires in the event loop that runs
        // while the image dialog is open. The first button loads the file through the hook above;
        // the second ends the dialog.
        QTimer::singleShot(0, D->Dialog.get(), [this] {
            D->Dialog->BitBtn1->click();
            D->Dialog->BitBtn3->click();
        });
        // The fetched string Button hides the member function of that name, hence the explicit
        // this.
        this->Button(Button)->click();

        QCOMPARE(Pictures[Picture]->Image().size(), QSize(7, 5));
        // Only the chosen picture may be filled: for hover, Picture is 1 and the expected results
        // are false, true, false.
        for (int Other = 0; Other < 3; ++Other)
            QCOMPARE(Pictures[Other]->HasGraphic(), Other == Picture);
    }
};

// The moc include must stay after the class, since a Q_OBJECT class defined in a .cpp file needs
// its generated code compiled here.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
