// A drag step driven from Python against the same step driven from C++:
// the C++ half runs here, the Python half (drag_step.py) in the system
// Python with this build's module. The floor is the C++ step, so the ratio
// is what the binding adds.
#include "../bench.h"

#include <QProcess>

using namespace bench;

namespace {

constexpr int Steps = 200;

// The pointer's offset at step Step: back and forth by one grid step, so
// that every step changes every target's bounds.
QPoint Offset(int Step)
{
    return QPoint(Step % 2 ? 16 : 8, 0);
}

// The same passes as the Python step: what the move changed is painted.
void SettleStep()
{
    for (int Pass = 0; Pass < 2; ++Pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

TSamples CppSteps(int Children, int Targets)
{
    TEditedParent G(Children);
    G.Controller->SetApplySizes(true);
    G.Controller->SetResizeFrameType(tszfButtons);
    G.Select(Targets, 20);
    const QPoint From = G.Centre(G.Controller->Targets(0));
    G.Pointer.Press(From);
    G.Pointer.Dispatch();
    SettleStep();
    TSamples S;
    if (G.Controller->State() != scsMoving)
        return S;
    for (int Step = 0; Step < Steps; ++Step) {
        const QPoint To = From + Offset(Step);
        S.Values.push_back(Seconds([&] {
            G.Pointer.Move(To);
            SettleStep();
        }));
    }
    G.Pointer.Release(From);
    return S;
}

TSamples PythonSteps(int Children, int Targets, QString& Error)
{
    QProcess Python;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert("PYTHONPATH", GRIPIX_PYTHON_PATH);
    Python.setProcessEnvironment(Environment);
    Python.start(GRIPIX_PYTHON, {GRIPIX_DRAG_STEP, QString::number(Children), QString::number(Targets), QString::number(Steps)});
    TSamples S;
    if (!Python.waitForFinished(120000) || Python.exitCode() != 0) {
        Error = QString::fromUtf8(Python.readAllStandardError()).trimmed();
        return S;
    }
    for (const QByteArray& Line : Python.readAllStandardOutput().split('\n'))
        if (!Line.isEmpty())
            S.Values.push_back(Line.toDouble());
    return S;
}

void Run()
{
    TTable Table("Python (floor: the same drag step driven from C++)");
    constexpr int Children = 1000;
    for (int Targets : {1, 100}) {
        const std::string Name = "drag step from Python, " + std::to_string(Targets) + " targets, "
            + std::to_string(Children) + " children";
        const TSamples Cpp = CppSteps(Children, Targets);
        QString Error;
        const TSamples Python = PythonSteps(Children, Targets, Error);
        if (Cpp.Values.empty() || Python.Values.empty())
            Table.NotMeasured("python", Name, "not measured",
                              Cpp.Values.empty() ? "the press started no drag" : Error.toStdString());
        else
            Table.Row("python", Name, Python, Cpp, uSeconds);
    }
}

} // namespace

BENCH_MAIN(Run)
