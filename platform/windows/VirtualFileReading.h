#pragma once

#include "core/VirtualFiles.h"

#include <windows.h>

#include <cstdint>
#include <objidl.h>
#include <vector>

namespace quilla {

// The virtual files a data object offers (a drag's or the clipboard's): the
// names in FileGroupDescriptorW, and for each file its bytes in FileContents,
// asked for by its index (FORMATETC::lindex) in memory or as a stream. What
// the object says is not trusted:
// - no more files than the descriptor's block holds, whatever its count says;
// - a file's bytes only up to the size the descriptor gives, when it gives one;
// - a file beyond `largestFile`, or past `largestTotal` for all files
//   together, comes marked too large, and no more of it is read than the
//   limit and one byte;
// - a file whose bytes the object does not give comes empty.
// Folders in the descriptor are left out. Nothing when the object offers no
// descriptor.
std::vector<VirtualFile> ReadVirtualFiles(IDataObject& data, std::uint64_t largestFile,
                                          std::uint64_t largestTotal);

} // namespace quilla
