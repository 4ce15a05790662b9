#include "core/WholeFile.h"

#include "core/FileReplacement.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace quilla {

namespace {

IoStatus ErrnoFailure(IoStep step, int error)
{
    return IoStatus::Failure(step, std::generic_category().message(error));
}

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reading goes through C's files rather than a stream: the first stream a
// program opens sets up the C++ locales, which pages in a quarter of a MiB of
// the standard library, and start-up would pay that for the pattern file
// alone (docs/performance.md).
std::FILE* OpenToRead(const std::filesystem::path& path)
{
#ifdef _WIN32
    return _wfopen(path.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

} // namespace

IoStatus ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes)
{
    FileReplacement file(path);
    file.Append(bytes);
    return file.Commit();
}

IoStatus ReadFileContents(const std::filesystem::path& path, std::string& bytes)
{
    bytes.clear();
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return ErrnoFailure(IoStep::Read, EISDIR);
    }
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> in(OpenToRead(path));
    if (!in) {
        return ErrnoFailure(IoStep::Open, errno != 0 ? errno : EIO);
    }
    // Read straight into `bytes`, with room for the whole file at the first go
    // (and one byte more, to meet the end), so that a mail of many megabytes
    // is neither copied piecewise nor moved as the buffer grows. A file that
    // grows meanwhile still reads to its end.
    constexpr std::size_t kChunk = 1 << 16;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::size_t room = error ? kChunk : std::max(static_cast<std::size_t>(size) + 1, kChunk);
    for (;;) {
        const std::size_t filled = bytes.size();
        bytes.resize(filled + room);
        const std::size_t got = std::fread(bytes.data() + filled, 1, room, in.get());
        bytes.resize(filled + got);
        if (got < room) {
            break;
        }
        room = kChunk;
    }
    if (std::ferror(in.get()) != 0) {
        // What was read before the failure stays with the caller.
        return ErrnoFailure(IoStep::Read, errno != 0 ? errno : EIO);
    }
    return IoStatus::Success();
}

} // namespace quilla
