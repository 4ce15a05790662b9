/*
 * Packs the virtual files of a drop or paste into one byte block and reads them back.
 * PackVirtualFiles writes everything through PutNumber, least significant byte first.
 * UnpackVirtualFiles checks the start tag, then moves a Block cursor through the rest, with
 * UnpackOne decoding one file at a time. Any bad piece rejects the whole block, as do bytes left
 * after the last file.
 */
#include "core/VirtualFiles.h"

#include <cstddef>

namespace quilla {

namespace {

constexpr std::string_view kStart = "QVF1";
constexpr unsigned char kTooLargeFlag = 1;

// Writes only the low `width` bytes of `value`, least significant first, so any higher bytes are
// dropped: 0x0102 with width 2 gives 02 01.
void PutNumber(std::string& out, std::uint64_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// Reads the block from its start to its end, each piece only where it lies
// wholly inside.
class Block
{
public:
    explicit Block(std::string_view bytes) : rest_(bytes) {}

    // A short block returns false without consuming anything or touching `value`.
    bool Number(std::size_t width, std::uint64_t& value)
    {
        if (rest_.size() < width) {
            return false;
        }
        value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            value |= std::uint64_t{static_cast<unsigned char>(rest_[i])} << (8 * i);
        }
        rest_.remove_prefix(width);
        return true;
    }

    // Compares the 64-bit length before narrowing it, so a huge claimed length fails here rather
    // than being truncated.
    bool Piece(std::uint64_t length, std::string_view& piece)
    {
        if (length > rest_.size()) {
            return false;
        }
        piece = rest_.substr(0, static_cast<std::size_t>(length));
        rest_.remove_prefix(static_cast<std::size_t>(length));
        return true;
    }

    bool Ended() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

bool UnpackOne(Block& block, VirtualFile& file)
{
    std::uint64_t flag = 0;
    std::uint64_t nameUnits = 0;
    std::string_view name;
    std::uint64_t length = 0;
    std::string_view bytes;
    // The name length is read in 4 bytes, so doubling it to get the byte count cannot overflow 64
    // bits. Any flag bit other than the too-large one rejects the file.
    if (!block.Number(1, flag) || (flag & ~std::uint64_t{kTooLargeFlag}) != 0 ||
        !block.Number(4, nameUnits) || !block.Piece(nameUnits * 2, name) || !block.Number(8, length) ||
        !block.Piece(length, bytes)) {
        return false;
    }
    file.tooLarge = flag == kTooLargeFlag;
    // A too-large file must carry no bytes, as PackVirtualFiles writes it.
    if (file.tooLarge && !bytes.empty()) {
        return false;
    }
    // Two bytes per unit, low byte first: 41 00 gives u'A'.
    file.name.resize(name.size() / 2);
    for (std::size_t i = 0; i < file.name.size(); ++i) {
        file.name[i] = static_cast<char16_t>(static_cast<unsigned char>(name[2 * i]) |
                                             (static_cast<unsigned char>(name[2 * i + 1]) << 8));
    }
    file.bytes = bytes;
    return true;
}

} // namespace

std::string PackVirtualFiles(const std::vector<VirtualFile>& files)
{
    std::string packed(kStart);
    PutNumber(packed, files.size(), 4);
    for (const VirtualFile& file : files) {
        packed += static_cast<char>(file.tooLarge ? kTooLargeFlag : 0);
        PutNumber(packed, file.name.size(), 4);
        for (const char16_t unit : file.name) {
            PutNumber(packed, unit, 2);
        }
        // A too-large file is written with length 0, whatever its bytes hold.
        const std::string_view bytes = file.tooLarge ? std::string_view() : std::string_view(file.bytes);
        PutNumber(packed, bytes.size(), 8);
        packed += bytes;
    }
    return packed;
}

std::optional<std::vector<VirtualFile>> UnpackVirtualFiles(std::string_view packed)
{
    if (packed.substr(0, kStart.size()) != kStart) {
        return std::nullopt;
    }
    Block block(packed.substr(kStart.size()));
    std::uint64_t count = 0;
    if (!block.Number(4, count)) {
        return std::nullopt;
    }
    std::vector<VirtualFile> files;
    // One by one: a count that claims more than the block holds fails at the
    // first file missing, not at an allocation.
    for (std::uint64_t i = 0; i < count; ++i) {
        VirtualFile file;
        if (!UnpackOne(block, file)) {
            return std::nullopt;
        }
        files.push_back(std::move(file));
    }
    // Bytes after the last counted file mean this is not such a block.
    if (!block.Ended()) {
        return std::nullopt;
    }
    return files;
}

} // namespace quilla
