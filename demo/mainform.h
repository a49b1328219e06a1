#pragma once
// The main window of the demonstration: sample controls edited by one
// controller, a status bar that reports the selection, the settings panel
// with every setting of the controller, and the menus that switch it on and off.

#include "dialogs.h"
#include "report.h"
#include "widgets.h"

#include <gripix/gripix.h>
#include <gripix/platform/form.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUndoStack>

namespace gripix::demo {

using platform::TPoint;

class TMainForm;

// Module variables
inline TMainForm* MainForm = nullptr;
inline int DefaultGridSize = 8;
inline const QString ShowCaption = QStringLiteral("Show Properties");
inline const QString HideCaption = QStringLiteral("Hide");
inline TPoint PopupPoint;

// Registers the descendants of Parent with Ctrl, depth first, a container
// before its children; a control tagged 1 is skipped, its children are not.
void RegisterChildren(QWidget* Parent, TGripix* Ctrl);
void UnRegisterChildren(QWidget* Parent, TGripix* Ctrl);
// The colour chosen in the main window's colour dialog preset to AColor, or
// AColor when the user cancels.
TColor SelectColor(TColor AColor);

class TMainForm : public platform::TForm {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* Parent = nullptr);
    ~TMainForm() override;

    // Top level
    TStatusBar* StatusBar1 = nullptr;
    QScrollArea* sets = nullptr;
    TPanel* Panel3 = nullptr;
    TArrowLabel* Label26 = nullptr;
    TPanel* Panel1 = nullptr;

    // The sample controls
    QLabel* Label1 = nullptr;
    QLabel* Label29 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label31 = nullptr;
    QLabel* Label36 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    TPanel* Panel2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QLabel* Label4 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    TPanel* Panel4 = nullptr;
    QLabel* Label35 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QLabel* Label37 = nullptr;
    QLabel* Label38 = nullptr;

    // The settings rows; editor rows are a panel, a caption label and an editor
    QPushButton* Button5 = nullptr;
    QCheckBox* cbSizeMove = nullptr;
    TPanel *Panel5 = nullptr, *Panel6 = nullptr, *Panel7 = nullptr, *Panel8 = nullptr, *Panel9 = nullptr,
           *Panel10 = nullptr, *Panel11 = nullptr, *Panel12 = nullptr, *Panel13 = nullptr, *Panel14 = nullptr,
           *Panel15 = nullptr, *Panel16 = nullptr, *Panel17 = nullptr, *Panel18 = nullptr, *Panel19 = nullptr,
           *Panel20 = nullptr, *Panel21 = nullptr, *Panel22 = nullptr, *Panel23 = nullptr, *Panel24 = nullptr,
           *Panel25 = nullptr, *Panel26 = nullptr, *Panel27 = nullptr, *Panel28 = nullptr, *Panel29 = nullptr,
           *Panel30 = nullptr, *Panel31 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr,
           *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr,
           *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr,
           *Label20 = nullptr, *Label21 = nullptr, *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr,
           *Label25 = nullptr, *Label27 = nullptr, *Label28 = nullptr, *Label32 = nullptr, *Label33 = nullptr,
           *Label34 = nullptr, *lap8 = nullptr;
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox4 = nullptr, *ComboBox5 = nullptr,
              *ComboBox6 = nullptr, *ComboBox7 = nullptr, *ComboBox8 = nullptr;
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr, *SpinEdit3 = nullptr, *SpinEdit4 = nullptr,
             *SpinEdit5 = nullptr, *SpinEdit6 = nullptr, *SpinEdit7 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn5 = nullptr,
                *BitBtn6 = nullptr, *BitBtn7 = nullptr, *BitBtn8 = nullptr, *BitBtn9 = nullptr, *BitBtn10 = nullptr,
                *BitBtn11 = nullptr, *BitBtn12 = nullptr, *BitBtn13 = nullptr;
    QCheckBox *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr, *CheckBox6 = nullptr,
              *CheckBox7 = nullptr, *CheckBox8 = nullptr;

