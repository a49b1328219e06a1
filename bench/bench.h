#pragma once
// What every benchmark shares: rows measured against a plain-Qt floor in the
// same process, printed as median, p95, floor and ratio; the edited window
// they run on; the floor's overlay, which shows handles, panels and guide
// lines as the same figures; and letting the event loop paint what a step
// changed.
//
// Every side of a row has a cap on its runs and a time budget, so that a slow
// path prints "over budget" instead of holding up the run; a row whose
// smaller size already was over budget is not tried at the larger one.

#include <gripix/gripix.h>
#include <gripix/sizebtn.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <set>
#include <string>
#include <vector>

#include "../tests/gripix/pointer.h"

namespace bench {

using namespace gripix;

// Counts the paint events of every widget while it lives.
struct TPaintCounter : QObject {
    int Count = 0;
    TPaintCounter() { qApp->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* Event) override
    {
        Count += Event->type() == QEvent::Paint;
        return false;
    }
};

// Lets the event loop run until a pass paints nothing: what the last step
// changed is on the screen. A loop that never stops painting is cut short.
inline void Settle()
{
    TPaintCounter Paints;
    for (int Pass = 0; Pass < 20; ++Pass) {
        const int Before = Paints.Count;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (Paints.Count == Before)
            return;
    }
}

inline double Seconds(const std::function<void()>& Work)
{
    QElapsedTimer Timer;
    Timer.start();
    Work();
    return Timer.nsecsElapsed() * 1e-9;
}

inline double ProcessCpuSeconds()
{
    timespec T {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
    return T.tv_sec + T.tv_nsec * 1e-9;
}

// Bytes the heap holds now, mapped blocks included.
inline double HeapBytes()
{
    const struct mallinfo2 Info = mallinfo2();
    return double(Info.uordblks + Info.hblkhd);
}

struct TSamples {
    std::vector<double> Values;
    bool OverBudget = false;

    double Quantile(double Q) const
    {
        if (Values.empty())
            return 0;
        std::vector<double> Sorted = Values;
        std::sort(Sorted.begin(), Sorted.end());
        return Sorted[std::min(Sorted.size() - 1, size_t(Q * (Sorted.size() - 1) + 0.5))];
    }
    double Median() const { return Quantile(0.5); }
    double P95() const { return Quantile(0.95); }
};

// How often and how long one side of a row may run: up to MaxRuns, and on
// while Seconds are not spent or fewer than MinRuns are done; a single run
// over RunLimit ends the row as over budget.
struct TBudget {
    int MaxRuns = 20;
    double Seconds = 0.5;
    double RunLimit = 8.0;
    int MinRuns = 3;
};

// Runs one measurement (which returns its own figure, so that it can leave
// its preparation untimed) within the budget.
inline TSamples Measure(const std::function<double()>& Run, TBudget Budget = {})
{
    TSamples S;
    QElapsedTimer Wall;
    Wall.start();
    while (int(S.Values.size()) < Budget.MaxRuns
           && (int(S.Values.size()) < Budget.MinRuns || Wall.nsecsElapsed() * 1e-9 < Budget.Seconds)) {
        QElapsedTimer One;
        One.start();
        S.Values.push_back(Run());
        if (One.nsecsElapsed() * 1e-9 > Budget.RunLimit) {
            S.OverBudget = true;
            break;
        }
    }
    return S;
}

enum TUnit {
    uSeconds,
    uCount,
    uCpuPerSecond,
    uBytes
};

inline std::string Format(double Value, TUnit Unit)
{
    char Text[32];
    switch (Unit) {
    case uSeconds:
        if (Value >= 1)
            std::snprintf(Text, sizeof Text, "%.2f s", Value);
        else if (Value >= 1e-3)
            std::snprintf(Text, sizeof Text, "%.2f ms", Value * 1e3);
        else if (Value >= 1e-6)
            std::snprintf(Text, sizeof Text, "%.2f us", Value * 1e6);
        else
            std::snprintf(Text, sizeof Text, "%.1f ns", Value * 1e9);
        break;
    case uCount:
        std::snprintf(Text, sizeof Text, "%.0f", Value);
        break;
    case uCpuPerSecond:
        std::snprintf(Text, sizeof Text, "%.2f ms/s", Value * 1e3);
        break;
    case uBytes:
        if (Value >= 1024)
            std::snprintf(Text, sizeof Text, "%.1f KB", Value / 1024);
        else
            std::snprintf(Text, sizeof Text, "%.0f B", Value);
        break;
    }
    return Text;
}

// The rows of one benchmark, printed as they are measured.
class TTable {
public:
    explicit TTable(const char* Title)
    {
        std::printf("\n%s\n%-56s %12s %12s %12s %9s\n", Title, "row", "median", "p95", "floor", "ratio");
        std::fflush(stdout);
    }

    // Whether a row of Family may run: not when a smaller size of it was over budget.
    bool Runs(const std::string& Family, const std::string& Name)
    {
        if (!Over.count(Family))
            return true;
        std::printf("%-56s %12s   (a smaller size was over budget)\n", Name.c_str(), "skipped");
        std::fflush(stdout);
        return false;
    }

    void Row(const std::string& Family, const std::string& Name, const TSamples& Gripix, const TSamples& Floor,
             TUnit Unit)
    {
        if (Gripix.OverBudget) {
            Over.insert(Family);
            std::printf("%-56s %12s   (%zu run(s), the first %s)\n", Name.c_str(), "over budget", Gripix.Values.size(),
                        Gripix.Values.empty() ? "not finished" : Format(Gripix.Values.front(), Unit).c_str());
            std::fflush(stdout);
            return;
        }
        // A floor over budget still bounds the ratio: it took at least its first run.
        const bool Bound = Floor.OverBudget;
        const double F = Bound ? Floor.Values.front() : Floor.Median();
        const double G = Gripix.Median();
        char FloorText[40];
        std::snprintf(FloorText, sizeof FloorText, "%s%s", Bound ? ">" : "", Format(F, Unit).c_str());
        char Ratio[32];
        if (F > 0)
            std::snprintf(Ratio, sizeof Ratio, "%s%.1fx", Bound ? "<" : "", G / F);
        else
            std::snprintf(Ratio, sizeof Ratio, G > 0 ? "inf" : "-");
        std::printf("%-56s %12s %12s %12s %9s\n", Name.c_str(), Format(G, Unit).c_str(), Format(Gripix.P95(), Unit).c_str(),
                    FloorText, Ratio);
        std::fflush(stdout);
    }
    // A row that could not be measured: its set-up was over budget, or the
    // gesture it times did not start. Larger sizes are skipped.
    void NotMeasured(const std::string& Family, const std::string& Name, const char* Status, const std::string& Why)
    {
        Over.insert(Family);
        std::printf("%-56s %12s   (%s)\n", Name.c_str(), Status, Why.c_str());
        std::fflush(stdout);
    }

private:
    std::set<std::string> Over;
};

// A shown 1920x1080 window whose whole client is the Parent, holding Children
// labels in a grid; with a controller, enabled and with every child registered.
// scripts/bench gives each side a 1920x1080 screen of its own.
struct TEditedParent {
    static constexpr int Width = 1920;
    static constexpr int Height = 1080;

    QWidget Form;
    QFrame* Parent = new QFrame(&Form);
    TGripix* Controller = nullptr;
    std::vector<QLabel*> Children;
    // The children fill rows of this many, left to right.
    int Columns = 1;
    fixture::TPointer Pointer;

    enum TWith : uint8_t {
        wController,
        wNoController
    };

    explicit TEditedParent(int ChildCount, TWith With = wController)
    {
        Pointer.Form = &Form;
        // The floor's window has a screen of its own: the pointer that
        // drives one side never passes over the other.
        Form.setGeometry(With == wController ? 0 : Width, 0, Width, Height);
        Parent->setGeometry(0, 0, Width, Height);
        while (Columns * Columns * Height < ChildCount * Width)
            ++Columns;
        const int CellW = Width / Columns;
        const int CellH = Height / std::max((ChildCount + Columns - 1) / Columns, 1);
        for (int I = 0; I < ChildCount; ++I) {
            auto* Label = new QLabel(QString::number(I), Parent);
            // Named, so that a saved layout keys each by its name.
            Label->setObjectName(QStringLiteral("Label%1").arg(I));
            Label->setGeometry((I % Columns) * CellW + 1, (I / Columns) * CellH + 1, CellW - 2, CellH - 2);
            Children.push_back(Label);
        }
        if (With == wController) {
            Controller = new TGripix(Parent);
            for (QLabel* Child : Children)
                Controller->RegisterControl(Child);
            Controller->SetEnabled(true);
        }
        Form.show();
        if (!QTest::qWaitForWindowExposed(&Form))
            qFatal("The benchmark window was never shown");
        Settle();
    }

    // Count controls spread evenly over the Parent.
    std::vector<QWidget*> Spread(int Count) const
    {
        std::vector<QWidget*> Picked;
        const int Stride = std::max<int>(1, int(Children.size()) / Count);
        for (int I = 0; I < Count && I * Stride < int(Children.size()); ++I)
            Picked.push_back(Children[I * Stride]);
        return Picked;
    }

    // Selects Count spread controls, giving up (false) after Budget seconds.
    bool Select(int Count, double Budget)
    {
        QElapsedTimer Wall;
        Wall.start();
        for (QWidget* Control : Spread(Count)) {
            Controller->AddTarget(Control);
            if (Wall.nsecsElapsed() * 1e-9 > Budget)
                return false;
        }
        Settle();
        return true;
    }

    // The targets in selection order.
    std::vector<QWidget*> Selected() const
    {
        const QList<QWidget*> Targets = Controller->getSelected();
        return {Targets.begin(), Targets.end()};
    }

    QWidget* At(int Row, int Column) const { return Children[Row * Columns + Column]; }
    int Rows() const { return (int(Children.size()) + Columns - 1) / Columns; }

    // This window's controls at the places of Controls in another one.
    std::vector<QWidget*> Same(const std::vector<QWidget*>& Controls) const
    {
        std::vector<QWidget*> Mine;
        Mine.reserve(Controls.size());
        for (const QWidget* Control : Controls)
            Mine.push_back(Children[Control->objectName().mid(5).toInt()]);
        return Mine;
    }

    QPoint Centre(const QWidget* W) const { return W->mapTo(&Form, W->rect().center()); }
    QPoint Centre(const TSizeBtn* Handle) const { return Form.mapFromGlobal(Handle->ScreenRect().ToQRect().center()); }
};

// The figure of a grab handle as the controller draws it by default: a 5x5
// circle filled cyan and framed blue, made once.
inline const QImage& HandleFigure()
{
    static const QImage Figure = [] {
        QImage Image(5, 5, QImage::Format_ARGB32_Premultiplied);
        Image.fill(Qt::transparent);
        QPainter Painter(&Image);
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.setPen(Qt::blue);
        Painter.setBrush(Qt::cyan);
        Painter.drawEllipse(QRectF(0.5, 0.5, 4, 4));
        return Image;
    }();
    return Figure;
}

// The eight handles around a control's Bounds, at its corners and the
// middles of its edges, as the controller places them.
inline void AppendHandles(const QRect& Bounds, std::vector<QRect>& Handles)
{
    const int Half = HandleFigure().width() / 2;
    const int Xs[3] = {Bounds.left() - Half, Bounds.left() - Half + Bounds.width() / 2, Bounds.right() - Half};
    const int Ys[3] = {Bounds.top() - Half, Bounds.top() - Half + Bounds.height() / 2, Bounds.bottom() - Half};
    for (int Row = 0; Row < 3; ++Row)
        for (int Column = 0; Column < 3; ++Column)
            if (Row != 1 || Column != 1)
                Handles.emplace_back(QPoint(Xs[Column], Ys[Row]), HandleFigure().size());
}

inline std::vector<QRect> Geometries(const std::vector<QWidget*>& Controls)
{
    std::vector<QRect> Bounds;
    Bounds.reserve(Controls.size());
    for (const QWidget* Control : Controls)
        Bounds.push_back(Control->geometry());
    return Bounds;
}

// Unites many small areas pairwise: each union then costs the size of the
// two parts, not of all that came before, as adding one area at a time would.
inline QRegion United(const std::vector<QRect>& Areas)
{
    std::vector<QRegion> Parts(Areas.begin(), Areas.end());
    for (size_t Step = 1; Step < Parts.size(); Step *= 2)
        for (size_t I = 0; I + Step < Parts.size(); I += 2 * Step)
            Parts[I] += Parts[I + Step];
    return Parts.empty() ? QRegion() : Parts.front();
}

// The floor's one transparent surface over the form: it shows the move
// panels (filled, a dotted outline), the guide lines and the handles'
// figures, and each change repaints what it had and what it has now.
class TOverlay : public QWidget {
public:
    explicit TOverlay(QWidget* Form)
        : QWidget(Form)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(Form->rect());
        show();
        raise();
    }
    void SetFrames(std::vector<QRect> Value) { Replace(Frames, std::move(Value)); }
    void SetLines(std::vector<QRect> Value) { Replace(Lines, std::move(Value)); }
    // The handles of controls with these bounds.
    void SetHandles(const std::vector<QRect>& Controls)
    {
        std::vector<QRect> Value;
        Value.reserve(Controls.size() * 8);
        for (const QRect& Bounds : Controls)
            AppendHandles(Bounds, Value);
        Replace(Handles, std::move(Value));
    }
    void AddHandles(const QRect& Control)
    {
        std::vector<QRect> Eight;
        AppendHandles(Control, Eight);
        update(United(Eight));
        Handles.insert(Handles.end(), Eight.begin(), Eight.end());
    }
    // A handle that changes its look is repainted.
    void RepaintHandle(int Index) { update(Handles[Index]); }
    const std::vector<QRect>& HandleRects() const { return Handles; }

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        const QRect Area = Event->rect();
        QPainter Painter(this);
        Painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        Painter.setBrush(palette().button());
        for (const QRect& R : Frames)
            if (Area.intersects(R))
                Painter.drawRect(R.adjusted(0, 0, -1, -1));
        for (const QRect& R : Lines)
            if (Area.intersects(R))
                Painter.fillRect(R, Qt::magenta);
        for (const QRect& R : Handles)
            if (Area.intersects(R))
                Painter.drawImage(R.topLeft(), HandleFigure());
    }

private:
    void Replace(std::vector<QRect>& Shown, std::vector<QRect> Value)
    {
        // Qt meets every widget beneath with the whole region: past a few
        // hundred areas one rectangle around them all repaints faster.
        constexpr size_t Exact = 256;
        if (Shown.size() + Value.size() <= Exact) {
            // What stays where it was needs no repaint.
            std::vector<QRect> Changed;
            for (const QRect& R : Shown)
                if (std::find(Value.begin(), Value.end(), R) == Value.end())
                    Changed.push_back(R);
            for (const QRect& R : Value)
                if (std::find(Shown.begin(), Shown.end(), R) == Shown.end())
                    Changed.push_back(R);
            update(United(Changed));
        } else {
            QRect Bounds;
            for (const QRect& R : Shown)
                Bounds |= R;
            for (const QRect& R : Value)
                Bounds |= R;
            update(Bounds);
        }
        Shown = std::move(Value);
    }

