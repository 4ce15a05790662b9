#pragma once

#include "core/IoStatus.h"
#include "platform/Platform.h"

#include <string>
#include <string_view>

namespace quilla {

// The data folder bears the name of the install folder, inside the user's
// application-data folder. An install folder at the root ("/", "D:\") gives
// the application-data folder itself, followed by a separator; without an
// application-data folder, the folder of that name is at the root of the
// current drive.
std::u16string ComposeDataFolder(std::u16string_view applicationData, std::u16string_view installFolder);

// Creates the data folder, one level only, when no directory stands there yet.
// The status says why it could not be made, when it could not.
IoStatus CreateDataFolder(std::u16string_view folder);

} // namespace quilla
