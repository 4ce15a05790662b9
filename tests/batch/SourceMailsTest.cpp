#include "batch/SourceMails.h"

#include "mail/MailIntake.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quilla {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;
using testing::WriteBytes;

const std::string kSeparator = "From shop@example.jp Tue Feb 27 09:15:00 2024\n";

std::vector<BatchMail> AllMails(const std::vector<fs::path>& inputs)
{
    SourceMails mails(ListMailSources(inputs));
    std::vector<BatchMail> all;
    BatchMail mail;
    while (mails.Next(mail)) {
        EXPECT_EQ(mail.position, all.size());
        all.push_back(mail);
    }
    EXPECT_EQ(mails.BytesRead(), mails.BytesTotal());
    return all;
}

TEST(SourceMailsTest, EverySourceGivesItsMailsInOrder)
{
    const ScratchFolder folder;
    WriteBytes(folder / "first.eml", "Subject: 1\n\none\n");
    WriteBytes(folder / "Inbox",
               kSeparator + "Subject: 2\n\n>From two\n\n" + kSeparator + "Subject: 3\n\nthree\n");
    WriteBytes(folder / "Empty", "");
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    WriteBytes(folder / "last.eml", "Subject: 4\n\nfour\n");
    const std::vector<BatchMail> mails = AllMails(
        {folder / "first.eml", folder / "Inbox", folder / "Empty", folder / "pipe", folder / "last.eml"});
    ASSERT_EQ(mails.size(), 5u);
    EXPECT_EQ(mails[0].bytes, "Subject: 1\n\none\n");
    EXPECT_EQ(mails[0].source.numberInFile, 0u);
    EXPECT_EQ(mails[1].bytes, "Subject: 2\n\nFrom two\n");
    EXPECT_EQ(mails[1].source.numberInFile, 1u);
    EXPECT_EQ(mails[2].bytes, "Subject: 3\n\nthree\n");
    EXPECT_EQ(mails[2].source.file, folder / "Inbox");
    EXPECT_EQ(mails[2].source.numberInFile, 2u);
    EXPECT_EQ(mails[3].problem, SourceProblem::NotAFile);
    EXPECT_EQ(mails[3].source.file, folder / "pipe");
    EXPECT_EQ(mails[4].bytes, "Subject: 4\n\nfour\n");
    for (const std::size_t readable : {0, 1, 2, 4}) {
        EXPECT_EQ(mails[readable].problem, SourceProblem::None);
    }
}

TEST(SourceMailsTest, FileBeyondTheLargestMailIsNeverRead)
{
    const ScratchFolder folder;
    WriteBytes(folder / "huge.eml", "");
    fs::resize_file(folder / "huge.eml", kLargestMailFile + 1); // sparse: takes no disk
    const std::vector<BatchMail> mails = AllMails({folder / "huge.eml"});
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].problem, SourceProblem::TooLarge);
    EXPECT_TRUE(mails[0].bytes.empty());
}

TEST(SourceMailsTest, FileThatCannotBeReadIsAMailWithTheReason)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads files without permission";
    }
    const ScratchFolder folder;
    WriteBytes(folder / "locked.eml", "Subject: 1\n\none\n");
    WriteBytes(folder / "after.eml", "Subject: 2\n\ntwo\n");
    const std::vector<BatchSource> sources = ListMailSources({folder.path()});
    // Locked after the listing, as a file may be any time.
    fs::permissions(folder / "locked.eml", fs::perms::none);
    SourceMails mails(sources);
    BatchMail mail;
    ASSERT_TRUE(mails.Next(mail));
    EXPECT_EQ(mail.source.file, folder / "after.eml");
    ASSERT_TRUE(mails.Next(mail));
    EXPECT_EQ(mail.source.file, folder / "locked.eml");
    EXPECT_EQ(mail.problem, SourceProblem::Unreadable);
    EXPECT_EQ(mail.reason, u"Permission denied");
    EXPECT_TRUE(mail.bytes.empty());
    EXPECT_FALSE(mails.Next(mail));
}

TEST(SourceMailsTest, StopEndsTheMails)
{
    const ScratchFolder folder;
    WriteBytes(folder / "Inbox", kSeparator + "Subject: 1\n\n\n" + kSeparator + "Subject: 2\n");
    std::stop_source stop;
    SourceMails mails(ListMailSources({folder / "Inbox", folder / "Inbox"}), stop.get_token());
    BatchMail mail;
    ASSERT_TRUE(mails.Next(mail));
    stop.request_stop();
    EXPECT_FALSE(mails.Next(mail));
    EXPECT_TRUE(mails.Stopped());
}

} // namespace
} // namespace quilla
