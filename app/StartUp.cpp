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

StartUpResult Fail(UserDialogs& dialogs, std::u16string_view message)
{
    dialogs.Show(kMainCaption, message, MessageIcon::Warning, MessageButtons::Ok);
    return StartUpResult::Failed;
}

} // namespace

StartUpResult RunStartUp(ApplicationState& state, Platform& platform, UserDialogs& dialogs,
                         StartUpWindow& window)
{
    const FolderPath install = platform.InstallFolder();
    const FolderPath applicationData = platform.ApplicationDataFolder(window.NativeId());
    // Composed only: nothing is made before the claim.
    const std::u16string dataFolder = ComposeDataFolder(applicationData.path, install.path);
    // A folder is named as the system gave it, each byte that is not text shown
    // as U+FFFD, so that the user can find it.
    if (!install.usable) {
        return Fail(dialogs,
                    MessageLines({kUnusableFolderPath, std::u16string(kInstallFolderLabel) + install.path,
                                  kMoveInstallFolder}));
    }
    if (!applicationData.usable) {
        return Fail(dialogs, MessageLines({kUnusableFolderPath, std::u16string(kDataFolderLabel) + dataFolder,
                                           kRenameDataFolder}));
    }

    // One Quilla per data folder: copies installed in different places under the
    // same name share the pattern and the scratch file, so they never run together.
    if (!platform.ClaimSingleInstance(dataFolder)) {
        platform.ShowRunningInstance(dataFolder, kMainCaption);
        return StartUpResult::SecondInstance;
    }

    if (!platform.Codec().Available()) {
        return Fail(dialogs, MessageLines({kCodePageMissing, kAddCodePage}));
    }

    state.InstallFolder = install.path;
    if (const IoStatus made = CreateDataFolder(dataFolder); !made) {
        return Fail(dialogs, MessageLines({kDataFolderFailed, dataFolder, FailureText(made)}));
    }
    state.DataFolder = dataFolder;

    window.ShowVersion(VersionBarText(kVersionText));
    // Also shows the window, so that the question below stands over it.
    window.ShowTopmost();
    window.PrepareEditor();

    if (FileExists(state.InData(kPatternFileName))) {
        ReloadPattern(state, platform.Codec());
    } else if (dialogs.Show(kMainCaption, kNoPatternQuestion, MessageIcon::Information,
                            MessageButtons::YesNo) == MessageAnswer::Yes) {
        window.OpenPatternEditor();
    }
    return StartUpResult::Running;
}

} // namespace quilla
