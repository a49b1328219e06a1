// The stored layout of the main window: every component with its bounds,
// alignment, tag, caption and events, in the stored child order.

#include "main.h"

#include <gripix/platform/controls.h>

#include <QHeaderView>
#include <QScrollBar>
#include <array>
#include <map>

namespace gripix::demo {

using namespace platform;

namespace {

// This is also the vertical pitch of the designed rows: RowBounds multiplies a row's position by
// it, so a change moves every row's designed top as well as the height of the editor rows.
constexpr int EditorRowHeight = 24;
constexpr int CheckRowHeight = 19;
// The caption takes the left 224 pixels of a row, which leaves 480 - 224 = 256 pixels for the
// editor beside it.
constexpr int CaptionWidth = 224;
// The settings content at its designed width; rows follow the box's width.
constexpr int SettingsDesignWidth = 480;

// The Arrange menu in its order; a group starts after a separator.
struct TArrangeCommand {
    // Becomes the action's object name, while Caption is what the menu shows, with & marking the
    // access key.
    const char* Name;
    const char* Caption;
    // Travels to the handler as an int in the action's data.
    TArrangeKind Kind;
    // Asks for a separator in front of this entry. The first entry leaves it false, so the menu
    // does not open with a line.
    bool StartsGroup;
};
// The array size is deduced from the entries, so a command can be added or moved without touching
// a count. Separators fall before SameWidth1 and SpaceHorz1, which splits the commands into groups
// of six, three and two.
constexpr std::array ArrangeCommands {
    TArrangeCommand {"AlignLefts1", "Align &Left Edges", akLefts, false},
    TArrangeCommand {"AlignRights1", "Align &Right Edges", akRights, false},
    TArrangeCommand {"AlignTops1", "Align &Top Edges", akTops, false},
    TArrangeCommand {"AlignBottoms1", "Align &Bottom Edges", akBottoms, false},
    TArrangeCommand {"AlignHorzCenters1", "Align &Horizontal Centres", akHorzCenters, false},
    TArrangeCommand {"AlignVertCenters1", "Align &Vertical Centres", akVertCenters, false},
    TArrangeCommand {"SameWidth1", "Same &Width", akSameWidth, true},
    TArrangeCommand {"SameHeight1", "Same H&eight", akSameHeight, false},
    TArrangeCommand {"SameSize1", "Same &Size", akSameSize, false},
    TArrangeCommand {"SpaceHorz1", "Space Evenly &Across", akSpaceHorz, true},
    TArrangeCommand {"SpaceVert1", "Space Evenly &Down", akSpaceVert, false},
};

// Common path for the controls built with stored bounds. T needs a constructor that takes just a
// parent widget; Bounds are relative to that parent, and Name is read as Latin-1.
template <typename T>
T* Make(QWidget* Parent, const char* Name, QRect Bounds, intptr_t Tag = 0)
{
    // The parent owns the control and deletes it, so the returned pointer must not be deleted
    // separately while the parent lives.
    auto* Control = new T(Parent);
    Control->setObjectName(QLatin1String(Name));
    SetBounds(Control, Bounds.x(), Bounds.y(), Bounds.width(), Bounds.height());
    SetTag(Control, Tag);
    return Control;
}

// The default alignment is passed on explicitly because a plain QLabel centres its text
// vertically, whereas these captions start at the top.
QLabel* MakeLabel(QWidget* Parent, const char* Name, QRect Bounds, intptr_t Tag, const QString& Caption,
                  Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignTop, bool WordWrap = false)
{
    auto* Label = Make<QLabel>(Parent, Name, Bounds, Tag);
    Label->setText(Caption);
    Label->setAlignment(Alignment);
    Label->setWordWrap(WordWrap);
    return Label;
}

// A yellow note: two lines centred on yellow, sized as designed.
QLabel* MakeNote(QWidget* Parent, const char* Name, QRect Bounds, intptr_t Tag, const char* SecondLine)
{
    // The line break inside the first literal makes the two lines, so SecondLine should hold just
    // the text that follows it.
    QLabel* Note = MakeLabel(Parent, Name, Bounds, Tag, QStringLiteral("My Tag is set, so...\n") + QLatin1String(SecondLine), Qt::AlignCenter);
    SetColor(Note, clYellow);
    // Runs after the caption has been set, since the fit depends on the text.
    FitCaptionToWidth(Note);
    return Note;
}

// The initial state is set before WireEvents connects anything, so building a checked box does not
// run its handler.
QCheckBox* MakeCheckBox(QWidget* Parent, const char* Name, QRect Bounds, const QString& Caption, bool Checked)
{
    auto* Box = Make<QCheckBox>(Parent, Name, Bounds);
    Box->setText(Caption);
    Box->setChecked(Checked);
    // The box takes focus from a mouse click but is skipped by the Tab key.
    Box->setFocusPolicy(Qt::ClickFocus);
    return Box;
}

QPushButton* MakeButton(QWidget* Parent, const char* Name, QRect Bounds, const QString& Caption)
{
    auto* Button = Make<QPushButton>(Parent, Name, Bounds);
    Button->setText(Caption);
    Button->setFocusPolicy(Qt::ClickFocus);
    return Button;
}

// The caption is left alone here; callers that want one set it on the returned panel.
TPanel* MakePanel(QWidget* Parent, const char* Name, QRect Bounds, intptr_t Tag, TBevelCut BevelOuter)
{
    auto* Panel = Make<TPanel>(Parent, Name, Bounds, Tag);
    Panel->SetBevelOuter(BevelOuter);
    return Panel;
}

// The rows of the settings panel. They are created in the stored child
// order; their designed tops follow the display order, which the dock
// layout keeps once they are aligned, in display order, at the end.
class TRowBuilder {
public:
    // The builder keeps a plain pointer to the content widget. The rows become children of that
    // widget, so they outlive the builder.
    explicit TRowBuilder(QWidget* Content) : Content(Content) {}

