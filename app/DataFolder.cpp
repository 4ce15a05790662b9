/*
 * Names and makes the data folder. ComposeDataFolder joins the install folder's last component
 * onto the application-data folder, so install /opt/quilla under data root /home/u/.data gives
 * /home/u/.data/quilla. CreateDataFolder makes that single folder and reports any failure at the
 * MakeFolder step.
 */
#include "app/DataFolder.h"

#include <system_error>

namespace quilla {

std::u16string ComposeDataFolder(std::u16string_view applicationData, std::u16string_view installFolder)
{
    return FileIn(applicationData, ToFsPath(installFolder).filename().u16string()).u16string();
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
    // Checked again because creation can end without an error code while still no folder stands at
    // the path.
    if (!std::filesystem::is_directory(path, error)) {
        // Something that is not a folder already has the name.
        return IoStatus::Failure(IoStep::MakeFolder, std::make_error_code(std::errc::file_exists).message());
    }
    return IoStatus::Success();
}

} // namespace quilla
