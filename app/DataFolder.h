#pragma once

#include "core/IoStatus.h"
#include "platform/Platform.h"

#include <string>
#include <string_view>

namespace quilla {

// The data folder bears the name of the install folder, inside the user's
// application-data folder: the install folder's tail (from its last separator
// on, separator included) is appended to the application-data folder.
// An install folder at the root ("/", "D:\") gives the application-data folder
// itself followed by the separator.
std::u16string ComposeDataFolder(std::u16string_view applicationData, std::u16string_view installFolder,
                                 char16_t separator);

// Creates the data folder, one level only, when no directory stands there yet.
// The status says why it could not be made, when it could not.
IoStatus CreateDataFolder(std::u16string_view folder);

} // namespace quilla
