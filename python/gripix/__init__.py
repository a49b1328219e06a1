"""The gripix controller for PyQt6 programs.

The compiled bindings keep the C++ namespaces; the package gives their
members at its top level: gripix.TGripix, gripix.TSCState, gripix.SetTag.
"""

from PyQt6 import QtWidgets  # noqa: F401  (the bindings' base classes load first)

from ._gripix import GripixError, gripix as _gripix_ns

GripixError.__module__ = __name__
__all__ = ["GripixError"]


def _export(namespace):
    for name in dir(namespace):
        if name.startswith("_") or name == "platform":
            continue
        globals()[name] = getattr(namespace, name)
        __all__.append(name)


_export(_gripix_ns)
_export(_gripix_ns.platform)
del _export, _gripix_ns
