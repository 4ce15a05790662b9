#include "app/StartUp.h"

#include "app/DataFolder.h"
#include "app/PatternEditing.h"
#include "app/UserTexts.h"
#include "app/Version.h"
#include "app/VersionText.h"

#include <filesystem>
#include <system_error>

namespace quilla {

namespace {

bool FileExists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::u16string DataFolderMessage(const DataFolderResult& folder)
{
    return MessageLines({kDataFolderFailed, folder.path, FailureText(folder.status)});
}

} // namespace

StartUpResult RunStartUp(ApplicationState& state, Platform& platform, UserDialogs& dialogs,
                         StartUpWindow& window)
{
    if (!platform.claimSingleInstance()) {
        return StartUpResult::SecondInstance;
    }

    state.InstallFolder = platform.installFolder();
    const DataFolderResult folder = ResolveDataFolder(platform);
    if (!folder.status) {
        dialogs.show(kMainCaption, DataFolderMessage(folder), MessageIcon::Warning, MessageButtons::Ok);
        return StartUpResult::Failed;
    }
    state.DataFolder = folder.path;

    window.ShowVersion(VersionBarText(kVersionMajor, kVersionMinor));
    // Also shows the window, so that the question below stands over it.
    window.ShowTopmost();
    window.PrepareEditor();

    if (FileExists(state.InData(kPatternFileName))) {
        ReloadPattern(state, platform.ansiCodec());
    } else if (dialogs.show(kMainCaption, kNoPatternQuestion, MessageIcon::Information, MessageButtons::YesNo) ==
               MessageAnswer::Yes) {
        window.OpenPatternEditor();
    }
    return StartUpResult::Running;
}

} // namespace quilla