    // A check row is 19 pixels high on a 24 pixel pitch. Position 16, for example, gets top 16 *
    // 24 = 384 and ends at 403, five pixels short of the next designed top at 408.
    QCheckBox* CheckRow(int Position, const char* Name, const QString& Caption, bool Checked)
    {
        return Placed(Position, MakeCheckBox(Content, Name, RowBounds(Position, CheckRowHeight), Caption, Checked));
    }
    QPushButton* ButtonRow(int Position, const char* Name, const QString& Caption)
    {
        // The button is one pixel higher than the pitch: at position 1 it covers 24 to 49 while
        // row 2 is designed at 48. Docking by AlignRows settles the final tops.
        return Placed(Position, MakeButton(Content, Name, RowBounds(Position, 25), Caption));
    }
    // A panel with its caption label; the editor goes to its right.
    TPanel* EditorRow(int Position, const char* Name, QLabel*& Label, const char* LabelName, const QString& Caption)
    {
        // The panel is registered as the row; its label and editor are not, so they never count as
        // rows of their own.
        TPanel* Row = Placed(Position, MakePanel(Content, Name, RowBounds(Position, EditorRowHeight), 0, bvNone));
        // Label is a reference to the caller's pointer, which is how the form's own label member
        // gets filled while the panel is the return value.
        Label = MakeLabel(Row, LabelName, QRect(0, 0, CaptionWidth, EditorRowHeight), 0, Caption, Qt::AlignRight | Qt::AlignVCenter);
        SetAlign(Label, alLeft);
        return Row;
    }
    // Expects a row fresh from EditorRow, because the editor's bounds are taken from the row's
    // current size. ItemIndex counts from 0.
    static QComboBox* ComboEditor(TPanel* Row, const char* Name, const QStringList& Items, int ItemIndex)
    {
        auto* Combo = Make<QComboBox>(Row, Name, EditorBounds(Row));
        Combo->addItems(Items);
        // The items must be in the box before this call, as an index into an empty combo box
        // selects nothing. For ComboBox2 the index 2 picks "Circle".
        Combo->setCurrentIndex(ItemIndex);
        SetAlign(Combo, alClient);
        return Combo;
    }
    // Min and Max both 0: no bounds.
    static QSpinBox* SpinEditor(TPanel* Row, const char* Name, int Min, int Max, int Value)
    {
        // Height 22 at top 1 leaves one pixel free above and below in a 24 pixel row. The width
        // comes from the design constants, 480 - 224 = 256, not from the row.
        auto* Spin = Make<QSpinBox>(Row, Name, QRect(CaptionWidth, 1, SettingsDesignWidth - CaptionWidth, 22));
        // A pair of zeros stands for the full int range, negative values included, so a spin box
        // restricted to exactly 0 cannot be requested through this method.
        if (Min == 0 && Max == 0)
            Spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        else
            Spin->setRange(Min, Max);
        // The range has to be set first, because setValue clamps to the range in force. With Qt's
        // default of 0 to 99, the starting value 255 of SpinEdit2 would end up as 99.
        Spin->setValue(Value);
        // Anchored on both sides instead of docked to fill the row, so the box follows the row's
        // width and keeps its own height.
        SetAnchors(Spin, TAnchors {akLeft, akTop, akRight});
        return Spin;
    }
    // The button shows the same text in each row; what it selects is decided by the click handler
    // that WireEvents connects to it.
    static QPushButton* SelectEditor(TPanel* Row, const char* Name)
    {
        QPushButton* Button = MakeButton(Row, Name, EditorBounds(Row), QStringLiteral("Select..."));
        SetAlign(Button, alClient);
        return Button;
    }

