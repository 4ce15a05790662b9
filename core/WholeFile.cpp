#include "core/WholeFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace quilla {

namespace {

std::string DescribeErrno(const char* what, int error)
{
    return std::string(what) + ": " + std::generic_category().message(error);
}

} // namespace

IoStatus ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes)
{
    std::filesystem::path temporary = path;
    temporary += ".new";
    {
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return IoStatus::failure(DescribeErrno("cannot create", errno != 0 ? errno : EIO));
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            const int error = errno != 0 ? errno : EIO;
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return IoStatus::failure(DescribeErrno("cannot write", error));
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return IoStatus::failure("cannot replace: " + error.message());
    }
    return IoStatus::success();
}

IoStatus ReadFileContents(const std::filesystem::path& path, std::string& bytes)
{
    bytes.clear();
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return IoStatus::failure(DescribeErrno("cannot read", EISDIR));
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return IoStatus::failure(DescribeErrno("cannot open", errno != 0 ? errno : EIO));
    }
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        // What was read before the failure stays with the caller.
        return IoStatus::failure(DescribeErrno("cannot read", errno != 0 ? errno : EIO));
    }
    return IoStatus::success();
}

} // namespace quilla