    // Non-visual components
    QMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    QAction* EnableGripix1 = nullptr;
    QAction* SaveLayout1 = nullptr;
    QAction* LoadLayout1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* EditMenu1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Redo1 = nullptr;
    QUndoStack* UndoStack = nullptr;
    // The arrange commands carry their TArrangeKind as their data.
    QMenu* Arrange1 = nullptr;
    QAction* MarqueeSelect1 = nullptr;
    QAction* SnapGuides1 = nullptr;
    QAction* EqualSpacing1 = nullptr;
    QAction* KeepInside1 = nullptr;
    QAction* Distances1 = nullptr;
    QAction* DropIntoContainers1 = nullptr;
    QAction* KeepAspect1 = nullptr;
    QAction* DragOnFirstPress1 = nullptr;
    platform::TPopupMenu* sizePops = nullptr;
    QAction* MenuItem1 = nullptr;
    TColorDialog* ColorDialog1 = nullptr;

    // Window events
    void FormCreate(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void FormClick(QObject* Sender);
    void FormResize(QObject* Sender);

    // Menus, the settings strip, the embedded form
    void Exit1Click(QObject* Sender);
    void EnableGripix1Click(QObject* Sender);
    // The registered controls' bounds to and from a file the user chooses.
    void SaveLayout1Click(QObject* Sender);
    void LoadLayout1Click(QObject* Sender);
    void cbSizeMoveClick(QObject* Sender);
    void Button5Click(QObject* Sender);
    void Panel3Click(QObject* Sender);
    void Panel3Resize(QObject* Sender);
    void Label26MouseEnter(QObject* Sender);
    void Label26MouseLeave(QObject* Sender);
    void sizePopsPopup(QObject* Sender);
    void MenuItem1Click(QObject* Sender);
    void Arrange1Popup(QObject* Sender);
    void ArrangeClick(QObject* Sender);

    // Controller events
    void GripixCtrlTargetChange(QObject* Sender);
    void GripixCtrlDuringSizeMove(QObject* Sender, int dx, int dy, TSCState State);
    void GripixCtrlEndSizeMove(QObject* Sender, TSCState State);
    void GripixCtrlMouseDown(QObject* Sender, QWidget* Target, TPoint TargetPt, bool& handled);
    void GripixCtrlSetCursor(QObject* Sender, QWidget* Target, TPoint TargetPt, bool& handled);
    void GripixCtrlKeyDown(QObject* Sender, uint16_t& Key, TShiftState Shift);

    // Settings rows; the colour and the image rows share one handler each
    void CheckBox2Click(QObject* Sender);
    void CheckBox3Click(QObject* Sender);
    void CheckBox4Click(QObject* Sender);
    void CheckBox6Click(QObject* Sender);
    void CheckBox7Click(QObject* Sender);
    void CheckBox8Click(QObject* Sender);
    void ComboBox1Change(QObject* Sender);
    void ComboBox2Change(QObject* Sender);
    void ComboBox4Change(QObject* Sender);
    void ComboBox5Change(QObject* Sender);
    void ComboBox6Change(QObject* Sender);
    void ComboBox7Change(QObject* Sender);
    void ComboBox8Change(QObject* Sender);
    void SpinEdit1Change(QObject* Sender);
    void SpinEdit2Change(QObject* Sender);
    void SpinEdit3Change(QObject* Sender);
    void SpinEdit4Change(QObject* Sender);
    void SpinEdit5Change(QObject* Sender);
    void SpinEdit6Change(QObject* Sender);
    void SpinEdit7Change(QObject* Sender);
    void ColorButtonClick(QObject* Sender);
    void ImageButtonClick(QObject* Sender);

protected:
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    // The stored layout of the window, built once.
    void CreateComponents();
    void CreateSettingsRows();
    void WireEvents();

    void ShowTargetBounds();
    void SetStatus(const QString& Text);
    void PlaceArrow();
    // The inactive tab of a page control under TargetPt, -1 for anything else.
    static int InactiveTabAt(QWidget* Target, TPoint TargetPt);

    TGripix* GripixCtrl = nullptr;
    TStateReport Report;
    // The layout file last saved or loaded, where the file dialog starts.
    QString LayoutFileName;
};

} // namespace gripix::demo
