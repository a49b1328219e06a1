// Free placement: the controller's registered controls asked free of their
// layouts whenever editing starts or a control joins.
#include <gripix/freeplacement_p.h>

namespace gripix {

void TFreePlacement::FreeAll()
{
    for (QWidget* Control : Host.RegisteredControls())
        Free(Control);
}

void TFreePlacement::Free(QWidget* Control)
{
    if (Enabled && Host.Editing())
        Release.Free(Control);
}

} // namespace gripix
