"""The Python half of bench_python: the drag step of bench_python.cpp,
driven from Python. Prints the seconds of each step, one per line.

Usage: drag_step.py CHILDREN TARGETS STEPS
"""

import sys
import time

from PyQt6 import QtCore, QtWidgets
from PyQt6.QtTest import QTest

import gripix

WIDTH, HEIGHT = 1920, 1080


def settle():
    # The same passes as the C++ step: what the move changed is painted.
    for _ in range(2):
        QtCore.QCoreApplication.sendPostedEvents()
        QtCore.QCoreApplication.processEvents()


def main():
    children, targets, steps = (int(a) for a in sys.argv[1:4])
    app = QtWidgets.QApplication(sys.argv[:1])
    form = QtWidgets.QWidget()
    form.setGeometry(0, 0, WIDTH, HEIGHT)
    parent = QtWidgets.QFrame(form)
    parent.setGeometry(0, 0, WIDTH, HEIGHT)
    columns = 1
    while columns * columns * HEIGHT < children * WIDTH:
        columns += 1
    rows = (children + columns - 1) // columns
    cell_w, cell_h = WIDTH // columns, HEIGHT // max(rows, 1)
    labels = []
    for i in range(children):
        label = QtWidgets.QLabel(str(i), parent)
        label.setGeometry((i % columns) * cell_w + 1, (i // columns) * cell_h + 1, cell_w - 2, cell_h - 2)
        labels.append(label)
    controller = gripix.TGripix(parent)
    for label in labels:
        controller.RegisterControl(label)
    controller.ApplySizes = True
    controller.ResizeFrameType = gripix.TReSizeFrameType.tszfButtons
    form.show()
    if not QTest.qWaitForWindowExposed(form):
        sys.exit("The benchmark window was never shown")
    stride = max(1, children // targets)
    for i in range(targets):
        controller.AddTarget(labels[i * stride])
    settle()

    first = controller.Targets(0)
    start = first.mapTo(form, first.rect().center())
    hit = form.childAt(start)
    left = QtCore.Qt.MouseButton.LeftButton
    started = []
    controller.sizeMoveStarted.connect(started.append)
    QTest.mouseMove(hit, hit.mapFrom(form, start))
    QTest.mousePress(hit, left, QtCore.Qt.KeyboardModifier.NoModifier, hit.mapFrom(form, start))
    QtCore.QCoreApplication.sendPostedEvents()
    settle()
    if started != [gripix.TSCState.scsMoving]:
        sys.exit("The press started no drag")
    for step in range(steps):
        to = start + QtCore.QPoint(16 if step % 2 else 8, 0)
        began = time.perf_counter_ns()
        QTest.mouseMove(hit, hit.mapFrom(form, to))
        settle()
        print((time.perf_counter_ns() - began) * 1e-9)
    QTest.mouseRelease(hit, left, QtCore.Qt.KeyboardModifier.NoModifier, hit.mapFrom(form, start))
    return 0


if __name__ == "__main__":
    sys.exit(main())