    std::vector<QRect> Frames;
    std::vector<QRect> Lines;
    std::vector<QRect> Handles;
};

// Shows on the overlay the handles of the child of Parent that a press goes
// to, as the floor of a click that selects: in place of the ones shown, or
// beside them, as a click with the selection key adds.
class TPressHandles : public QObject {
public:
    enum TMode : uint8_t {
        phReplace,
        phAdd
    };
    TPressHandles(QWidget* Parent, TOverlay& Overlay, TMode Mode)
        : Parent(Parent)
        , Overlay(Overlay)
        , Mode(Mode)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        auto* Child = qobject_cast<QWidget*>(Watched);
        if (Event->type() != QEvent::MouseButtonPress || !Child || Child->parentWidget() != Parent)
            return false;
        if (Mode == phAdd)
            Overlay.AddHandles(Child->geometry());
        else
            Overlay.SetHandles({Child->geometry()});
        return false;
    }

private:
    QWidget* const Parent;
    TOverlay& Overlay;
    const TMode Mode;
};

} // namespace bench

// Each benchmark is a program whose main runs its rows.
#define BENCH_MAIN(Run)               \
    int main(int argc, char** argv)   \
    {                                 \
        QApplication App(argc, argv); \
        Run();                        \
        return 0;                     \
    }
