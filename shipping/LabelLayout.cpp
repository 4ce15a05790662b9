/*
 * Looks a preset's layout up in the included table, indexed by the preset's enum value.
 */
#include "shipping/LabelLayout.h"

namespace quilla {

namespace {

#include "CarrierLayouts.inc"

static_assert(std::size(kPresetLayouts) == kPresetCount, "a layout for each preset");

} // namespace

const PresetLayout& LayoutOf(Preset preset)
{
    return kPresetLayouts[static_cast<std::size_t>(preset)];
}

} // namespace quilla
