#pragma once

#include "core/IoStatus.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace quilla {

// Replaces the file at `path` with `bytes` in one piece: the bytes go to a
// temporary file beside it, which then takes the target's name. A failed or
// interrupted write leaves the old file as it was, never half written.
IoStatus ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);

// Reads the whole file. On failure the status says why and `bytes` holds what
// was read before it.
IoStatus ReadFileContents(const std::filesystem::path& path, std::string& bytes);

} // namespace quilla
