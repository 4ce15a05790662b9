#pragma once

#include "output/OutputContext.h"

#include <chrono>
#include <string_view>

namespace quilla {

// The companion address-book application's fixed names.
inline constexpr std::u16string_view kCompanionProgram = u"tellu.exe";
inline constexpr std::u16string_view kCompanionArgument = u"obrik";
inline constexpr std::u16string_view kCompanionWindowTitle = u"Tellura[Orvanetアプリ]";
inline constexpr std::u16string_view kCompanionNotice = u"123_1";

// How long the hand-off waits for the main window to hold the focus again
// before it brings the companion's window to the front.
inline constexpr std::chrono::milliseconds kFocusPatience{2000};

// Writes the fields of `mailText` to the hand-off file in the data folder, then
// starts the companion from the install folder, brings its window to the front
// and notifies it. Without the companion, offers its download page. A hand-off
// file that cannot be written is reported, and the companion is left alone then.
void SendToCompanion(OutputContext& context, std::u16string_view mailText);

} // namespace quilla
