#include "app/StartUp.h"

#include "app/DataFolder.h"
#include "app/PatternEditing.h"
#include "app/Utf8Text.h"
#include "app/Version.h"
#include "app/VersionText.h"

#include <filesystem>
#include <system_error>

namespace quilla {

namespace {

bool FileExists(std::u16string_view path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(ToFsPath(path), error);
}

std::u16string DataFolderMessage(const DataFolderResult& folder)
{
    std::u16string message(kDataFolderFailed);
    message += u"\r\n";
    message += folder.path;
    message += u"\r\n";
    message += FromUtf8(folder.status.reason);
    return message;
}

} // namespace

StartUpResult RunStartUp(ApplicationState& state, Platform& platform, UserDialogs& dialogs,
                         StartUpWindow& window)
{
    if (!platform.claimSingleInstance()) {
        return StartUpResult::SecondInstance;
    }

    state.PathSeparator = platform.pathSeparator();
    state.InstallFolder = platform.installFolder();
    const DataFolderResult folder = ResolveDataFolder(platform, window.NativeId());
    if (!folder.status) {
        dialogs.show(kMainCaption, DataFolderMessage(folder), MessageIcon::Warning, MessageButtons::Ok);
        return StartUpResult::Failed;
    }
    state.DataFolder = folder.path;

    window.ShowVersion(VersionBarText(kVersionMajor, kVersionMinor));
    // Also shows the window, so that the question below stands over it.
    platform.setWindowOrder(window.NativeId(), WindowOrder::Topmost);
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
