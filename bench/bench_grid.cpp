// Repainting a small area of a large Parent with the grid shown.
#include "bench.h"

using namespace bench;

namespace {

// The floor: the same dots on the Parent's background, filled with a
// texture brush of one grid cell.
class TDots : public QWidget {
public:
    TDots(QWidget* Parent, int GridSize)
        : QWidget(Parent)
    {
        QPixmap Cell(GridSize, GridSize);
        Cell.fill(Parent->palette().window().color());
        QPainter(&Cell).fillRect(0, 0, 1, 1, QColor(0x80, 0x80, 0x80));
        Dots.setTexture(Cell);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(Parent->rect());
        show();
    }

protected:
    void paintEvent(QPaintEvent* Event) override { QPainter(this).fillRect(Event->rect(), Dots); }

private:
    QBrush Dots;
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
               })
            / Repaints;
    });
}

void Run()
{
    TTable Table("Grid repaint of a 40x40 area of a 1920x1080 Parent (floor: a texture brush of the same dots)");
    TEditedParent G(0);
    TEditedParent F(0, TEditedParent::wNoController);
    G.Controller->SetShowGrid(true);
    // Below 5 pixels the grid is not drawn.
    for (int GridSize : {5, 8, 16, 50}) {
        G.Controller->SetGridSize(GridSize);
        TDots Dots(F.Parent, GridSize);
        Settle();
        Table.Row("grid", "grid repaint 40x40, GridSize " + std::to_string(GridSize), AreaRepaint(G.Parent),
                  AreaRepaint(&Dots), uSeconds);
    }
}

} // namespace

BENCH_MAIN(Run)
