// Saving and restoring the layout of 10,000 controls, and freeing 1,000
// widgets that Qt layouts place.
#include "bench.h"

#include <QBoxLayout>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

using namespace bench;

namespace {

constexpr int Controls = 10000;

// The floor's layout file: the bounds and visibility of every child by name,
// as JSON.
QByteArray FloorSave(const TEditedParent& F)
{
    // The object name is the key, so names must be unique: a second child of the same name would
    // replace the first one's entry. isVisible also depends on the ancestors, so children of a
    // hidden form would be saved as invisible.
    QJsonObject Entries;
    for (const QLabel* Child : F.Children) {
        const QRect R = Child->geometry();
        Entries.insert(Child->objectName(),
                       QJsonObject {{QStringLiteral("left"), R.left()}, {QStringLiteral("top"), R.top()}, {QStringLiteral("width"), R.width()}, {QStringLiteral("height"), R.height()}, {QStringLiteral("visible"), Child->isVisible()}});
    }
    return QJsonDocument(QJsonObject {{QStringLiteral("controls"), Entries}}).toJson();
}

void FloorRestore(const TEditedParent& F, const QByteArray& Data)
{
    // Built once per restore, so that each entry finds its widget by a hash lookup and not by a
    // search through 10,000 children. The build is part of the floor's time.
    QHash<QString, QWidget*> ByName;
    ByName.reserve(int(F.Children.size()));
    for (QLabel* Child : F.Children)
        ByName.insert(Child->objectName(), Child);
    // Data that is not valid JSON, or has no "controls" object, ends up as an empty object here,
    // and the loop then changes nothing.
    const QJsonObject Entries = QJsonDocument::fromJson(Data).object().value(QStringLiteral("controls")).toObject();
    for (auto Entry = Entries.begin(); Entry != Entries.end(); ++Entry) {
        // An entry whose name no child has gives a null pointer and is skipped.
        QWidget* Child = ByName.value(Entry.key());
        if (!Child)
            continue;
        const QJsonObject Bounds = Entry.value().toObject();
        // A value that is missing or not a number reads as 0.
        Child->setGeometry(Bounds.value(QStringLiteral("left")).toInt(), Bounds.value(QStringLiteral("top")).toInt(),
                           Bounds.value(QStringLiteral("width")).toInt(), Bounds.value(QStringLiteral("height")).toInt());
        Child->setVisible(Bounds.value(QStringLiteral("visible")).toBool());
    }
}

// Two layouts, the children where they are and a grid step to the right, in
// the form Save writes.
std::pair<QByteArray, QByteArray> TwoLayouts(TEditedParent& P, const std::function<QByteArray()>& Save)
{
    // The order matters: save, shift, save, shift back. A child at x 20 is saved at 20, then at
    // 28, and stands at 20 again at the end, so the children match the first layout of the pair.
    const QByteArray Here = Save();
    for (QLabel* Child : P.Children)
        Child->move(Child->pos() + QPoint(8, 0));
    const QByteArray Moved = Save();
    for (QLabel* Child : P.Children)
        Child->move(Child->pos() - QPoint(8, 0));
    Settle();
    return {Here, Moved};
}

void SaveRows(TTable& Table)
{
    TEditedParent G(Controls);
    TEditedParent F(Controls, TEditedParent::wNoController);
    QByteArray Saved;
    Table.Row("save", "save layout, 10000 controls",
              Measure([&] { return Seconds([&] { Saved = G.Controller->SaveLayout(); }); }),
              Measure([&] { return Seconds([&] { Saved = FloorSave(F); }); }), uSeconds);

    const auto [Here, Moved] = TwoLayouts(G, [&] { return G.Controller->SaveLayout(); });
    int Restore = 0;
    bool Restores = true;
    const TSamples Gripix = Measure([&] {
        // The children stand as in Here, so the first restore takes Moved, the second Here, and so
        // on. Each one therefore has to move all the controls by 8 pixels; restoring the layout
        // already in place would measure next to nothing.
        const QByteArray& Data = Restore++ % 2 ? Here : Moved;
        return Seconds([&] {
            // The call stands left of the && so that it still runs after an earlier failure; the
            // other way round, a first failure would stop the later samples from restoring at all.
            Restores = G.Controller->RestoreLayout(Data) && Restores;
            Settle();
        });
    });
    const auto [FloorHere, FloorMoved] = TwoLayouts(F, [&] { return FloorSave(F); });
    // F also stands in its first layout, so its count starts at 0 again and the moved one is
    // restored first.
    Restore = 0;
    const TSamples Floor = Measure([&] {
        const QByteArray& Data = Restore++ % 2 ? FloorHere : FloorMoved;
        return Seconds([&] {
            FloorRestore(F, Data);
            Settle();
        });
    });
    const char* const Name = "restore layout, 10000 controls moved";
    if (Restores)
        Table.Row("restore", Name, Gripix, Floor, uSeconds);
    else
        Table.NotMeasured("restore", Name, "not measured", "a restore failed");
}

// 1,000 labels in ten frames, each a column of ten rows of ten, all placed
// by nested box layouts; with a controller every frame and label is registered.
struct TLaidOut {
    QWidget Form;
    // Form must be declared before this member, as members are initialised in the order of
    // declaration. As a child of Form, the Parent is deleted with it, along with the frames,
    // labels and layouts below.
    QWidget* Parent = new QWidget(&Form);
    std::vector<QWidget*> Widgets;
    TGripix* Controller = nullptr;

