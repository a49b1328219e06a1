// The stored layout of the main window: every component with its bounds,
// alignment, tag, caption and events, in the stored child order.

#include "mainform.h"

#include <gripix/platform/controls.h>

#include <QHeaderView>
#include <QScrollBar>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <variant>

namespace gripix::demo {

using namespace platform;

namespace {

// Besides an editor row's height this is the spacing of all designed row tops: RowBounds
// multiplies Position by it for check box and button rows too, so changing it moves every settings
// row.
constexpr int EditorRowHeight = 24;
// Lower than the spacing of the tops, so a check box row as designed leaves 24 - 19 = 5 pixels
// free before the next row until the rows are aligned.
constexpr int CheckRowHeight = 19;
// Splits an editor row into its label and its editor. At the design width the editor gets 480 -
// 224 = 256 pixels.
constexpr int CaptionWidth = 224;
// The settings content at its designed width; rows follow the box's width.
constexpr int SettingsDesignWidth = 480;

// The Arrange menu in its order; a group starts after a separator.
struct TArrangeCommand {
    // Becomes the action's object name, read as Latin-1.
    const char* Name;
    // The untranslated text. QT_TRANSLATE_NOOP only marks it for extraction; CreateComponents
    // translates it with tr(), which finds it only while the context written in the table matches
    // the class's own.
    const char* Caption;
    // Travels in the action's data as an int. That data is also how WireEvents tells these
    // commands from the separators and the checkable options in the same menu.
    TArrangeKind Kind;
    // Puts a separator before the command. It is false for the first entry, so the menu does not
    // open with one.
    bool StartsGroup;
};
// clang-format off
constexpr std::array ArrangeCommands {
    TArrangeCommand {"AlignLefts1", QT_TRANSLATE_NOOP("gripix::demo::TMainForm", "Align &Left Edges"), akLefts, false},
    TArrangeCommand {"AlignRights1", QT_TRANSLATE_NOOP("gripix::demo::TMainForm", "Align &Right Edges"), akRights, false},
    TArrangeCommand {"AlignTops1", QT_TRANSLATE_NOOP("gripix::demo::TMainForm", "Align &Top Edges"), akTops, false},
    TArrangeCommand {"AlignBottoms1", QT_TRANSLATE_NOOP("gripix::demo::TMainForm", "Align &Bottom Edges"), akBottoms, false},
    TArrangeCommand {"AlignHorzCenters1", QT_TRANSLATE_NOOP("gripix::demo::TMainForm", "Align &Horizontal Centres"), akHorzCenters, false},
    TArrangeCommand {"AlignVertCenters1", QT_TRANSLATE_NOOP("gripix::demo::TMainForm", "Align &Vertical Centres"), akVertCenters, false},
    TArrangeCommand {"SameWidth1", QT_TRANSLATE_NOOP("gripix::demo::TMainForm", "Same &Width"), akSameWidth, true},
    TArrangeCommand {"SameHeight1", QT_TRANSLATE_NOOP("gripix::demo::TMainForm", "Same H&eight"), akSameHeight, false},
    TArrangeCommand {"SameSize1", QT_TRANSLATE_NOOP("gripix::demo::TMainForm", "Same &Size"), akSameSize, false},
    TArrangeCommand {"SpaceHorz1", QT_TRANSLATE_NOOP("gripix::demo::TMainForm", "Space Evenly &Across"), akSpaceHorz, true},
    TArrangeCommand {"SpaceVert1", QT_TRANSLATE_NOOP("gripix::demo::TMainForm", "Space Evenly &Down"), akSpaceVert, false},
    TArrangeCommand {"BringToFront1", QT_TRANSLATE_NOOP("gripix::demo::TMainForm", "Bring to &Front"), akBringToFront, true},
    TArrangeCommand {"SendToBack1", QT_TRANSLATE_NOOP("gripix::demo::TMainForm", "Send to Bac&k"), akSendToBack, false},
};
// clang-format on

template <typename T>
T* Make(QWidget* Parent, const char* Name, QRect Bounds, intptr_t Tag = 0)
{
    // Parent owns the new control through Qt's object tree, so no caller deletes it. T needs a
    // constructor that takes the parent widget.
    auto* Control = new T(Parent);
    Control->setObjectName(QLatin1String(Name));
    // Takes width() and height() rather than right() and bottom(), since QRect's right edge is x +
    // width - 1 and would come out one pixel short.
    SetBounds(Control, Bounds.x(), Bounds.y(), Bounds.width(), Bounds.height());
    SetTag(Control, Tag);
    return Control;
}

// Adds the outer bevel to what Make does, for the panels that are not rows of the sample table.
TPanel* MakePanel(QWidget* Parent, const char* Name, QRect Bounds, intptr_t Tag, TBevelCut BevelOuter)
{
    auto* Panel = Make<TPanel>(Parent, Name, Bounds, Tag);
    Panel->SetBevelOuter(BevelOuter);
    return Panel;
}

// Sets text, alignment and wrapping in one go. It does not fit the width, so a caller that wants
// that calls FitCaptionToWidth afterwards, once the text is in.
void SetUpLabel(QLabel* Label, const QString& Caption, Qt::Alignment Alignment, bool WordWrap)
{
    Label->setText(Caption);
    Label->setAlignment(Alignment);
    Label->setWordWrap(WordWrap);
}

// Shared by the sample check boxes and the settings rows. The state is set here, before a settings
// row connects its handler, so the stored state does not count as a change. ClickFocus keeps the
// box out of the Tab order.
void SetUpCheckBox(QCheckBox* Box, const QString& Caption, bool Checked)
{
    Box->setText(Caption);
    Box->setChecked(Checked);
    Box->setFocusPolicy(Qt::ClickFocus);
}

// Shared by the sample buttons, the button row and the "Select..." editors. Like the check boxes,
// these buttons take focus from a click but not from Tab.
void SetUpButton(QPushButton* Button, const QString& Caption)
{
    Button->setText(Caption);
    Button->setFocusPolicy(Qt::ClickFocus);
}

// The sample controls

// A font as designed: a family at a pixel height (negative, as designed).
struct TDesignFont {
    // Null means that the row names no font; MakeSample then leaves the control with the font it
    // inherits from its parents.
    const char* Family = nullptr;
    // Read only when Family is set.
    int Height = 0;
};

// The member a sample row fills tells the control's class.
// clang-format off
using TSampleField = std::variant<QLabel* TMainForm::*, QPlainTextEdit* TMainForm::*, TPanel* TMainForm::*,
                                  QTabWidget* TMainForm::*, QWidget* TMainForm::*, QLineEdit* TMainForm::*,
                                  TRadioGroup* TMainForm::*, QCheckBox* TMainForm::*, QComboBox* TMainForm::*,
                                  QTreeWidget* TMainForm::*, QPushButton* TMainForm::*>;
// clang-format on

// A sample control as stored. A control whose parent is a page control is
// one of its pages: the page control places it, and its caption names its tab.
struct TSample {
    // Picks both the control class and the member to fill. Pointers to members of different types
    // do not convert into each other, so a member matches exactly one alternative of the variant,
    // and a QWidget* member stands for a page.
    TSampleField Field;
    // Serves as the object name and as the key under which later rows find this control as their
    // parent, so it has to be unique in the table.
    const char* Name;
    // Must be "Panel1" or the Name of an earlier row; CreateComponents looks it up with at(),
    // which throws std::out_of_range for an unknown name.
    const char* Parent;
    QRect Bounds {};
    // Zero is the default. Like Bounds, it is not applied to a page, since pages do not go through
    // Make.
    intptr_t Tag = 0;
    // A label's caption (a note's second line), a memo's or edit's text, the
    // title of a group or a tab, a button's or check box's caption.
    QString Caption {};
    // A combo box's or radio group's items, a list view's column captions.
    QStringList Items {};
    // Used for plain labels only. A note is always centred and never wraps, whatever its row says
    // here or in WordWrap.
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignTop;
    // A wrapping label keeps its designed width, while one that does not wrap is fitted to its
    // caption.
    bool WordWrap = false;
    // A yellow note: two lines centred on yellow, narrowed to fit.
    bool Note = false;
    // Label36 is the one row that sets it; the others inherit their font.
    TDesignFont Font {};
    // crDefault means that no cursor is set on the control, so it shows its parent's.
    TCursor Cursor = crDefault;
    // alNone skips SetAlign, and the control stays at its designed bounds.
    TAlign Align = alNone;
    // Read for panels only. The panels in the table leave it out and so get a raised bevel.
    TBevelCut Bevel = bvRaised;
    int ColumnWidth = 0;
    // Read for check boxes only.
    bool Checked = false;
    // The page its page control shows.
    bool ActivePage = false;
    // Only a false value is acted on, as with Visible; a true one leaves the control in the state
    // Qt created it in.
    bool Enabled = true;
    bool Visible = true;
};

constexpr char NoteFirstLine[] = "My Tag is set, so...\n";

// In the stored child order; each parent comes before its children.
// clang-format off
const TSample Samples[] = {
    {.Field = &TMainForm::Label1, .Name = "Label1", .Parent = "Panel1", .Bounds = {195, 12, 187, 53},
     .Caption = "Visible TControl objects can be sized and/or moved with arrow keys (changeable)",
     .Alignment = Qt::AlignHCenter | Qt::AlignTop, .WordWrap = true, .Cursor = crHandPoint},
    {.Field = &TMainForm::Label29, .Name = "Label29", .Parent = "Panel1", .Bounds = {384, 112, 104, 26}, .Tag = 2021,
     .Caption = "I can only be selected", .Note = true, .Cursor = crHandPoint},
    {.Field = &TMainForm::Label30, .Name = "Label30", .Parent = "Panel1", .Bounds = {384, 48, 104, 26}, .Tag = 2019,
     .Caption = "I can only be resized!", .Note = true, .Cursor = crHandPoint},
    {.Field = &TMainForm::Label31, .Name = "Label31", .Parent = "Panel1", .Bounds = {384, 81, 104, 26}, .Tag = 2020,
     .Caption = "I can only be moved :)", .Note = true, .Cursor = crHandPoint},
    {.Field = &TMainForm::Label36, .Name = "Label36", .Parent = "Panel1", .Bounds = {384, 152, 107, 18}, .Tag = 2002,
     .Caption = "Try different tags        ", .Alignment = Qt::AlignHCenter | Qt::AlignBottom,
     .Font = {"MS Sans Serif", -10}, .Cursor = crHandPoint},
    {.Field = &TMainForm::Memo1, .Name = "Memo1", .Parent = "Panel1", .Bounds = {4, 14, 185, 55},
     .Caption = "Click on a control to select it.\nThen use the grab handles to resize\nOr drag, to move the control\n"},
    {.Field = &TMainForm::Panel2, .Name = "Panel2", .Parent = "Panel1", .Bounds = {195, 132, 183, 109}},
    {.Field = &TMainForm::Label2, .Name = "Label2", .Parent = "Panel2", .Bounds = {37, 18, 104, 26}, .Tag = 1,
     .Caption = "You cant change me!", .Note = true},
    {.Field = &TMainForm::Label3, .Name = "Label3", .Parent = "Panel2", .Bounds = {1, 53, 181, 55},
     .Caption = "Aligned controls can only be resized, the available to resize sides will be marked with the enabled grab handles",
     .Alignment = Qt::AlignHCenter | Qt::AlignTop, .WordWrap = true, .Align = alBottom},
    {.Field = &TMainForm::PageControl1, .Name = "PageControl1", .Parent = "Panel1", .Bounds = {4, 75, 185, 166}},
    {.Field = &TMainForm::TabSheet1, .Name = "TabSheet1", .Parent = "PageControl1", .Caption = "TabSheet1"},
    {.Field = &TMainForm::Edit1, .Name = "Edit1", .Parent = "TabSheet1", .Bounds = {3, 7, 166, 21}, .Caption = "Edit1"},
    {.Field = &TMainForm::RadioGroup1, .Name = "RadioGroup1", .Parent = "TabSheet1", .Bounds = {3, 34, 166, 79},
     .Caption = "RadioGroup1", .Items = {"Radio One", "Radio Two"}},
    {.Field = &TMainForm::TabSheet2, .Name = "TabSheet2", .Parent = "PageControl1", .Caption = "TabSheet2", .ActivePage = true},
    {.Field = &TMainForm::Label4, .Name = "Label4", .Parent = "TabSheet2", .Bounds = {0, 59, 174, 26}, .Tag = 1,
     .Caption = "You cant change me!", .Note = true},
    {.Field = &TMainForm::CheckBox1, .Name = "CheckBox1", .Parent = "TabSheet2", .Bounds = {0, 19, 75, 19}, .Caption = "CheckBox1"},
    {.Field = &TMainForm::CheckBox5, .Name = "CheckBox5", .Parent = "TabSheet2", .Bounds = {0, 36, 75, 19}, .Caption = "CheckBox2"},
    {.Field = &TMainForm::ComboBox3, .Name = "ComboBox3", .Parent = "Panel1", .Bounds = {195, 112, 181, 21},
     .Items = {"Combo boxes: not supported"}, .Enabled = false},
    {.Field = &TMainForm::Panel4, .Name = "Panel4", .Parent = "Panel1", .Bounds = {0, 296, 496, 60}, .Align = alBottom},
    {.Field = &TMainForm::Label35, .Name = "Label35", .Parent = "Panel4", .Bounds = {216, 44, 258, 13}, .Tag = 1,
     .Caption = "Just press key CTRL and click on the different controls"},
    {.Field = &TMainForm::ListView1, .Name = "ListView1", .Parent = "Panel4", .Bounds = {0, 0, 188, 60},
     .Items = {"Column one", "Column two"}, .Cursor = crHandPoint, .Align = alLeft, .ColumnWidth = 81},
    {.Field = &TMainForm::Button1, .Name = "Button1", .Parent = "Panel4", .Bounds = {216, 9, 60, 33}, .Caption = "Try"},
    {.Field = &TMainForm::Button2, .Name = "Button2", .Parent = "Panel4", .Bounds = {282, 9, 60, 33}, .Caption = "Selecting"},
    {.Field = &TMainForm::Button3, .Name = "Button3", .Parent = "Panel4", .Bounds = {348, 9, 60, 33}, .Caption = "Multiple"},
    {.Field = &TMainForm::Button4, .Name = "Button4", .Parent = "Panel4", .Bounds = {414, 9, 60, 33}, .Caption = "Controls"},
    {.Field = &TMainForm::Label37, .Name = "Label37", .Parent = "Panel1", .Bounds = {195, 83, 181, 24},
     .Caption = "Unvisible controls cannot be selected or changed", .Alignment = Qt::AlignHCenter | Qt::AlignTop,
     .WordWrap = true, .Cursor = crHandPoint, .Visible = false},
    {.Field = &TMainForm::Label38, .Name = "Label38", .Parent = "Panel1", .Bounds = {384, 12, 104, 26}, .Tag = 2012,
     .Caption = "You can only look", .Note = true, .Cursor = crHandPoint},
};
// clang-format on

// What a sample control of each class shows; a page shows its children only.
void SetUpSample(QWidget*, const TSample&) {}

// A plain label follows its row and is fitted only if it does not wrap. A note ignores the row's
// alignment and wrapping and is always fitted. In both cases the text goes in before the fitting,
// which depends on it.
void SetUpSample(QLabel* Label, const TSample& Row)
{
    if (!Row.Note) {
        SetUpLabel(Label, Row.Caption, Row.Alignment, Row.WordWrap);
        if (!Row.WordWrap)
            FitCaptionToWidth(Label);
        return;
    }
    // Wrapping is off so that the newline in the first line makes the only line break; otherwise a
    // narrow label could break the note into more lines.
    SetUpLabel(Label, QLatin1String(NoteFirstLine) + Row.Caption, Qt::AlignCenter, false);
    SetColor(Label, clYellow);
    FitCaptionToWidth(Label);
}

// The caption's newlines become the memo's lines, so Memo1 starts with three lines of text and an
// empty fourth one.
void SetUpSample(QPlainTextEdit* Memo, const TSample& Row)
{
    Memo->setPlainText(Row.Caption);
    Memo->setFocusPolicy(Qt::ClickFocus);
}

void SetUpSample(TPanel* Panel, const TSample& Row)
{
    Panel->SetBevelOuter(Row.Bevel);
}

// Its pages and tab captions come later, from the rows that name this control as their parent.
void SetUpSample(QTabWidget* PageControl, const TSample&)
{
    PageControl->setFocusPolicy(Qt::ClickFocus);
}

void SetUpSample(QLineEdit* Edit, const TSample& Row)
{
    Edit->setText(Row.Caption);
    Edit->setFocusPolicy(Qt::ClickFocus);
}

// The caption is the group's title, and the items become its choices.
void SetUpSample(TRadioGroup* Group, const TSample& Row)
{
    Group->setTitle(Row.Caption);
    Group->SetItems(Row.Items);
}

void SetUpSample(QCheckBox* Box, const TSample& Row)
{
    SetUpCheckBox(Box, Row.Caption, Row.Checked);
}

// Adding items to an empty, non-editable combo box selects the first, so ComboBox3 shows its
// single item without an index being set. The fitting comes last because the items have to be
// there.
void SetUpSample(QComboBox* Combo, const TSample& Row)
{
    Combo->addItems(Row.Items);
    Combo->setFocusPolicy(Qt::ClickFocus);
    FitCaptionToWidth(Combo);
}

void SetUpSample(QTreeWidget* ListView, const TSample& Row)
{
    // Hides the space for expand arrows before the first column, so that the tree looks like a
    // flat list.
    ListView->setRootIsDecorated(false);
    // Also sets the number of columns, so it has to come before the header alignment and the width
    // loop, which work on existing columns.
    ListView->setHeaderLabels(Row.Items);
    // As designed, the second column's caption sits on the right.
    ListView->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // Each column gets the same width: for ListView1 two columns of 81, together 162 of its
    // designed 188 pixels.
    for (int Column = 0; Column < ListView->columnCount(); ++Column)
        ListView->setColumnWidth(Column, Row.ColumnWidth);
    ListView->setFocusPolicy(Qt::ClickFocus);
}

void SetUpSample(QPushButton* Button, const TSample& Row)
{
    SetUpButton(Button, Row.Caption);
}

// Creates the control of a row under Parent and fills the row's member with it.
template <typename T>
QWidget* MakeSample(TMainForm& Form, T* TMainForm::*Field, QWidget* Parent, const TSample& Row)
{
    // T comes from the member pointer that std::visit hands over. Both branches below are compiled
    // for each class in TSampleField, so a class added there needs a default constructor as well
    // as one that takes a parent.
    T* Control = nullptr;
    // The parent's actual class decides, not the row's: anything placed under a tab widget becomes
    // a page, and its Bounds and Tag are ignored.
    if (auto* PageControl = qobject_cast<QTabWidget*>(Parent)) {
        Control = new T;
        Control->setObjectName(QLatin1String(Row.Name));
        // addTab takes over the page as a child and uses the caption as the tab's text, which is
        // why the page was created without a parent. The first page added becomes the current one,
        // so TabSheet1 shows until TabSheet2, marked ActivePage, replaces it.
        PageControl->addTab(Control, Row.Caption);
        if (Row.ActivePage)
            PageControl->setCurrentWidget(Control);
    } else {
        Control = Make<T>(Parent, Row.Name, Row.Bounds, Row.Tag);
    }
    // The font goes in before SetUpSample, so that a caption is fitted with the row's own font
    // already in place.
    if (Row.Font.Family)
        Control->setFont(DesignFont(QLatin1String(Row.Font.Family), Row.Font.Height));
    // Overload resolution picks the set-up by the static type T. A class without an overload of
    // its own falls back silently to the QWidget* one, which sets nothing.
    SetUpSample(Control, Row);
    if (Row.Cursor != crDefault)
        SetCursor(Control, Row.Cursor);
    // Aligned only after the set-up, so the fitting of a label or combo box is done before the
    // dock layout takes part.
    if (Row.Align != alNone)
        SetAlign(Control, Row.Align);
    if (!Row.Enabled)
        Control->setEnabled(false);
    // An explicit hide lasts when the parent is shown later, so Label37 stays hidden when the
    // window opens.
    if (!Row.Visible)
        Control->hide();
    // From here on the form's own code can reach the control through its member.
    Form.*Field = Control;
    return Control;
}

// The settings rows

// The member a settings row fills tells what the row is: a check box, a
// button, or an editor row (a panel with its caption label and an editor).
// clang-format off
using TRowField = std::variant<QCheckBox* TMainForm::*, QPushButton* TMainForm::*, TPanel* TMainForm::*>;
// An editor row's editor: a spin box, a combo box or a select button.
using TEditorField = std::variant<QSpinBox* TMainForm::*, QComboBox* TMainForm::*, QPushButton* TMainForm::*>;
// Called with the row's check box, button or editor on every change.
// clang-format on
using THandler = void (TMainForm::*)(QObject* Sender);

// One row of the settings box. Which fields count depends on the alternative in Field: the label,
// editor, range and item fields are read for panels only, and Checked for check boxes only.
struct TSettingsRow {
    // The row's place on screen, counted from the top.
    int Position;
    // Chooses the Build overload, and is the member that receives the row's outer control; for an
    // editor row that is the panel, not the editor.
    TRowField Field;
    // Object name of the check box, button or panel; an editor row's label and editor have names
    // of their own below.
    const char* Name;
    // A check box's or button's caption; an editor row's label.
    QString Caption;
    // Every row needs one, because it is connected without a check. In an editor row the Sender is
    // the editor, so one handler such as ColorButtonClick can serve many rows and tell them apart
    // by it.
    THandler OnChange;
    // An editor row's parts
    QLabel* TMainForm::*Label = nullptr;
    // Together with Label this is required in an editor row, since Build always creates the label
    // and stores it through that member pointer.
    const char* LabelName = nullptr;
    // Its default is a null spin box member, which is never looked at for check boxes and buttons;
    // an editor row has to name a real member.
    TEditorField Editor = {};
    const char* EditorName = nullptr;
    // A spin box's range (Min and Max both 0: no bounds) and value
    int Min = 0;
    // Must not be below Min. A range such as 0 to 255 is fine, as only a pair of two zeros means
    // unbounded.
    int Max = 0;
    // Has to lie inside the range, since a spin box clamps what it is given.
    int Value = 0;
    // A combo box's items and the chosen one
    QStringList Items {};
    // Counts from zero: 2 in the Buttons Shape row selects "Circle", and 4 in the Pen Mode row
    // selects "Copy".
    int ItemIndex = 0;
    bool Checked = false;
    // A caption for the panel itself, besides the label on it. Empty means that SetCaption is not
    // called.
    QString PanelCaption {};
    // Zero means that Add sets no tag. It goes on the row's outer control, not on the editor.
    intptr_t Tag = 0;
    // Left empty, the row keeps its inherited colour; a plain value could not tell "no colour"
    // from a real one.
    std::optional<TColor> Color {};
    bool Visible = true;
};

// The three lists must stay above SettingsRows: objects in one source file are initialised from
// top to bottom, and the table copies these lists while it is being built. Their order matters as
// well, since ItemIndex counts into them.
const QStringList PenStyles {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear", "InsideFrame", "psUserStyle"};
const QStringList PenModes {"Black", "White", "Nop", "Not", "Copy", "NotCopy", "MergePenNot", "MaskPenNot",
                            "MergeNotPen", "MaskNotPen", "Merge", "NotMerge", "Mask", "NotMask", "Xor", "NotXor"};
// The Brush Style row starts at index 1, "Clear".
const QStringList BrushStyles {"Solid", "Clear", "Horizontal", "Vertical", "FDiagonal", "BDiagonal", "Cross", "DiagCross"};

// In the stored child order.
// clang-format off
const TSettingsRow SettingsRows[] = {
    {.Position = 5, .Field = &TMainForm::Panel6, .Name = "Panel6", .Caption = "Buttons  Diameter   ",
     .OnChange = &TMainForm::SpinEdit1Change, .Label = &TMainForm::Label7, .LabelName = "Label7",
     .Editor = &TMainForm::SpinEdit1, .EditorName = "SpinEdit1", .Min = 3, .Max = 50, .Value = 5},
    {.Position = 3, .Field = &TMainForm::Panel7, .Name = "Panel7", .Caption = "Buttons Shape   ",
     .OnChange = &TMainForm::ComboBox2Change, .Label = &TMainForm::Label8, .LabelName = "Label8",
     .Editor = &TMainForm::ComboBox2, .EditorName = "ComboBox2",
     .Items = {"Square", "Triangle", "Circle", "RoundRect", "Rhombus", "MockTube"}, .ItemIndex = 2},
    {.Position = 25, .Field = &TMainForm::Panel9, .Name = "Panel9", .Caption = "Minimal Object Height   ",
     .OnChange = &TMainForm::SpinEdit4Change, .Label = &TMainForm::Label12, .LabelName = "Label12",
     .Editor = &TMainForm::SpinEdit4, .EditorName = "SpinEdit4"},
    {.Position = 24, .Field = &TMainForm::Panel10, .Name = "Panel10", .Caption = "Minimal Object Width   ",
     .OnChange = &TMainForm::SpinEdit5Change, .Label = &TMainForm::Label13, .LabelName = "Label13",
     .Editor = &TMainForm::SpinEdit5, .EditorName = "SpinEdit5"},
    {.Position = 20, .Field = &TMainForm::Panel11, .Name = "Panel11", .Caption = "Grid Colour (Contrast)   ",
     .OnChange = &TMainForm::ColorButtonClick, .Label = &TMainForm::Label14, .LabelName = "Label14",
     .Editor = &TMainForm::BitBtn8, .EditorName = "BitBtn8"},
    {.Position = 19, .Field = &TMainForm::Panel12, .Name = "Panel12", .Caption = "Grid Colour   ",
     .OnChange = &TMainForm::ColorButtonClick, .Label = &TMainForm::Label15, .LabelName = "Label15",
     .Editor = &TMainForm::BitBtn7, .EditorName = "BitBtn7"},
    {.Position = 18, .Field = &TMainForm::Panel13, .Name = "Panel13", .Caption = "Grid Size   ",
     .OnChange = &TMainForm::SpinEdit3Change, .Label = &TMainForm::Label16, .LabelName = "Label16",
     .Editor = &TMainForm::SpinEdit3, .EditorName = "SpinEdit3", .Min = 1, .Max = 50, .Value = 8},
    {.Position = 15, .Field = &TMainForm::Panel15, .Name = "Panel15", .Caption = "Disabled Button Image   ",
     .OnChange = &TMainForm::ImageButtonClick, .Label = &TMainForm::Label18, .LabelName = "Label18",
     .Editor = &TMainForm::BitBtn6, .EditorName = "BitBtn6"},
    {.Position = 13, .Field = &TMainForm::Panel16, .Name = "Panel16", .Caption = "Enabled Button Image   ",
     .OnChange = &TMainForm::ImageButtonClick, .Label = &TMainForm::Label19, .LabelName = "Label19",
     .Editor = &TMainForm::BitBtn5, .EditorName = "BitBtn5"},
    {.Position = 12, .Field = &TMainForm::Panel17, .Name = "Panel17", .Caption = "Disabled Button Border Colour   ",
     .OnChange = &TMainForm::ColorButtonClick, .Label = &TMainForm::Label20, .LabelName = "Label20",
     .Editor = &TMainForm::BitBtn4, .EditorName = "BitBtn4"},
    {.Position = 11, .Field = &TMainForm::Panel18, .Name = "Panel18", .Caption = "Disabled Button Colour   ",
     .OnChange = &TMainForm::ColorButtonClick, .Label = &TMainForm::Label21, .LabelName = "Label21",
     .Editor = &TMainForm::BitBtn3, .EditorName = "BitBtn3"},
    {.Position = 8, .Field = &TMainForm::Panel19, .Name = "Panel19", .Caption = "Enabled Button Border Colour   ",
     .OnChange = &TMainForm::ColorButtonClick, .Label = &TMainForm::Label22, .LabelName = "Label22",
     .Editor = &TMainForm::BitBtn2, .EditorName = "BitBtn2"},
    {.Position = 7, .Field = &TMainForm::Panel20, .Name = "Panel20", .Caption = "Enabled Button Colour   ",
     .OnChange = &TMainForm::ColorButtonClick, .Label = &TMainForm::Label23, .LabelName = "Label23",
     .Editor = &TMainForm::BitBtn1, .EditorName = "BitBtn1"},
    {.Position = 6, .Field = &TMainForm::Panel21, .Name = "Panel21", .Caption = "Buttons Alpha-Channel   ",
     .OnChange = &TMainForm::SpinEdit2Change, .Label = &TMainForm::Label24, .LabelName = "Label24",
     .Editor = &TMainForm::SpinEdit2, .EditorName = "SpinEdit2", .Min = 0, .Max = 255, .Value = 255},
    {.Position = 16, .Field = &TMainForm::CheckBox2, .Name = "CheckBox2", .Caption = "Show Grid",
     .OnChange = &TMainForm::CheckBox2Click},
    {.Position = 21, .Field = &TMainForm::CheckBox3, .Name = "CheckBox3", .Caption = "Move Only",
     .OnChange = &TMainForm::CheckBox3Click},
    {.Position = 22, .Field = &TMainForm::CheckBox4, .Name = "CheckBox4", .Caption = "Multi-Target Resize",
     .OnChange = &TMainForm::CheckBox4Click, .Checked = true},
    {.Position = 2, .Field = &TMainForm::cbSizeMove, .Name = "cbSizeMove", .Caption = "&Enable Gripix",
     .OnChange = &TMainForm::cbSizeMoveClick, .Checked = true, .Tag = 1, .Color = clYellow},
    {.Position = 4, .Field = &TMainForm::Panel5, .Name = "Panel5", .Caption = "Buttons Count   ",
     .OnChange = &TMainForm::ComboBox1Change, .Label = &TMainForm::Label5, .LabelName = "Label5",
     .Editor = &TMainForm::ComboBox1, .EditorName = "ComboBox1", .Items = {"4", "8"}, .ItemIndex = 1},
    {.Position = 29, .Field = &TMainForm::Panel8, .Name = "Panel8", .Caption = "Sizing/Moving Style   ",
     .OnChange = &TMainForm::ComboBox4Change, .Label = &TMainForm::lap8, .LabelName = "lap8",
     .Editor = &TMainForm::ComboBox4, .EditorName = "ComboBox4",
     .Items = {"None", "Buttons", "Button Line", "Single Button"}, .ItemIndex = 0, .PanelCaption = "P8"},
    {.Position = 31, .Field = &TMainForm::Panel14, .Name = "Panel14", .Caption = "Pen Style   ",
     .OnChange = &TMainForm::ComboBox5Change, .Label = &TMainForm::Label6, .LabelName = "Label6",
     .Editor = &TMainForm::ComboBox5, .EditorName = "ComboBox5", .Items = PenStyles, .ItemIndex = 2},
    {.Position = 32, .Field = &TMainForm::Panel22, .Name = "Panel22", .Caption = "Pen Mode   ",
     .OnChange = &TMainForm::ComboBox6Change, .Label = &TMainForm::Label9, .LabelName = "Label9",
     .Editor = &TMainForm::ComboBox6, .EditorName = "ComboBox6", .Items = PenModes, .ItemIndex = 4},
    {.Position = 33, .Field = &TMainForm::Panel23, .Name = "Panel23", .Caption = "Pen Color   ",
     .OnChange = &TMainForm::ColorButtonClick, .Label = &TMainForm::Label10, .LabelName = "Label10",
     .Editor = &TMainForm::BitBtn9, .EditorName = "BitBtn9"},
    {.Position = 34, .Field = &TMainForm::Panel24, .Name = "Panel24", .Caption = "Brush Style   ",
     .OnChange = &TMainForm::ComboBox7Change, .Label = &TMainForm::Label11, .LabelName = "Label11",
     .Editor = &TMainForm::ComboBox7, .EditorName = "ComboBox7", .Items = BrushStyles, .ItemIndex = 1},
    {.Position = 35, .Field = &TMainForm::Panel25, .Name = "Panel25", .Caption = "Brush Color   ",
     .OnChange = &TMainForm::ColorButtonClick, .Label = &TMainForm::Label17, .LabelName = "Label17",
     .Editor = &TMainForm::BitBtn10, .EditorName = "BitBtn10"},
    {.Position = 30, .Field = &TMainForm::Panel26, .Name = "Panel26", .Caption = "Ignored Buttons Action   ",
     .OnChange = &TMainForm::ComboBox8Change, .Label = &TMainForm::Label25, .LabelName = "Label25",
     .Editor = &TMainForm::ComboBox8, .EditorName = "ComboBox8", .Items = {"Ignore", "Move", "Hide"}, .ItemIndex = 0},
    {.Position = 28, .Field = &TMainForm::CheckBox6, .Name = "CheckBox6", .Caption = "Show Selection/Sizing Frame",
     .OnChange = &TMainForm::CheckBox6Click, .Checked = true},
    {.Position = 23, .Field = &TMainForm::CheckBox7, .Name = "CheckBox7", .Caption = "Apply Sizes Immediately",
     .OnChange = &TMainForm::CheckBox7Click},
    {.Position = 26, .Field = &TMainForm::Panel27, .Name = "Panel27", .Caption = "Maximal Object Width   ",
     .OnChange = &TMainForm::SpinEdit6Change, .Label = &TMainForm::Label27, .LabelName = "Label27",
     .Editor = &TMainForm::SpinEdit6, .EditorName = "SpinEdit6"},
    {.Position = 27, .Field = &TMainForm::Panel28, .Name = "Panel28", .Caption = "Maximal Object Height   ",
     .OnChange = &TMainForm::SpinEdit7Change, .Label = &TMainForm::Label28, .LabelName = "Label28",
     .Editor = &TMainForm::SpinEdit7, .EditorName = "SpinEdit7"},
    {.Position = 14, .Field = &TMainForm::Panel29, .Name = "Panel29", .Caption = "Hover Button Image   ",
     .OnChange = &TMainForm::ImageButtonClick, .Label = &TMainForm::Label32, .LabelName = "Label32",
     .Editor = &TMainForm::BitBtn11, .EditorName = "BitBtn11"},
    {.Position = 10, .Field = &TMainForm::Panel30, .Name = "Panel30", .Caption = "Hover Button Border Colour   ",
     .OnChange = &TMainForm::ColorButtonClick, .Label = &TMainForm::Label33, .LabelName = "Label33",
     .Editor = &TMainForm::BitBtn12, .EditorName = "BitBtn12"},
    {.Position = 9, .Field = &TMainForm::Panel31, .Name = "Panel31", .Caption = "Hover Button Colour   ",
     .OnChange = &TMainForm::ColorButtonClick, .Label = &TMainForm::Label34, .LabelName = "Label34",
     .Editor = &TMainForm::BitBtn13, .EditorName = "BitBtn13"},
    {.Position = 1, .Field = &TMainForm::Button5, .Name = "Button5", .Caption = "Create&Sel TCustomF",
     .OnChange = &TMainForm::Button5Click, .Visible = false},
    {.Position = 17, .Field = &TMainForm::CheckBox8, .Name = "CheckBox8", .Caption = "Align Controls to Grid",
     .OnChange = &TMainForm::CheckBox8Click, .Checked = true},
};
// clang-format on

// Builds the settings rows into the content of the settings box. They are
// created in the stored child order; their designed tops follow the display
// order, which the dock layout keeps once they are aligned, in display
// order, at the end.
class TRowBuilder {
public:
    // Keeps only a reference and a pointer, so the form and Content have to outlive the builder.
    // Content needs its design width by now only for appearance, as the rows take theirs from
    // SettingsDesignWidth.
    TRowBuilder(TMainForm& Form, QWidget* Content)
        : Form(Form)
        , Content(Content) {}

    // std::visit calls the Build overload for the kind of row, which creates and connects it; the
    // extras common to all kinds are applied to the returned outer control.
    void Add(const TSettingsRow& Row)
    {
        QWidget* Control = std::visit([&](auto Field) { return Build(Field, Row); }, Row.Field);
        if (Row.Tag != 0)
            SetTag(Control, Row.Tag);
        if (Row.Color)
            SetColor(Control, *Row.Color);
        if (!Row.Visible)
            Control->hide();
        // Position is the key, so two rows with the same Position would leave only the later one
        // in the map, and the earlier would be neither aligned nor counted in the height. The
        // table uses each of 1 to 35 once.
        Rows[Row.Position] = Control;
    }

    // Adds up the rows that are not explicitly hidden. isHidden() is used because isVisible() is
    // false for every row while Content itself is not shown. At their designed heights 27 editor
    // rows and 7 check boxes give 27 * 24 + 7 * 19 = 781; the hidden Button5 adds nothing.
    int ContentHeight() const
    {
        int Height = 0;
        for (const auto& [Position, Row] : Rows)
            if (!Row->isHidden())
                Height += Row->height();
        return Height;
    }
    // The map runs through its keys in ascending order, so the rows are aligned from Position 1
    // down, whatever order they were added in. Call it once all rows are in.
    void AlignRows()
    {
        for (const auto& [Position, Row] : Rows)
            SetAlign(Row, alTop);
    }

private:
    // The assignment at the end both fills the form's member and yields the control for Add, as in
    // the other two overloads for a whole row.
    QWidget* Build(QCheckBox* TMainForm::*Field, const TSettingsRow& Row)
    {
        auto* Box = Make<QCheckBox>(Content, Row.Name, RowBounds(Row.Position, CheckRowHeight));
        SetUpCheckBox(Box, Row.Caption, Row.Checked);
        // A check box's OnClick fires whenever its state changes, from code as well.
        Notify(Box, &QCheckBox::toggled, Row.OnChange);
        return Form.*Field = Box;
    }
    // A click is an event rather than a value, so nothing has to be set before connecting; the
    // row's Checked, Items and range are not read.
    QWidget* Build(QPushButton* TMainForm::*Field, const TSettingsRow& Row)
    {
        auto* Button = Make<QPushButton>(Content, Row.Name, RowBounds(Row.Position, 25));
        SetUpButton(Button, Row.Caption);
        Notify(Button, &QPushButton::clicked, Row.OnChange);
        return Form.*Field = Button;
    }
    // A panel with its caption label; the editor goes to its right.
    QWidget* Build(TPanel* TMainForm::*Field, const TSettingsRow& Row)
    {
        // The tag is 0 here because Add applies the row's own tag to the returned panel.
        TPanel* Panel = MakePanel(Content, Row.Name, RowBounds(Row.Position, EditorRowHeight), 0, bvNone);
        // Created before the editor and aligned to the left, so that an editor aligned to the
        // client area gets what remains of the panel.
        auto* Label = Make<QLabel>(Panel, Row.LabelName, QRect(0, 0, CaptionWidth, EditorRowHeight));
        SetUpLabel(Label, Row.Caption, Qt::AlignRight | Qt::AlignVCenter, false);
        SetAlign(Label, alLeft);
        // The label has a form member of its own, separate from the one for the panel.
        Form.*Row.Label = Label;
        if (!Row.PanelCaption.isEmpty())
            Panel->SetCaption(Row.PanelCaption);
        // A second visit, now on the editor's type, picks one of the three-argument overloads;
        // each fills its own member and connects the row's handler to the editor.
        std::visit([&](auto Editor) { Build(Editor, Panel, Row); }, Row.Editor);
        return Form.*Field = Panel;
    }
    // The items go in first and then the index, as an index without items selects nothing. Both
    // come before Notify, so the stored choice does not reach the handler; later the handler runs
    // only when the index really changes, not when the same item is picked again.
    void Build(QComboBox* TMainForm::*Field, TPanel* Panel, const TSettingsRow& Row)
    {
        auto* Combo = Make<QComboBox>(Panel, Row.EditorName, EditorBounds(Panel));
        Combo->addItems(Row.Items);
        Combo->setCurrentIndex(Row.ItemIndex);
        SetAlign(Combo, alClient);
        Notify(Combo, &QComboBox::currentIndexChanged, Row.OnChange);
        Form.*Field = Combo;
    }
    void Build(QSpinBox* TMainForm::*Field, TPanel* Panel, const TSettingsRow& Row)
    {
        // The height of 22 with a top of 1 leaves one pixel free above and below in the 24 pixel
        // row.
        auto* Spin = Make<QSpinBox>(Panel, Row.EditorName, QRect(CaptionWidth, 1, SettingsDesignWidth - CaptionWidth, 22));
        // A row that gives no range lands here and accepts every int. Without this the spin box
        // would keep Qt's default range of 0 to 99.
        if (Row.Min == 0 && Row.Max == 0)
            Spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        else
            Spin->setRange(Row.Min, Row.Max);
        // Must follow setRange, which it is clamped to: the alpha row's 255 would become 99 under
        // the default range.
        Spin->setValue(Row.Value);
        // Anchored, unlike the combo box and button, which are aligned to the client area. There
        // is no bottom anchor, so the height is not tied to the panel.
        SetAnchors(Spin, TAnchors {akLeft, akTop, akRight});
        Notify(Spin, &QSpinBox::valueChanged, Row.OnChange);
        Form.*Field = Spin;
    }
    // The chosen colour or image is not part of the row; the button only starts the handler, which
    // gets the button as Sender.
    void Build(QPushButton* TMainForm::*Field, TPanel* Panel, const TSettingsRow& Row)
    {
        auto* Button = Make<QPushButton>(Panel, Row.EditorName, EditorBounds(Panel));
        SetUpButton(Button, QStringLiteral("Select..."));
        SetAlign(Button, alClient);
        Notify(Button, &QPushButton::clicked, Row.OnChange);
        Form.*Field = Button;
    }

    // Connected once the control holds its stored value, so that building it calls nothing.
    template <typename T, typename TSignal>
    void Notify(T* Control, TSignal Signal, THandler Handler)
    {
        // The lambda outlives the builder, which is a local variable in CreateSettingsRows, so it
        // captures a pointer to the form instead of this. The form is also the connection's
        // context, so the connection ends when the form or the control is destroyed. The signal's
        // own argument is dropped, and a handler has to read the new value from its Sender.
        TMainForm* Receiver = &Form;
        QObject::connect(Control, Signal, Receiver, [Receiver, Control, Handler] { (Receiver->*Handler)(Control); });
    }

    // The designed place of a row: Position 16 with a check box's height gives a top of 16 * 24 =
    // 384 and a size of 480 by 19. Position starts at 1, so the first 24 pixels stay free until
    // the rows are aligned.
    static QRect RowBounds(int Position, int Height) { return QRect(0, Position * EditorRowHeight, SettingsDesignWidth, Height); }
    // The part of the panel to the right of the label, measured from the panel's current size: 480
    // - 224 = 256 wide and 24 high for a row as designed.
    static QRect EditorBounds(const QWidget* Row) { return QRect(CaptionWidth, 0, Row->width() - CaptionWidth, Row->height()); }

    TMainForm& Form;
    QWidget* Content;
    // Position to outer control, in display order. It only refers to the controls; Content owns
    // them.
    std::map<int, QWidget*> Rows;
};

} // namespace

// Builds the whole window: menus and dialogs first, then the docked top-level controls, then the
// samples inside Panel1, and the events last. Parents have to exist before their children, and
// WireEvents relies on all the members it connects being filled.
void TMainForm::CreateComponents()
{
    setWindowTitle(QStringLiteral("Demo Gripix"));
    // Set on the form before any child exists; child widgets inherit it unless they are given a
    // font of their own.
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), -11));
    SetPosition(poDesktopCenter);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    EnableGripix1 = File1->addAction(QStringLiteral("&Enable Gripix"));
    EnableGripix1->setObjectName(QStringLiteral("EnableGripix1"));
    // Has to be checkable before setChecked, which has no effect on an action that is not.
    EnableGripix1->setCheckable(true);
    EnableGripix1->setChecked(true);
    EnableGripix1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveLayout1 = File1->addAction(tr("Save Layout..."));
    SaveLayout1->setObjectName(QStringLiteral("SaveLayout1"));
    LoadLayout1 = File1->addAction(tr("Load Layout..."));
    LoadLayout1->setObjectName(QStringLiteral("LoadLayout1"));
    N1 = File1->addSeparator();
    Exit1 = File1->addAction(QStringLiteral("E&xit"));
    Exit1->setObjectName(QStringLiteral("Exit1"));
    // Undo and redo of what the controller did; the actions name it ("Undo Move").
    UndoStack = new QUndoStack(this);
    EditMenu1 = MainMenu1->addMenu(tr("&Edit"));
    EditMenu1->setObjectName(QStringLiteral("EditMenu1"));
    // The stack keeps the action's text and enabled state up to date by itself. EditMenu1 is only
    // its owner here, so the action shows up in the menu through the addAction call below.
    Undo1 = UndoStack->createUndoAction(EditMenu1);
    Undo1->setObjectName(QStringLiteral("Undo1"));
    Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo1 = UndoStack->createRedoAction(EditMenu1);
    Redo1->setObjectName(QStringLiteral("Redo1"));
    Redo1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EditMenu1->addAction(Undo1);
    EditMenu1->addAction(Redo1);
    Arrange1 = MainMenu1->addMenu(tr("&Arrange"));
    Arrange1->setObjectName(QStringLiteral("Arrange1"));
    // The table's order is the menu's order. The actions have no members of their own and are
    // found again by object name or by their data.
    for (const TArrangeCommand& Command : ArrangeCommands) {
        if (Command.StartsGroup)
            Arrange1->addSeparator();
        QAction* Action = Arrange1->addAction(tr(Command.Caption));
        Action->setObjectName(QLatin1String(Command.Name));
        // Only the table's commands get data. The options added below must stay without it, or
        // WireEvents would connect them to ArrangeClick as well.
        Action->setData(int(Command.Kind));
    }
    Arrange1->addSeparator();
    // This and the options after it start unchecked, and nothing is sent to the controller for
    // that state; only a later toggle is passed on.
    MarqueeSelect1 = Arrange1->addAction(tr("&Marquee Selection"));
    MarqueeSelect1->setObjectName(QStringLiteral("MarqueeSelect1"));
    MarqueeSelect1->setCheckable(true);
    SnapGuides1 = Arrange1->addAction(tr("S&nap Guides"));
    SnapGuides1->setObjectName(QStringLiteral("SnapGuides1"));
    SnapGuides1->setCheckable(true);
    EqualSpacing1 = Arrange1->addAction(tr("&Equal Spacing"));
    EqualSpacing1->setObjectName(QStringLiteral("EqualSpacing1"));
    EqualSpacing1->setCheckable(true);
    KeepInside1 = Arrange1->addAction(tr("Keep &Inside"));
    KeepInside1->setObjectName(QStringLiteral("KeepInside1"));
    KeepInside1->setCheckable(true);
    DragOnFirstPress1 = Arrange1->addAction(tr("Drag on &First Press"));
    DragOnFirstPress1->setObjectName(QStringLiteral("DragOnFirstPress1"));
    DragOnFirstPress1->setCheckable(true);
    KeepAspect1 = Arrange1->addAction(tr("Keep Aspect with Shift"));
    KeepAspect1->setObjectName(QStringLiteral("KeepAspect1"));
    KeepAspect1->setCheckable(true);
    Distances1 = Arrange1->addAction(tr("Show &Distances"));
    Distances1->setObjectName(QStringLiteral("Distances1"));
    Distances1->setCheckable(true);
    DropIntoContainers1 = Arrange1->addAction(tr("Drop into &Containers"));
    DropIntoContainers1->setObjectName(QStringLiteral("DropIntoContainers1"));
    DropIntoContainers1->setCheckable(true);
    // The menu bar is complete by now, and its height is added to the designed client height of
    // 391 in the resize below.
    SetMenu(MainMenu1);
    // The designed client area lies below the menu bar.
    resize(496, 391 + MainMenu1->height());

    // Its OnPopup handler is assigned in WireEvents.
    sizePops = new TPopupMenu(this);
    sizePops->setObjectName(QStringLiteral("sizePops"));
    MenuItem1 = sizePops->addAction(QStringLiteral("&Try Me"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));

    ColorDialog1 = new TColorDialog(this);
    ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
    ColorDialog1->SetColor(clBlack);
    ColorDialog1->SetCustomColors({
        "ColorA=000000",
        "ColorB=000080",
        "ColorC=008000",
        "ColorD=008080",
        "ColorE=800000",
        "ColorF=800080",
        "ColorG=808000",
        "ColorH=808080",
        "ColorI=C0C0C0",
        "ColorJ=0000FF",
        "ColorK=00FF00",
        "ColorL=00FFFF",
        "ColorM=FF0000",
        "ColorN=FF00FF",
        "ColorO=FFFF00",
        "ColorP=FFFFFF",
        "ColorQ=C0DCC0",
        "ColorR=F0CAA6",
        "ColorS=F0FBFF",
        "ColorT=A4A0A0",
    });

    // Top level, in the stored child order
    StatusBar1 = Make<TStatusBar>(this, "StatusBar1", QRect(0, 368, 496, 23));
    // Its designed place ends at 368 + 23 = 391, the bottom of the designed client area.
    SetAlign(StatusBar1, alBottom);

    sets = Make<QScrollArea>(this, "sets", QRect(0, 0, 496, 188), 1);
    sets->setFrameShape(QFrame::NoFrame);
    // The scroll area now resizes its content to the viewport, but not below the content's minimum
    // size. The minimum height set in CreateSettingsRows is therefore what makes the rows scroll
    // instead of being squeezed.
    sets->setWidgetResizable(true);
    sets->verticalScrollBar()->setSingleStep(18);
    sets->horizontalScrollBar()->setSingleStep(32);
    // Hidden explicitly, so it stays closed when the window is first shown.
    sets->hide();
    // Aligned before Panel3, which shares the top edge and is designed directly below it, at 188.
    SetAlign(sets, alTop);
    // Needs sets to exist, since it ends by handing the finished content to it.
    CreateSettingsRows();

    // Lies between the settings box and the sample area: 188 + 12 = 200, the designed top of
    // Panel1.
    Panel3 = MakePanel(this, "Panel3", QRect(0, 188, 496, 12), 1, bvNone);
    Panel3->SetCaption(ShowCaption);
    SetAlign(Panel3, alTop);
    Label26 = Make<TArrowLabel>(Panel3, "Label26", QRect(290, 0, 11, 12));
    Label26->setText(QStringLiteral("s"));
    // With this symbol font the letter set above is drawn as a symbol, so text and font belong
    // together.
    Label26->setFont(DesignFont(QStringLiteral("Wingdings 3"), -11));

    // The designed height of 356 reaches past the client area, but the samples are placed against
    // it: Panel4 ends at 296 + 60 = 356, its bottom edge. As the client-aligned control it comes
    // after the status bar, the settings box and Panel3.
    Panel1 = MakePanel(this, "Panel1", QRect(0, 200, 496, 356), 0, bvNone);
    SetAlign(Panel1, alClient);

    // The sample controls
    std::map<std::string_view, QWidget*> Created {{"Panel1", Panel1}};
    // The map starts with Panel1 and grows by one control per row. Its string_view keys are views
    // of the string literals in the static table, so they stay valid.
    for (const TSample& Row : Samples) {
        QWidget* Parent = Created.at(Row.Parent);
        // Each control is entered under its name, containers or not, so any later row can name it
        // as its parent. The visit passes on the typed member pointer, from which MakeSample
        // deduces the class to create.
        Created[Row.Name] = std::visit([&](auto Field) { return MakeSample(*this, Field, Parent, Row); }, Row.Field);
    }

    // Comes last, when all the controls exist. The settings rows are not connected here;
    // TRowBuilder has already done that row by row.
    WireEvents();
}

