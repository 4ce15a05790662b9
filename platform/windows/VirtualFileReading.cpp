#include "platform/windows/VirtualFileReading.h"

#include "platform/windows/WideText.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <optional>
#include <shlobj.h>

namespace quilla {

namespace {

// Bytes asked of a stream at a time.
constexpr ULONG kStreamChunk = 64 * 1024;

CLIPFORMAT Format(const wchar_t* name)
{
    return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(name));
}

// A medium from GetData, released with the object.
class Medium
{
public:
    Medium() = default;
    ~Medium()
    {
        if (got_) {
            ReleaseStgMedium(&medium_);
        }
    }
    Medium(const Medium&) = delete;
    Medium& operator=(const Medium&) = delete;

    bool Get(IDataObject& data, CLIPFORMAT format, LONG index, DWORD media)
    {
        FORMATETC asked{format, nullptr, DVASPECT_CONTENT, index, media};
        got_ = data.GetData(&asked, &medium_) == S_OK;
        return got_ && (medium_.tymed & media) != 0;
    }
    const STGMEDIUM& operator*() const { return medium_; }

private:
    STGMEDIUM medium_ = {};
    bool got_ = false;
};

// The descriptors the block holds, at most as many as it says it has.
std::vector<FILEDESCRIPTORW> Descriptors(IDataObject& data)
{
    Medium medium;
    if (!medium.Get(data, Format(L"FileGroupDescriptorW"), -1, TYMED_HGLOBAL)) {
        return {};
    }
    const HGLOBAL block = (*medium).hGlobal;
    const SIZE_T size = GlobalSize(block);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (bytes == nullptr) {
        return {};
    }
    std::vector<FILEDESCRIPTORW> files;
    const std::size_t start = offsetof(FILEGROUPDESCRIPTORW, fgd);
    if (size >= start) {
        UINT count = 0;
        std::memcpy(&count, bytes + offsetof(FILEGROUPDESCRIPTORW, cItems), sizeof count);
        files.resize(std::min<std::size_t>(count, (size - start) / sizeof(FILEDESCRIPTORW)));
        std::memcpy(files.data(), bytes + start, files.size() * sizeof(FILEDESCRIPTORW));
    }
    GlobalUnlock(block);
    return files;
}

std::u16string NameOf(const FILEDESCRIPTORW& file)
{
    return FromWide(std::wstring_view(file.cFileName, wcsnlen(file.cFileName, MAX_PATH)));
}

std::optional<std::uint64_t> DeclaredSize(const FILEDESCRIPTORW& file)
{
    if ((file.dwFlags & FD_FILESIZE) == 0) {
        return std::nullopt;
    }
    return (std::uint64_t{file.nFileSizeHigh} << 32) | file.nFileSizeLow;
}

bool IsFolder(const FILEDESCRIPTORW& file)
{
    return (file.dwFlags & FD_ATTRIBUTES) != 0 && (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Up to `wanted` bytes of a memory block: the block may be larger than the file.
bool FromGlobal(HGLOBAL block, std::uint64_t wanted, std::string& bytes)
{
    const auto* start = static_cast<const char*>(GlobalLock(block));
    if (start == nullptr) {
        return false;
    }
    bytes.assign(start, static_cast<std::size_t>(std::min<std::uint64_t>(GlobalSize(block), wanted)));
    GlobalUnlock(block);
    return true;
}

// Up to `wanted` bytes of a stream from its start, a chunk at a time: its own
// idea of its size is not asked.
bool FromStream(IStream& stream, std::uint64_t wanted, std::string& bytes)
{
    const LARGE_INTEGER start = {};
    stream.Seek(start, STREAM_SEEK_SET, nullptr); // a stream that cannot seek is read from where it is
    while (bytes.size() < wanted) {
        const auto ask = static_cast<ULONG>(std::min<std::uint64_t>(kStreamChunk, wanted - bytes.size()));
        const std::size_t at = bytes.size();
        bytes.resize(at + ask);
        ULONG got = 0;
        const HRESULT read = stream.Read(bytes.data() + at, ask, &got);
        bytes.resize(at + std::min(got, ask));
        if (FAILED(read)) {
            return false;
        }
        if (got == 0) {
            break;
        }
    }
    return true;
}

// File `index`'s bytes, no more than `wanted`.
std::string Contents(IDataObject& data, LONG index, std::uint64_t wanted)
{
    const CLIPFORMAT contents = Format(L"FileContents");
    std::string bytes;
    Medium inMemory;
    if (inMemory.Get(data, contents, index, TYMED_HGLOBAL) &&
        FromGlobal((*inMemory).hGlobal, wanted, bytes)) {
        return bytes;
    }
    bytes.clear();
    Medium asStream;
    if (asStream.Get(data, contents, index, TYMED_ISTREAM) && (*asStream).pstm != nullptr &&
        FromStream(*(*asStream).pstm, wanted, bytes)) {
        return bytes;
    }
    return {};
}

} // namespace

std::vector<VirtualFile> ReadVirtualFiles(IDataObject& data, std::uint64_t largestFile,
                                          std::uint64_t largestTotal)
{
    std::vector<VirtualFile> files;
    std::uint64_t taken = 0;
    const std::vector<FILEDESCRIPTORW> descriptors = Descriptors(data);
    for (std::size_t index = 0; index < descriptors.size(); ++index) {
        const FILEDESCRIPTORW& descriptor = descriptors[index];
        if (IsFolder(descriptor)) {
            continue;
        }
        VirtualFile file{NameOf(descriptor), {}, false};
        const std::uint64_t limit = std::min(largestFile, largestTotal - taken);
        const std::optional<std::uint64_t> declared = DeclaredSize(descriptor);
        if (declared.has_value() && *declared > limit) {
            file.tooLarge = true;
        } else {
            // One byte beyond the limit tells a file that is too large.
            const std::uint64_t wanted = declared.has_value() ? *declared : limit + 1;
            file.bytes = Contents(data, static_cast<LONG>(index), wanted);
            if (file.bytes.size() > limit) {
                file.bytes.clear();
                file.tooLarge = true;
            }
        }
        taken += file.bytes.size();
        files.push_back(std::move(file));
    }
    return files;
}

} // namespace quilla
