#pragma once

#include <string>

namespace quilla {

// The version bar's caption: "Ver. " + major + "." + minor in two digits + five
// spaces. The label is right-aligned, so the spaces keep the text off the edge.
std::u16string VersionBarText(int major, int minor);

} // namespace quilla
