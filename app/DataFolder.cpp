#include "app/DataFolder.h"

#include <system_error>

namespace quilla {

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

IoStatus CreateDataFolder(std::u16string_view folder)
{
    const std::filesystem::path path = ToFsPath(folder);
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return IoStatus::Success();
    }
    std::filesystem::create_directory(path, error);
    if (error) {
        return IoStatus::Failure(IoStep::MakeFolder, error.message());
    }
    if (!std::filesystem::is_directory(path, error)) {
        // Something that is not a folder already has the name.
        return IoStatus::Failure(IoStep::MakeFolder, std::make_error_code(std::errc::file_exists).message());
    }
    return IoStatus::Success();
}

} // namespace quilla