    // Adds up the heights of the rows that have not been hidden. With the rows built below this is
    // 27 editor rows of 24 and 7 check rows of 19, 648 + 133 = 781; the hidden Button5 adds
    // nothing.
    int ContentHeight() const
    {
        int Height = 0;
        // The test is isHidden and not isVisible: the content has not been shown yet, so isVisible
        // would be false for every row and the sum would be 0.
        for (const auto& [Position, Row] : Rows)
            if (!Row->isHidden())
                Height += Row->height();
        return Height;
    }
    void AlignRows()
    {
        // The map iterates by ascending position, so the rows are docked from top to bottom
        // whatever order they were created in. A row added after this call would stay undocked.
        for (const auto& [Position, Row] : Rows)
            SetAlign(Row, alTop);
    }

private:
    // Position 5 gives top 5 * 24 = 120. The positions in use start at 1, so the first designed
    // row lies at 24.
    static QRect RowBounds(int Position, int Height) { return QRect(0, Position * EditorRowHeight, SettingsDesignWidth, Height); }
    // Reads the row's present size, 480 by 24 when it has just been built, which gives an editor
    // 256 wide starting at 224.
    static QRect EditorBounds(const QWidget* Row) { return QRect(CaptionWidth, 0, Row->width() - CaptionWidth, Row->height()); }
    template <typename T>
    T* Placed(int Position, T* Row)
    {
        // Positions must be unique. A second row with the same position would replace the first in
        // the map, and the first would then be neither docked nor counted in the height.
        Rows[Position] = Row;
        return Row;
    }

