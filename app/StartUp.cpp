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

std::u16string DataFolderMessage(std::u16string_view folder, const IoStatus& status)
{
    std::u16string message(kDataFolderFailed);
    message += u"\r\n";
    message += folder;
    message += u"\r\n";
    message += FromUtf8(status.reason);
    return message;
}

// The folder is named as the system gave it, each byte that is not text shown
// as U+FFFD, so that the user can find it.
std::u16string UnusableFolderMessage(std::u16string_view label, std::u16string_view folder,
                                     std::u16string_view remedy)
{
    std::u16string message(kUnusableFolderPath);
    message += u"\r\n";
    message += label;
    message += folder;
    message += u"\r\n";
    message += remedy;
    return message;
}

StartUpResult Fail(UserDialogs& dialogs, std::u16string_view message)
{
    dialogs.show(kMainCaption, message, MessageIcon::Warning, MessageButtons::Ok);
    return StartUpResult::Failed;
}

} // namespace

StartUpResult RunStartUp(ApplicationState& state, Platform& platform, UserDialogs& dialogs,
                         StartUpWindow& window)
{
    state.PathSeparator = platform.pathSeparator();
    const FolderPath install = platform.installFolder();
    const FolderPath applicationData = platform.applicationDataFolder(window.NativeId());
    // Composed only: nothing is made before the claim.
    const std::u16string dataFolder =
        ComposeDataFolder(applicationData.path, install.path, state.PathSeparator);
    if (!install.usable) {
        return Fail(dialogs, UnusableFolderMessage(u"Quilla のあるフォルダ：", install.path,
                                                   u"扱える文字だけの名前のフォルダに Quilla を移してから、"
                                                   u"もう一度起動して下さい"));
    }
    if (!applicationData.usable) {
        return Fail(dialogs,
                    UnusableFolderMessage(u"データフォルダ：", dataFolder,
                                          u"扱える文字だけの名前のフォルダをデータフォルダの場所にしてから、"
                                          u"もう一度起動して下さい"));
    }

    // One Quilla per data folder: copies installed in different places under the
    // same name share the pattern and the scratch file, so they never run together.
    if (!platform.claimSingleInstance(dataFolder)) {
        return StartUpResult::SecondInstance;
    }

    if (!platform.ansiCodec().available()) {
        std::u16string message(kCodePageMissing);
        message += u"\r\nシステムに日本語の文字コード変換を加えてから、もう一度起動して下さい";
        return Fail(dialogs, message);
    }

    state.InstallFolder = install.path;
    if (const IoStatus made = CreateDataFolder(dataFolder); !made) {
        return Fail(dialogs, DataFolderMessage(dataFolder, made));
    }
    state.DataFolder = dataFolder;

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
