#pragma once

#include <string>
#include <string_view>

namespace quilla {

// The version bar's caption: "Ver. " + the version as users read it ("21.00")
// + five spaces. The label is right-aligned, so the spaces keep the text off
// the edge.
std::u16string VersionBarText(std::u16string_view version);

} // namespace quilla