    QWidget* Content;
    // Keyed by the place on screen, counted from the top. The map only refers to the rows; the
    // content widget owns them.
    std::map<int, QWidget*> Rows;
};

} // namespace

// Builds the menus, dialogs and controls first and wires the events last. It fills the form's
// members with new objects on each call, so it is meant to run once per form.
void TMainForm::CreateComponents()
{
    setWindowTitle(QStringLiteral("Demo Gripix"));
    // Set before the children exist; they inherit it unless they get a font of their own, as
    // Label26 and Label36 do.
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), -11));
    SetPosition(poDesktopCenter);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    EnableGripix1 = File1->addAction(QStringLiteral("&Enable Gripix"));
    EnableGripix1->setObjectName(QStringLiteral("EnableGripix1"));
    EnableGripix1->setCheckable(true);
    EnableGripix1->setChecked(true);
    // Ctrl+S belongs to this toggle. Save Layout has no shortcut, and giving it the same one would
    // make the key ambiguous.
    EnableGripix1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveLayout1 = File1->addAction(QStringLiteral("Save Layout..."));
    SaveLayout1->setObjectName(QStringLiteral("SaveLayout1"));
    LoadLayout1 = File1->addAction(QStringLiteral("Load Layout..."));
    LoadLayout1->setObjectName(QStringLiteral("LoadLayout1"));
    N1 = File1->addSeparator();
    Exit1 = File1->addAction(QStringLiteral("E&xit"));
    Exit1->setObjectName(QStringLiteral("Exit1"));
    // Undo and redo of what the controller did; the actions name it ("Undo Move").
    UndoStack = new QUndoStack(this);
    EditMenu1 = MainMenu1->addMenu(QStringLiteral("&Edit"));
    EditMenu1->setObjectName(QStringLiteral("EditMenu1"));
    // The stack keeps this action's text and enabled state up to date, so neither is set here.
    Undo1 = UndoStack->createUndoAction(EditMenu1);
    Undo1->setObjectName(QStringLiteral("Undo1"));
    Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo1 = UndoStack->createRedoAction(EditMenu1);
    Redo1->setObjectName(QStringLiteral("Redo1"));
    Redo1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // Naming the menu as parent when the actions were created only settled their ownership; they
    // show up in the menu through these two calls.
    EditMenu1->addAction(Undo1);
    EditMenu1->addAction(Redo1);
    Arrange1 = MainMenu1->addMenu(QStringLiteral("&Arrange"));
    Arrange1->setObjectName(QStringLiteral("Arrange1"));
    for (const TArrangeCommand& Command : ArrangeCommands) {
        if (Command.StartsGroup)
            Arrange1->addSeparator();
        QAction* Action = Arrange1->addAction(QString::fromUtf8(Command.Caption));
        Action->setObjectName(QLatin1String(Command.Name));
        // The data does two jobs: it carries the kind, and its presence lets WireEvents tell
        // arrange commands from the separators and toggles of the same menu. An int of 0 is still
        // a valid QVariant, so no kind is lost.
        Action->setData(int(Command.Kind));
    }
    Arrange1->addSeparator();
    MarqueeSelect1 = Arrange1->addAction(QStringLiteral("&Marquee Selection"));
    MarqueeSelect1->setObjectName(QStringLiteral("MarqueeSelect1"));
    // This toggle and the next get no data, which keeps them out of the ArrangeClick connections.
    MarqueeSelect1->setCheckable(true);
    SnapGuides1 = Arrange1->addAction(QStringLiteral("S&nap Guides"));
    SnapGuides1->setObjectName(QStringLiteral("SnapGuides1"));
    SnapGuides1->setCheckable(true);
    SetMenu(MainMenu1);
    // The designed client area lies below the menu bar.
    resize(496, 391 + MainMenu1->height());

    sizePops = new TPopupMenu(this);
    sizePops->setObjectName(QStringLiteral("sizePops"));
    MenuItem1 = sizePops->addAction(QStringLiteral("&Try Me"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));

    ColorDialog1 = new TColorDialog(this);
    ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
    ColorDialog1->SetColor(clBlack);
    ColorDialog1->SetCustomColors({
        "ColorA=000000", "ColorB=000080", "ColorC=008000", "ColorD=008080", "ColorE=800000",
        "ColorF=800080", "ColorG=808000", "ColorH=808080", "ColorI=C0C0C0", "ColorJ=0000FF",
        "ColorK=00FF00", "ColorL=00FFFF", "ColorM=FF0000", "ColorN=FF00FF", "ColorO=FFFF00",
        "ColorP=FFFFFF", "ColorQ=C0DCC0", "ColorR=F0CAA6", "ColorS=F0FBFF", "ColorT=A4A0A0",
    });

    // Top level, in the stored child order
    StatusBar1 = Make<TStatusBar>(this, "StatusBar1", QRect(0, 368, 496, 23));
    SetAlign(StatusBar1, alBottom);

    sets = Make<QScrollArea>(this, "sets", QRect(0, 0, 496, 188), 1);
    sets->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the scroll area; its minimum height, set in
    // CreateSettingsRows, is what makes scrolling necessary.
    sets->setWidgetResizable(true);
    sets->verticalScrollBar()->setSingleStep(18);
    sets->horizontalScrollBar()->setSingleStep(32);
    // The settings start out hidden, and an explicit hide stays in force when the form itself is
    // shown.
    sets->hide();
    SetAlign(sets, alTop);
    // Needs sets to exist, because the finished content is handed to it.
    CreateSettingsRows();

    Panel3 = MakePanel(this, "Panel3", QRect(0, 188, 496, 12), 1, bvNone);
    Panel3->SetCaption(ShowCaption);
    SetAlign(Panel3, alTop);
    Label26 = Make<TArrowLabel>(Panel3, "Label26", QRect(290, 0, 11, 12));
    // The letter is a character code for the symbol font set on the next line, not text to
    // translate.
    Label26->setText(QStringLiteral("s"));
    Label26->setFont(DesignFont(QStringLiteral("Wingdings 3"), -11));

    // The height 356 is what remains of the 391 pixel client area after the status bar (23) and
    // Panel3 (12) while the settings are hidden. As the client-aligned control it takes the space
    // the others leave.
    Panel1 = MakePanel(this, "Panel1", QRect(0, 200, 496, 356), 0, bvNone);
    SetAlign(Panel1, alClient);

    // The sample controls, in the stored child order
    Label1 = MakeLabel(Panel1, "Label1", QRect(195, 12, 187, 53), 0,
                       QStringLiteral("Visible TControl objects can be sized and/or moved with arrow keys (changeable)"),
                       Qt::AlignHCenter | Qt::AlignTop, true);
    SetCursor(Label1, crHandPoint);
    // Each note's second line describes what its tag is there to demonstrate, so the tag and the
    // text have to be changed together.
    Label29 = MakeNote(Panel1, "Label29", QRect(384, 112, 104, 26), 2021, "I can only be selected");
    SetCursor(Label29, crHandPoint);
    Label30 = MakeNote(Panel1, "Label30", QRect(384, 48, 104, 26), 2019, "I can only be resized!");
    SetCursor(Label30, crHandPoint);
    Label31 = MakeNote(Panel1, "Label31", QRect(384, 81, 104, 26), 2020, "I can only be moved :)");
    SetCursor(Label31, crHandPoint);
    Label36 = MakeLabel(Panel1, "Label36", QRect(384, 152, 107, 18), 2002, QStringLiteral("Try different tags        "),
                        Qt::AlignHCenter | Qt::AlignBottom);
    Label36->setFont(DesignFont(QStringLiteral("MS Sans Serif"), -10));
    SetCursor(Label36, crHandPoint);

    Memo1 = Make<QPlainTextEdit>(Panel1, "Memo1", QRect(4, 14, 185, 55));
    Memo1->setPlainText(QStringLiteral("Click on a control to select it.\nThen use the grab handles to resize\nOr drag, to move the control\n"));
    Memo1->setFocusPolicy(Qt::ClickFocus);

    Panel2 = MakePanel(Panel1, "Panel2", QRect(195, 132, 183, 109), 0, bvRaised);
    Label2 = MakeNote(Panel2, "Label2", QRect(37, 18, 104, 26), 1, "You cant change me!");
    // These bounds leave one pixel of the 183 by 109 panel free at the left, right and bottom: 1 +
    // 181 + 1 = 183 and 53 + 55 + 1 = 109.
    Label3 = MakeLabel(Panel2, "Label3", QRect(1, 53, 181, 55), 0,
                       QStringLiteral("Aligned controls can only be resized, the available to resize sides will be marked with the enabled grab handles"),
                       Qt::AlignHCenter | Qt::AlignTop, true);
    SetAlign(Label3, alBottom);

    PageControl1 = Make<QTabWidget>(Panel1, "PageControl1", QRect(4, 75, 185, 166));
    PageControl1->setFocusPolicy(Qt::ClickFocus);
    // Created without a parent; addTab makes the tab widget its owner.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("TabSheet1"));
    Edit1 = Make<QLineEdit>(TabSheet1, "Edit1", QRect(3, 7, 166, 21));
    Edit1->setText(QStringLiteral("Edit1"));
    Edit1->setFocusPolicy(Qt::ClickFocus);
    RadioGroup1 = Make<TRadioGroup>(TabSheet1, "RadioGroup1", QRect(3, 34, 166, 79));
    RadioGroup1->setTitle(QStringLiteral("RadioGroup1"));
    RadioGroup1->SetItems({QStringLiteral("Radio One"), QStringLiteral("Radio Two")});
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("TabSheet2"));
    Label4 = MakeNote(TabSheet2, "Label4", QRect(0, 59, 174, 26), 1, "You cant change me!");
    CheckBox1 = MakeCheckBox(TabSheet2, "CheckBox1", QRect(0, 19, 75, 19), QStringLiteral("CheckBox1"), false);
    // The caption differs from the object name here. The member CheckBox2 is the Show Grid row of
    // the settings.
    CheckBox5 = MakeCheckBox(TabSheet2, "CheckBox5", QRect(0, 36, 75, 19), QStringLiteral("CheckBox2"), false);
    // The first page added becomes the current one, so the second has to be selected explicitly,
    // after both are in.
    PageControl1->setCurrentWidget(TabSheet2);

    ComboBox3 = Make<QComboBox>(Panel1, "ComboBox3", QRect(195, 112, 181, 21));
    ComboBox3->addItem(QStringLiteral("Combo boxes are not supported by the toolkit"));
    ComboBox3->setEnabled(false);
    ComboBox3->setFocusPolicy(Qt::ClickFocus);

    // Its stored bottom edge, 296 + 60 = 356, is the designed bottom of Panel1.
    Panel4 = MakePanel(Panel1, "Panel4", QRect(0, 296, 496, 60), 0, bvRaised);
    SetAlign(Panel4, alBottom);
    Label35 = MakeLabel(Panel4, "Label35", QRect(216, 44, 258, 13), 1,
                        QStringLiteral("Just press key CTRL and click on the different controls"));
    ListView1 = Make<QTreeWidget>(Panel4, "ListView1", QRect(0, 0, 188, 60));
    // Without the expand decoration the tree widget looks like a flat list with columns.
    ListView1->setRootIsDecorated(false);
    // The labels also raise the column count from the default of 1 to 2, so this must come before
    // the calls that address column 1.
    ListView1->setHeaderLabels({QStringLiteral("Column one"), QStringLiteral("Column two")});
    ListView1->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    ListView1->setColumnWidth(0, 81);
    ListView1->setColumnWidth(1, 81);
    ListView1->setFocusPolicy(Qt::ClickFocus);
    SetCursor(ListView1, crHandPoint);
    SetAlign(ListView1, alLeft);
    Button1 = MakeButton(Panel4, "Button1", QRect(216, 9, 60, 33), QStringLiteral("Try"));
    Button2 = MakeButton(Panel4, "Button2", QRect(282, 9, 60, 33), QStringLiteral("Selecting"));
    Button3 = MakeButton(Panel4, "Button3", QRect(348, 9, 60, 33), QStringLiteral("Multiple"));
    Button4 = MakeButton(Panel4, "Button4", QRect(414, 9, 60, 33), QStringLiteral("Controls"));

    Label37 = MakeLabel(Panel1, "Label37", QRect(195, 83, 181, 24), 0,
                        QStringLiteral("Unvisible controls cannot be selected or changed"), Qt::AlignHCenter | Qt::AlignTop, true);
    // Hidden explicitly, so it stays out of sight when its parents are shown, which is the case
    // its caption describes.
    Label37->hide();
    SetCursor(Label37, crHandPoint);
    Label38 = MakeNote(Panel1, "Label38", QRect(384, 12, 104, 26), 2012, "You can only look");
    SetCursor(Label38, crHandPoint);

    // Has to come last: the connections need the finished controls, and the starting values set
    // above must not reach the change handlers.
    WireEvents();
}

