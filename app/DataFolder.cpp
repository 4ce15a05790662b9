#include "app/DataFolder.h"

#include <system_error>

namespace quilla {

namespace {

IoStatus MakeFolderIfMissing(std::u16string_view folder)
{
    const std::filesystem::path path = ToFsPath(folder);
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return IoStatus::success();
    }
    std::filesystem::create_directory(path, error);
    if (error) {
        return IoStatus::failure(error.message());
    }
    if (!std::filesystem::is_directory(path, error)) {
        // Something that is not a folder already has the name.
        return IoStatus::failure(std::make_error_code(std::errc::file_exists).message());
    }
    return IoStatus::success();
}

} // namespace

std::u16string ComposeDataFolder(std::u16string_view applicationData, std::u16string_view installFolder,
                                 char16_t separator)
{
    const std::size_t lastSeparator = installFolder.rfind(separator);
    std::u16string folder(applicationData);
    if (lastSeparator != std::u16string_view::npos) {
        folder += installFolder.substr(lastSeparator);
    }
    return folder;
}

DataFolderResult ResolveDataFolder(Platform& platform, NativeWindow owner)
{
    DataFolderResult result;
    result.path = ComposeDataFolder(platform.applicationDataFolder(owner), platform.installFolder(),
                                    platform.pathSeparator());
    result.status = MakeFolderIfMissing(result.path);
    return result;
}

} // namespace quilla
