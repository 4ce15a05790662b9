#pragma once

#include "core/LineFile.h"
#include "output/ExportCsv.h"
#include "output/SendToCompanion.h"
#include "tests/output/OutputFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace quilla::testing {

// The outputs' fixture with a stored pattern file, for tests in which a write
// fails: whatever fails, the pattern file must come out as it went in.
class FailedWriteFixture : public OutputFixture
{
protected:
    FailedWriteFixture()
    {
        EXPECT_TRUE(WriteLineFile(patternFile(), u"お名前：<--氏名１--> 様", platform.Codec()));
        patternBytes = ReadBytes(patternFile());
    }

    std::filesystem::path patternFile() const { return scratch / "data" / "zetra.sys"; }

    // Everything either output needs to go all the way (a pattern that cuts the
    // name, an installed companion) and an old CSV that must survive.
    void ReadyBothOutputs()
    {
        usePattern({u"<--氏名１-->"});
        platform.programFiles.insert(state.InInstall(u"tellu.exe").u16string());
        WriteBytes(csvFile(), "old row\r\n");
    }

    // What a user must see when the mail cannot be written to the scratch file,
    // whichever output was asked for (after ReadyBothOutputs): one warning
    // naming the file, and nothing written, opened or handed on.
    void ExpectMailStoppedAtTheScratchFile() const
    {
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].title, u"Quilla");
        EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Warning);
        EXPECT_TRUE(dialogs.shown[0].text.starts_with(u"メールを一時ファイルに書き込めませんでした\r\n" +
                                                      state.InData(u"zetra.tmp").u16string() + u"\r\n"));
        EXPECT_EQ(ReadBytes(csvFile()), "old row\r\n");
        EXPECT_FALSE(std::filesystem::exists(handOffFile()));
        EXPECT_TRUE(platform.calls.empty());
        EXPECT_EQ(ReadBytes(patternFile()), patternBytes);
    }

    std::string patternBytes;
};

// One of the two outputs, for tests that run both.
struct OutputCase
{
    const char* name;
    void (*output)(OutputContext&, std::u16string_view);
};

// The parameters of a test that runs both outputs.
inline auto BothOutputs()
{
    return ::testing::Values(OutputCase{"CsvExport", ExportCsv}, OutputCase{"HandOff", SendToCompanion});
}

} // namespace quilla::testing