// Builds the content completely before the scroll area gets it: the rows are added, then aligned,
// then measured.
void TMainForm::CreateSettingsRows()
{
    // Has no parent yet; setWidget below gives it to the scroll area, which then owns it and the
    // rows in it.
    auto* Content = new QWidget;
    Content->setObjectName(QStringLiteral("setsContent"));
    // The width matches that of the rows. The height can start at 0, as the minimum height is set
    // once the rows are known.
    Content->resize(SettingsDesignWidth, 0);
    TRowBuilder Rows(*this, Content);
    for (const TSettingsRow& Row : SettingsRows)
        Rows.Add(Row);
    Rows.AlignRows();
    // Measured once, with the rows hidden at this point left out.
    Content->setMinimumHeight(Rows.ContentHeight());
    sets->setWidget(Content);
}

// Qt signals carry no sender argument, so each lambda passes on the control or action that the
// form's handler expects as its Sender.
void TMainForm::WireEvents()
{
    connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(Exit1); });
    // triggered reports a choice by the user but not a setChecked from code, so the form can
    // update the check mark without running the handler again.
    connect(EnableGripix1, &QAction::triggered, this, [this] { EnableGripix1Click(EnableGripix1); });
    connect(SaveLayout1, &QAction::triggered, this, [this] { SaveLayout1Click(SaveLayout1); });
    connect(LoadLayout1, &QAction::triggered, this, [this] { LoadLayout1Click(LoadLayout1); });
    connect(MenuItem1, &QAction::triggered, this, [this] { MenuItem1Click(MenuItem1); });
    // Runs each time just before the menu opens.
    connect(Arrange1, &QMenu::aboutToShow, this, [this] { Arrange1Popup(Arrange1); });
    // Separators and checkable options have no data and are skipped, which leaves exactly the
    // commands from ArrangeCommands. They share one handler, which gets the action and can read
    // the kind from its data.
    for (QAction* Action : Arrange1->actions())
        if (Action->data().isValid())
            connect(Action, &QAction::triggered, this, [this, Action] { ArrangeClick(Action); });
    // The options use toggled, so a change made from code reaches the controller as well.
    // GripixCtrl is read when the signal comes, not while connecting, so it has to be set before
    // the first toggle rather than before this method.
    connect(MarqueeSelect1, &QAction::toggled, this, [this](bool On) { GripixCtrl->SetMarqueeSelect(On); });
    connect(SnapGuides1, &QAction::toggled, this, [this](bool On) { GripixCtrl->SetSnapToSiblings(On); });
    connect(EqualSpacing1, &QAction::toggled, this, [this](bool On) { GripixCtrl->SetSnapEqualSpacing(On); });
    connect(KeepInside1, &QAction::toggled, this, [this](bool On) { GripixCtrl->SetKeepInParent(On); });
    connect(DragOnFirstPress1, &QAction::toggled, this, [this](bool On) { GripixCtrl->SetDragOnFirstPress(On); });
    // The controller takes a key code here instead of a flag, and 0 stands for no key.
    connect(KeepAspect1, &QAction::toggled, this, [this](bool On) { GripixCtrl->SetKeepAspectKey(On ? VK_SHIFT : 0); });
    connect(Distances1, &QAction::toggled, this, [this](bool On) { GripixCtrl->SetShowDistances(On); });
    connect(DropIntoContainers1, &QAction::toggled, this, [this](bool On) { GripixCtrl->SetDropIntoContainers(On); });
    // An assigned callback and not a signal connection, so a later assignment would replace this
    // handler instead of adding to it.
    sizePops->OnPopup = [this](QObject* Sender) { sizePopsPopup(Sender); };

    connect(Panel3, &TPanel::Click, this, [this] { Panel3Click(Panel3); });
    // The panel and the arrow on it share the enter and leave handlers, since the pointer can move
    // from one to the other; the Sender tells which of them it was.
    connect(Panel3, &TPanel::MouseEnter, this, [this] { Label26MouseEnter(Panel3); });
    connect(Panel3, &TPanel::MouseLeave, this, [this] { Label26MouseLeave(Panel3); });
    connect(Panel3, &TPanel::Resized, this, [this] { Panel3Resize(Panel3); });
    // A click on the arrow does the same as one on the panel around it.
    connect(Label26, &TArrowLabel::Click, this, [this] { Panel3Click(Label26); });
    connect(Label26, &TArrowLabel::MouseEnter, this, [this] { Label26MouseEnter(Label26); });
    connect(Label26, &TArrowLabel::MouseLeave, this, [this] { Label26MouseLeave(Label26); });
}

} // namespace gripix::demo
