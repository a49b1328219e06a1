// Repainting a small area of a large Parent with the grid shown.
#include "bench.h"

using namespace bench;

namespace {

// The floor: a surface that fills what it is asked to repaint.
class TFilled : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* Event) override { QPainter(this).fillRect(Event->rect(), Qt::lightGray); }
};

constexpr int Area = 40;
constexpr int Repaints = 50;

// The time of one explicit repaint of a 40x40 area, from batches at several places.
TSamples AreaRepaint(QWidget* Surface)
{
    return Measure([&] {
        return Seconds([&] {
            for (int I = 0; I < Repaints; ++I)
                Surface->repaint(QRect(100 + I * 30, 100 + I * 15, Area, Area));
        }) / Repaints;
    });
}

void Run()
{
    TTable Table("Grid repaint of a 40x40 area of a 1920x1080 Parent (floor: fillRect of the area)");
    TEditedParent G(0);
    TEditedParent F(0, TEditedParent::wNoController);
    auto* Filled = new TFilled(F.Parent);
    Filled->setGeometry(F.Parent->rect());
    Filled->show();
    Settle();
    G.Controller->SetShowGrid(true);
    for (int GridSize : {1, 4, 8, 16, 50}) {
        G.Controller->SetGridSize(GridSize);
        Settle();
        Table.Row("grid", "grid repaint 40x40, GridSize " + std::to_string(GridSize), AreaRepaint(G.Parent),
            AreaRepaint(Filled), uSeconds);
    }
}

} // namespace

BENCH_MAIN(Run)