// Each row is created in the stored order and given its screen position as a number; only the end
// of the method puts the rows in display order, measures them and hands them to the scroll area.
void TMainForm::CreateSettingsRows()
{
    // Has no parent until setWidget at the end, which passes ownership to the scroll area.
    auto* Content = new QWidget;
    Content->setObjectName(QStringLiteral("setsContent"));
    Content->resize(SettingsDesignWidth, 0);
    TRowBuilder Rows(Content);

    // The combo boxes below choose their starting entry by index into these lists: 2 is "Dot"
    // here, 4 is "Copy" in the pen modes and 1 is "Clear" in the brush styles. Inserting an entry
    // shifts those choices.
    const QStringList PenStyles {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear", "InsideFrame", "psUserStyle"};
    const QStringList PenModes {"Black", "White", "Nop", "Not", "Copy", "NotCopy", "MergePenNot", "MaskPenNot",
                                "MergeNotPen", "MaskNotPen", "Merge", "NotMerge", "Mask", "NotMask", "Xor", "NotXor"};
    const QStringList BrushStyles {"Solid", "Clear", "Horizontal", "Vertical", "FDiagonal", "BDiagonal", "Cross", "DiagCross"};

    // Stored child order; the first number is the row's place on screen.
    Panel6 = Rows.EditorRow(5, "Panel6", Label7, "Label7", QStringLiteral("Buttons  Diameter   "));
    SpinEdit1 = Rows.SpinEditor(Panel6, "SpinEdit1", 3, 50, 5);
    Panel7 = Rows.EditorRow(3, "Panel7", Label8, "Label8", QStringLiteral("Buttons Shape   "));
    ComboBox2 = Rows.ComboEditor(Panel7, "ComboBox2", {"Square", "Triangle", "Circle", "RoundRect", "Rhombus", "MockTube"}, 2);
    Panel9 = Rows.EditorRow(25, "Panel9", Label12, "Label12", QStringLiteral("Minimal Object Height   "));
    // Three zeros mean no bounds and a starting value of 0, not a box fixed at 0.
    SpinEdit4 = Rows.SpinEditor(Panel9, "SpinEdit4", 0, 0, 0);
    Panel10 = Rows.EditorRow(24, "Panel10", Label13, "Label13", QStringLiteral("Minimal Object Width   "));
    SpinEdit5 = Rows.SpinEditor(Panel10, "SpinEdit5", 0, 0, 0);
    Panel11 = Rows.EditorRow(20, "Panel11", Label14, "Label14", QStringLiteral("Grid Colour (Contrast)   "));
    BitBtn8 = Rows.SelectEditor(Panel11, "BitBtn8");
    Panel12 = Rows.EditorRow(19, "Panel12", Label15, "Label15", QStringLiteral("Grid Colour   "));
    BitBtn7 = Rows.SelectEditor(Panel12, "BitBtn7");
    Panel13 = Rows.EditorRow(18, "Panel13", Label16, "Label16", QStringLiteral("Grid Size   "));
    SpinEdit3 = Rows.SpinEditor(Panel13, "SpinEdit3", 1, 50, 8);
    Panel15 = Rows.EditorRow(15, "Panel15", Label18, "Label18", QStringLiteral("Disabled Button Image   "));
    BitBtn6 = Rows.SelectEditor(Panel15, "BitBtn6");
    Panel16 = Rows.EditorRow(13, "Panel16", Label19, "Label19", QStringLiteral("Enabled Button Image   "));
    BitBtn5 = Rows.SelectEditor(Panel16, "BitBtn5");
    Panel17 = Rows.EditorRow(12, "Panel17", Label20, "Label20", QStringLiteral("Disabled Button Border Colour   "));
    BitBtn4 = Rows.SelectEditor(Panel17, "BitBtn4");
    Panel18 = Rows.EditorRow(11, "Panel18", Label21, "Label21", QStringLiteral("Disabled Button Colour   "));
    BitBtn3 = Rows.SelectEditor(Panel18, "BitBtn3");
    Panel19 = Rows.EditorRow(8, "Panel19", Label22, "Label22", QStringLiteral("Enabled Button Border Colour   "));
    BitBtn2 = Rows.SelectEditor(Panel19, "BitBtn2");
    Panel20 = Rows.EditorRow(7, "Panel20", Label23, "Label23", QStringLiteral("Enabled Button Colour   "));
    BitBtn1 = Rows.SelectEditor(Panel20, "BitBtn1");
    Panel21 = Rows.EditorRow(6, "Panel21", Label24, "Label24", QStringLiteral("Buttons Alpha-Channel   "));
    SpinEdit2 = Rows.SpinEditor(Panel21, "SpinEdit2", 0, 255, 255);
    CheckBox2 = Rows.CheckRow(16, "CheckBox2", QStringLiteral("Show Grid"), false);
    CheckBox3 = Rows.CheckRow(21, "CheckBox3", QStringLiteral("Move Only"), false);
    CheckBox4 = Rows.CheckRow(22, "CheckBox4", QStringLiteral("Multi-Target Resize"), true);
    cbSizeMove = Rows.CheckRow(2, "cbSizeMove", QStringLiteral("&Enable Gripix"), true);
    // CheckRow has no tag parameter, so the tag is added afterwards.
    SetTag(cbSizeMove, 1);
    SetColor(cbSizeMove, clYellow);
    Panel5 = Rows.EditorRow(4, "Panel5", Label5, "Label5", QStringLiteral("Buttons Count   "));
    // Index 1 selects "8"; the arguments are item texts and an index, not a count.
    ComboBox1 = Rows.ComboEditor(Panel5, "ComboBox1", {"4", "8"}, 1);
    Panel8 = Rows.EditorRow(29, "Panel8", lap8, "lap8", QStringLiteral("Sizing/Moving Style   "));
    Panel8->SetCaption(QStringLiteral("P8"));
    ComboBox4 = Rows.ComboEditor(Panel8, "ComboBox4", {"None", "Buttons", "Button Line", "Single Button"}, 0);
    Panel14 = Rows.EditorRow(31, "Panel14", Label6, "Label6", QStringLiteral("Pen Style   "));
    ComboBox5 = Rows.ComboEditor(Panel14, "ComboBox5", PenStyles, 2);
    Panel22 = Rows.EditorRow(32, "Panel22", Label9, "Label9", QStringLiteral("Pen Mode   "));
    ComboBox6 = Rows.ComboEditor(Panel22, "ComboBox6", PenModes, 4);
    Panel23 = Rows.EditorRow(33, "Panel23", Label10, "Label10", QStringLiteral("Pen Color   "));
    BitBtn9 = Rows.SelectEditor(Panel23, "BitBtn9");
    Panel24 = Rows.EditorRow(34, "Panel24", Label11, "Label11", QStringLiteral("Brush Style   "));
    ComboBox7 = Rows.ComboEditor(Panel24, "ComboBox7", BrushStyles, 1);
    Panel25 = Rows.EditorRow(35, "Panel25", Label17, "Label17", QStringLiteral("Brush Color   "));
    BitBtn10 = Rows.SelectEditor(Panel25, "BitBtn10");
    Panel26 = Rows.EditorRow(30, "Panel26", Label25, "Label25", QStringLiteral("Ignored Buttons Action   "));
    ComboBox8 = Rows.ComboEditor(Panel26, "ComboBox8", {"Ignore", "Move", "Hide"}, 0);
    CheckBox6 = Rows.CheckRow(28, "CheckBox6", QStringLiteral("Show Selection/Sizing Frame"), true);
    CheckBox7 = Rows.CheckRow(23, "CheckBox7", QStringLiteral("Apply Sizes Immediately"), false);
    Panel27 = Rows.EditorRow(26, "Panel27", Label27, "Label27", QStringLiteral("Maximal Object Width   "));
    SpinEdit6 = Rows.SpinEditor(Panel27, "SpinEdit6", 0, 0, 0);
    Panel28 = Rows.EditorRow(27, "Panel28", Label28, "Label28", QStringLiteral("Maximal Object Height   "));
    SpinEdit7 = Rows.SpinEditor(Panel28, "SpinEdit7", 0, 0, 0);
    Panel29 = Rows.EditorRow(14, "Panel29", Label32, "Label32", QStringLiteral("Hover Button Image   "));
    BitBtn11 = Rows.SelectEditor(Panel29, "BitBtn11");
    Panel30 = Rows.EditorRow(10, "Panel30", Label33, "Label33", QStringLiteral("Hover Button Border Colour   "));
    BitBtn12 = Rows.SelectEditor(Panel30, "BitBtn12");
    Panel31 = Rows.EditorRow(9, "Panel31", Label34, "Label34", QStringLiteral("Hover Button Colour   "));
    BitBtn13 = Rows.SelectEditor(Panel31, "BitBtn13");
    Button5 = Rows.ButtonRow(1, "Button5", QStringLiteral("Create&Sel TCustomF"));
    // Must happen before ContentHeight is called, or the content would be 25 pixels too high. The
    // button keeps its place in the row order.
    Button5->hide();
    CheckBox8 = Rows.CheckRow(17, "CheckBox8", QStringLiteral("Align Controls to Grid"), true);

    // These steps depend on their order: all rows must exist before they are docked, and the
    // height is measured from the finished set.
    Rows.AlignRows();
    // A minimum rather than a fixed height: a lower scroll area has to scroll instead of squeezing
    // the content, and a higher one may stretch it.
    Content->setMinimumHeight(Rows.ContentHeight());
    sets->setWidget(Content);
}

// Each handler receives the object that raised the event, captured in the lambda, so several
// controls can share one handler. Passing the form as context ends the connections when the form
// is destroyed.
void TMainForm::WireEvents()
{
    connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(Exit1); });
    // The triggered signal reports activation by the user and not a setChecked call from code,
    // unlike the toggled signal used for the check boxes below.
    connect(EnableGripix1, &QAction::triggered, this, [this] { EnableGripix1Click(EnableGripix1); });
    connect(SaveLayout1, &QAction::triggered, this, [this] { SaveLayout1Click(SaveLayout1); });
    connect(LoadLayout1, &QAction::triggered, this, [this] { LoadLayout1Click(LoadLayout1); });
    connect(MenuItem1, &QAction::triggered, this, [this] { MenuItem1Click(MenuItem1); });
    // Fires each time just before the menu opens.
    connect(Arrange1, &QMenu::aboutToShow, this, [this] { Arrange1Popup(Arrange1); });
    for (QAction* Action : Arrange1->actions())
        if (Action->data().isValid())
            connect(Action, &QAction::triggered, this, [this, Action] { ArrangeClick(Action); });
    // GripixCtrl is read when the toggle changes, not when the connection is made, so it has to
    // exist by the first toggle.
    connect(MarqueeSelect1, &QAction::toggled, this, [this](bool On) { GripixCtrl->SetMarqueeSelect(On); });
    connect(SnapGuides1, &QAction::toggled, this, [this](bool On) { GripixCtrl->SetSnapToSiblings(On); });
    // This is an assigned callback, not a signal connection, so a later assignment would replace
    // it.
    sizePops->OnPopup = [this](QObject* Sender) { sizePopsPopup(Sender); };

    connect(Panel3, &TPanel::Click, this, [this] { Panel3Click(Panel3); });
    connect(Panel3, &TPanel::MouseEnter, this, [this] { Label26MouseEnter(Panel3); });
    connect(Panel3, &TPanel::MouseLeave, this, [this] { Label26MouseLeave(Panel3); });
    connect(Panel3, &TPanel::Resized, this, [this] { Panel3Resize(Panel3); });
    // The arrow is a separate widget on top of Panel3, so its events are connected as well and
    // lead to the same handlers; the sender argument tells the two apart.
    connect(Label26, &TArrowLabel::Click, this, [this] { Panel3Click(Label26); });
    connect(Label26, &TArrowLabel::MouseEnter, this, [this] { Label26MouseEnter(Label26); });
    connect(Label26, &TArrowLabel::MouseLeave, this, [this] { Label26MouseLeave(Label26); });

    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(Button5); });
    // A check box's OnClick fires whenever its state changes, from code as well.
    const auto OnClick = [this](QCheckBox* Box, void (TMainForm::*Handler)(QObject*)) {
        // Box and Handler are captured by value because they are parameters of the helper and are
        // gone when the signal fires.
        connect(Box, &QCheckBox::toggled, this, [this, Box, Handler] { (this->*Handler)(Box); });
    };
    OnClick(cbSizeMove, &TMainForm::cbSizeMoveClick);
    OnClick(CheckBox2, &TMainForm::CheckBox2Click);
    OnClick(CheckBox3, &TMainForm::CheckBox3Click);
    OnClick(CheckBox4, &TMainForm::CheckBox4Click);
    OnClick(CheckBox6, &TMainForm::CheckBox6Click);
    OnClick(CheckBox7, &TMainForm::CheckBox7Click);
    OnClick(CheckBox8, &TMainForm::CheckBox8Click);
    // The signal comes for changes made by the user or by code, but not when the index already
    // selected is chosen again.
    const auto OnComboChange = [this](QComboBox* Combo, void (TMainForm::*Handler)(QObject*)) {
        connect(Combo, &QComboBox::currentIndexChanged, this, [this, Combo, Handler] { (this->*Handler)(Combo); });
    };
    OnComboChange(ComboBox1, &TMainForm::ComboBox1Change);
    OnComboChange(ComboBox2, &TMainForm::ComboBox2Change);
    OnComboChange(ComboBox4, &TMainForm::ComboBox4Change);
    OnComboChange(ComboBox5, &TMainForm::ComboBox5Change);
    OnComboChange(ComboBox6, &TMainForm::ComboBox6Change);
    OnComboChange(ComboBox7, &TMainForm::ComboBox7Change);
    OnComboChange(ComboBox8, &TMainForm::ComboBox8Change);
    // By default a spin box also reports values while a number is being typed: entering 120 in an
    // empty unbounded box gives 1, 12 and 120, so a handler must cope with intermediate values.
    const auto OnSpinChange = [this](QSpinBox* Spin, void (TMainForm::*Handler)(QObject*)) {
        connect(Spin, &QSpinBox::valueChanged, this, [this, Spin, Handler] { (this->*Handler)(Spin); });
    };
    OnSpinChange(SpinEdit1, &TMainForm::SpinEdit1Change);
    OnSpinChange(SpinEdit2, &TMainForm::SpinEdit2Change);
    OnSpinChange(SpinEdit3, &TMainForm::SpinEdit3Change);
    OnSpinChange(SpinEdit4, &TMainForm::SpinEdit4Change);
    OnSpinChange(SpinEdit5, &TMainForm::SpinEdit5Change);
    OnSpinChange(SpinEdit6, &TMainForm::SpinEdit6Change);
    OnSpinChange(SpinEdit7, &TMainForm::SpinEdit7Change);
    // This list and the next share out BitBtn1 to BitBtn13 without overlap. A new select button
    // must be added to one of them, or its click does nothing; adding it to both would run two
    // handlers.
    for (QPushButton* Button : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn7, BitBtn8, BitBtn9, BitBtn10, BitBtn12, BitBtn13})
        connect(Button, &QPushButton::clicked, this, [this, Button] { ColorButtonClick(Button); });
    for (QPushButton* Button : {BitBtn5, BitBtn6, BitBtn11})
        connect(Button, &QPushButton::clicked, this, [this, Button] { ImageButtonClick(Button); });
}

} // namespace gripix::demo
