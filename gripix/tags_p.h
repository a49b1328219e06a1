#pragma once
// The tag rules: pure tests of a control's Tag against the controller's tag
// record. They read the tag record and the number of targets, nothing else.

#include <gripix/gripix_export.h>
#include <gripix/types.h>

namespace gripix {

// Whether the tags forbid a move (Sizing false) or a resize (Sizing true).
// X and Y stand for the horizontal and vertical side of the request and are
// only tested for being non-zero.
GRIPIX_AUTOTEST_EXPORT bool TagBlocks(const TGripixTags& Tags, int TargetCount, int X, int Y, bool Sizing, intptr_t Tag);
// Whether the tags allow the change; asked instead of TagBlocks in move-only mode.
GRIPIX_AUTOTEST_EXPORT bool TagPermits(const TGripixTags& Tags, int TargetCount, int X, int Y, bool Sizing, intptr_t Tag);
// Whether a handle at Pos is allowed in move-only mode.
GRIPIX_AUTOTEST_EXPORT bool BtnPermittedByTag(const TGripixTags& Tags, int TargetCount, TBtnPos Pos, intptr_t Tag);
// Whether the tags disable the handle at Pos.
GRIPIX_AUTOTEST_EXPORT bool BtnDisabledByTag(intptr_t Tag, TBtnPos Pos, int TargetCount, const TGripixTags& Tags);

} // namespace gripix
