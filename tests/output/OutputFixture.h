#pragma once

#include "output/OutputContext.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedDialogs.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quilla::testing {

// The main window as the outputs see it: a fixed id; its waits are recorded
// among the platform's calls, so their order shows.
class FakeMainWindow final : public OutputWindow
{
public:
    FakeMainWindow(NativeWindow id, FakePlatform& platform) : id_(id), platform_(platform) {}
    NativeWindow NativeId() override { return id_; }
    void WaitUntilActive(std::chrono::milliseconds patience) override
    {
        platform_.Record(u"wait " + FakePlatform::Number(patience.count()) + u"ms");
    }

private:
    NativeWindow id_;
    FakePlatform& platform_;
};

// A data folder, a desktop and an install folder in a scratch folder, a fake
// system and scripted message boxes around the application state.
class OutputFixture : public ::testing::Test
{
protected:
    static constexpr NativeWindow kMainWindow = 0x2a00007;

    OutputFixture()
    {
        for (const char* folder : {"data", "desktop", "install"}) {
            std::filesystem::create_directory(scratch / folder);
        }
        state.DataFolder = (scratch / "data").u16string();
        state.InstallFolder = (scratch / "install").u16string();
        platform.desktop = (scratch / "desktop").u16string();
        platform.install = state.InstallFolder;
    }

    void usePattern(std::vector<std::u16string> lines)
    {
        state.Pattern = CompilePattern(std::move(lines), state.Markers);
    }

    std::string Encode(std::u16string_view text) const { return platform.Codec().Encode(text); }

    std::filesystem::path csvFile() const { return scratch / "desktop" / "抽出データ.csv"; }
    std::filesystem::path handOffFile() const { return scratch / "data" / "velko.sys"; }

    ScratchFolder scratch;
    FakePlatform platform;
    ScriptedDialogs dialogs;
    ApplicationState state;
    FakeMainWindow mainWindow{kMainWindow, platform};
    OutputContext context{state, platform, dialogs, mainWindow};
};

// Names each case of a parameterised test after the `name` of its parameter.
struct CaseName
{
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case>& tested) const
    {
        return tested.param.name;
    }
};

} // namespace quilla::testing
