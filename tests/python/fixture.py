"""The Python tests' edited window and real mouse input, as the C++ tests
have them: a top-level form holding the panel that owns the controller, and
a pointer that delivers Qt events to the widget under a point."""

import os
import sys

from PyQt6 import QtCore, QtWidgets
from PyQt6.QtTest import QTest

import gripix

HERE = os.path.dirname(os.path.abspath(__file__))
APP = QtWidgets.QApplication.instance() or QtWidgets.QApplication(sys.argv[:1])


class EditedForm:
    """A shown form with a panel, its controller and two registered labels."""

    def __init__(self):
        self.form = QtWidgets.QWidget()
        self.form.setGeometry(100, 100, 400, 300)
        self.panel = QtWidgets.QFrame(self.form)
        self.panel.setGeometry(0, 0, 400, 260)
        self.controller = gripix.TGripix(self.panel)
        self.first = self.add(QtCore.QRect(40, 40, 100, 50), "First")
        self.second = self.add(QtCore.QRect(200, 40, 100, 50), "Second")
        self.form.show()
        assert QTest.qWaitForWindowExposed(self.form)

    def add(self, bounds, name):
        label = QtWidgets.QLabel(name, self.panel)
        label.setObjectName(name)
        label.setGeometry(bounds)
        label.show()
        self.controller.RegisterControl(label)
        return label

    def centre(self, widget):
        return self.form.mapFromGlobal(widget.mapToGlobal(widget.rect().center()))

    def close(self):
        self.form.deleteLater()
        QtCore.QCoreApplication.sendPostedEvents(None, QtCore.QEvent.Type.DeferredDelete)


class Pointer:
    """Real Qt mouse input on a form; dispatch lets the deferred click run."""

    def __init__(self, form):
        self.form = form
        self.last = None

    def under(self, point):
        hit = self.form.childAt(point) or self.form
        local = hit.mapFrom(self.form, point)
        # QTest takes a null point for the widget's centre: aim from the parent.
        while local.isNull() and hit is not self.form:
            local = hit.mapToParent(local)
            hit = hit.parentWidget()
        return hit, local

    def press(self, point):
        hit, local = self.under(point)
        QTest.mouseMove(hit, local)
        QTest.mousePress(hit, QtCore.Qt.MouseButton.LeftButton, QtCore.Qt.KeyboardModifier.NoModifier, local)
        self.last = hit

    # Moves and the release go to the widget that got the press, as Qt's implicit grab does.
    def move(self, point):
        QTest.mouseMove(self.last, self.last.mapFrom(self.form, point))

    def release(self, point):
        QTest.mouseRelease(self.last, QtCore.Qt.MouseButton.LeftButton, QtCore.Qt.KeyboardModifier.NoModifier,
                           self.last.mapFrom(self.form, point))
        self.last = None

    @staticmethod
    def dispatch():
        QtCore.QCoreApplication.sendPostedEvents()

    # A click as a user makes it: the deferred click is handled while the button is down.
    def click(self, point):
        self.press(point)
        self.dispatch()
        self.release(point)

    # The first click on a control selects it; a press on a selected one drags.
    def drag(self, start, *through):
        self.press(start)
        self.dispatch()
        for point in through:
            self.move(point)
        self.release(through[-1])
