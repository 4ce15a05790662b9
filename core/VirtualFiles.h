#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// A file that exists only in a drag or on the clipboard: the messages a
// Windows mail program drags or copies ("virtual files", each a name in
// FileGroupDescriptorW and its bytes in FileContents).
struct VirtualFile
{
    std::u16string name; // as the program names it ("ご注文.eml"), without a folder
    std::string bytes;
    bool tooLarge = false; // beyond what is taken of one file or of them all: no bytes
};

// The type under which the platform hands every virtual file of a drop or a
// paste to the text boxes at once, packed as below.
constexpr std::string_view kVirtualFilesType = "application/x-quilla-virtual-files";

// All the files of an offer together are taken up to this size; the files
// past it come marked too large, as a file beyond the largest mail does.
constexpr std::uint64_t kLargestVirtualFiles = std::uint64_t{256} << 20;

// The files in one block of bytes, in their order: "QVF1", their number, and
// for each a flag byte (1: too large), its name's length in UTF-16 units and
// the name (little-endian), its bytes' length (8 bytes) and the bytes. All
// numbers little-endian.
std::string PackVirtualFiles(const std::vector<VirtualFile>& files);

// The files of such a block, or nothing when it is not one: another start, a
// length that runs past the end, bytes left over, an unknown flag. Nothing is
// allocated beyond the block's own size.
std::optional<std::vector<VirtualFile>> UnpackVirtualFiles(std::string_view packed);

} // namespace quilla
