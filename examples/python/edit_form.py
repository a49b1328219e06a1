#!/usr/bin/env python3
"""Edits a Qt Designer form at run time with the gripix controller.

Usage: edit_form.py [form.ui]   (without an argument, the form beside this file)

Click a control to select it, drag to move it, drag a handle to resize it;
drag on the bare form to select with a band. Moved controls snap onto their
siblings. Ctrl+Z undoes, Ctrl+Shift+Z redoes, Escape during a drag cancels
it, Ctrl+Q closes. The layout is saved beside the form on close (form.layout.json) and
restored on the next start.
"""

import os
import sys

from PyQt6 import QtCore, QtGui, QtWidgets, uic

import gripix

VK_ESCAPE = 27


def main():
    app = QtWidgets.QApplication(sys.argv)
    ui_file = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "edit_form.ui")
    layout_file = os.path.splitext(ui_file)[0] + ".layout.json"

    form = uic.loadUi(ui_file)
    form.show()

    controller = gripix.TGripix(form)
    controller.FreePlacement = True
    controller.MarqueeSelect = True
    controller.SnapToSiblings = True
    controller.CancelDragKey = VK_ESCAPE
    controller.RegisterControlR(form, gripix.TRecursionVector.trecChild, True)

    stack = QtGui.QUndoStack(form)
    controller.SetUndoStack(stack)
    undo = stack.createUndoAction(form)
    undo.setShortcut(QtGui.QKeySequence.StandardKey.Undo)
    redo = stack.createRedoAction(form)
    redo.setShortcut(QtGui.QKeySequence.StandardKey.Redo)
    close = QtGui.QAction("Close", form)
    close.setShortcut(QtGui.QKeySequence.StandardKey.Quit)
    close.triggered.connect(form.close)
    form.addActions([undo, redo, close])

    # The std::function events stay in C++; Python listens to the signals.
    def show_selection():
        names = [w.objectName() for w in controller.getSelected()]
        form.setWindowTitle(f"{os.path.basename(ui_file)}: {', '.join(names) or 'nothing selected'}")

    controller.targetsChanged.connect(show_selection)
    show_selection()

    if os.path.exists(layout_file):
        saved = QtCore.QFile(layout_file)
        if saved.open(QtCore.QIODevice.OpenModeFlag.ReadOnly):
            ok, error = controller.RestoreLayout(saved)
            if not ok:
                print(f"{layout_file}: {error}", file=sys.stderr)

    def save():
        ok, error = controller.SaveLayout(layout_file)
        if not ok:
            print(error, file=sys.stderr)

    app.aboutToQuit.connect(save)
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