    explicit TLaidOut(TEditedParent::TWith With)
    {
        // A form without a controller is placed one form width to the right of where one with a
        // controller goes.
        Form.setGeometry(With == TEditedParent::wController ? 0 : TEditedParent::Width, 0, TEditedParent::Width,
                         TEditedParent::Height);
        Parent->setGeometry(Form.rect());
        auto* Columns = new QHBoxLayout(Parent);
        for (int Frame = 0; Frame < 10; ++Frame) {
            auto* Column = new QFrame(Parent);
            Columns->addWidget(Column);
            Widgets.push_back(Column);
            auto* Rows = new QVBoxLayout(Column);
            for (int Row = 0; Row < 10; ++Row) {
                // Made without a parent, as addLayout takes ownership of it.
                auto* Line = new QHBoxLayout;
                Rows->addLayout(Line);
                for (int I = 0; I < 10; ++I) {
                    // The frame is the label's parent because layouts place widgets but do not own
                    // them.
                    auto* Label = new QLabel(QString::number(I), Column);
                    Line->addWidget(Label);
                    Widgets.push_back(Label);
                }
            }
        }
        // The controls are registered once the whole tree stands, each frame before its own
        // labels, and the controller is enabled only after the last of them.
        if (With == TEditedParent::wController) {
            Controller = new TGripix(Parent);
            for (QWidget* W : Widgets)
                Controller->RegisterControl(W);
            Controller->SetEnabled(true);
        }
        Form.show();
        // Showing the form activates the layouts, so waiting here means the widgets have their
        // places before a caller starts its timer.
        if (!QTest::qWaitForWindowExposed(&Form))
            qFatal("The benchmark window was never shown");
        Settle();
    }
};

void FreePlacementRow(TTable& Table)
{
    constexpr TBudget Budget {10, 2.0};
    bool Frees = true;
    const TSamples Gripix = Measure(
        [&] {
            // Each sample needs a new form, because the call leaves no box layouts for a second
            // sample to free. Building it is not timed.
            TLaidOut G(TEditedParent::wController);
            const double Took = Seconds([&] {
                G.Controller->SetFreePlacement(true);
                Settle();
            });
            // Freed means here that the Parent still has a layout, but one whose class is no
            // longer QHBoxLayout. Only the outermost layout is checked, not those of the frames.
            Frees = Frees && G.Parent->layout() != nullptr
                && G.Parent->layout()->metaObject() != &QHBoxLayout::staticMetaObject;
            return Took;
        },
        Budget);
    // The floor frees them as Qt allows: every layout goes, the widgets stay where they are.
    const TSamples Floor = Measure(
        [&] {
            TLaidOut F(TEditedParent::wNoController);
            return Seconds([&] {
                // Deleting a layout deletes the layouts nested in it but no widgets, so the ten
                // rows of a frame go with its column.
                delete F.Parent->layout();
                // The list holds the labels too; they have no layout, and deleting the null
                // pointer does nothing.
                for (QWidget* W : F.Widgets)
                    delete W->layout();
                Settle();
            });
        },
        Budget);
    const char* const Name = "SetFreePlacement(true), 1000 laid-out widgets";
    if (Frees)
        Table.Row("free", Name, Gripix, Floor, uSeconds);
    else
        Table.NotMeasured("free", Name, "not measured", "the layouts stayed");
}

void Run()
{
    TTable Table("Saved layouts and free placement (floor: QJsonDocument and setGeometry; the layouts deleted)");
    SaveRows(Table);
    FreePlacementRow(Table);
}

} // namespace

BENCH_MAIN(Run)
