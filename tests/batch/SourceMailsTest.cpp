/*
 * Checks that SourceMails turns the sources from ListMailSources into one stream of BatchMail
 * values in input order, with files first and mails held in memory after them. AllMails drains the
 * stream and checks positions and the byte count. Each test then looks at the mails' bytes, file,
 * held index, numberInFile and problem. A source that cannot be read still yields one mail
 * carrying its SourceProblem, and a stop token ends the stream early.
 */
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

// Calls Next until it returns false. Each mail's position must equal the number of mails taken
// before it, so positions run 0, 1, 2 with no gaps. Once the stream ends, BytesRead must have
// reached BytesTotal.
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
    // Two mails in one mbox. The body line '>From two' comes back as 'From two', and the blank
    // line before the next separator is dropped. The two mails are numbered 1 and 2 in the file,
    // while a single .eml is 0.
    WriteBytes(folder / "Inbox",
               kSeparator + "Subject: 2\n\n>From two\n\n" + kSeparator + "Subject: 3\n\nthree\n");
    // An empty file gives no mail, so these five inputs still yield five mails: one from
    // first.eml, two from Inbox, one for the pipe and one from last.eml.
    WriteBytes(folder / "Empty", "");
    // A FIFO comes out as a NotAFile mail; opening one for reading with no writer would block the
    // test.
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
    // One byte over kLargestMailFile is enough for TooLarge. The mail has empty bytes, and
    // AllMails still finds BytesRead equal to BytesTotal.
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
    // The listing is taken while the file is still readable, and it puts after.eml before
    // locked.eml, as the Next calls below expect.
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
    // The reason is the system's error text as UTF-16. The unreadable mail still comes out, and
    // the stream goes on to its end.
    EXPECT_EQ(mail.reason, u"Permission denied");
    EXPECT_TRUE(mail.bytes.empty());
    EXPECT_FALSE(mails.Next(mail));
}

// Mails a mail program dragged, after a file given: each read from memory,
// told apart as files are (but an empty one is a mail with its row, not an
// empty mail folder), named by its own name and numbered among the held ones
// (the two mails of a held mbox share their number). None of the names
// is a file here: a source that opened its name would be unreadable.
TEST(SourceMailsTest, HeldMailsAreReadFromMemoryAfterTheFiles)
{
    const ScratchFolder folder;
    WriteBytes(folder / "first.eml", "Subject: 1\n\none\n");
    // The length 26 is the eight escaped bytes plus the 18 characters after them, so the whole
    // text is kept.
    const std::string message("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest of a message", 26);
    const std::string mbox = kSeparator + "Subject: 3\n\nthree\n\n" + kSeparator + "Subject: 4\n\nfour\n";
    BatchInputs inputs{{folder / "first.eml"}, {}};
    // Each VirtualFile is a name, its bytes and a flag. The entry with the flag true is listed as
    // TooLarge even though its bytes are empty.
    for (const VirtualFile& held :
         {VirtualFile{u"ご注文.eml", "Subject: 2\n\ntwo\n", false}, VirtualFile{u"予約.msg", message, false},
          VirtualFile{u"Inbox", mbox, false}, VirtualFile{u"大きい.eml", "", true},
          VirtualFile{u"Empty", "", false}}) {
        inputs.held.push_back(std::make_shared<const VirtualFile>(held));
    }
    const std::vector<BatchSource> sources = ListMailSources(inputs);
    // One source per input: the disk file at index 0, then the five held files in the order they
    // were pushed.
    ASSERT_EQ(sources.size(), 6u);
    EXPECT_EQ(sources[1].kind, SourceKind::MailFile);
    EXPECT_EQ(sources[2].kind, SourceKind::OutlookMessage);
    EXPECT_EQ(sources[3].kind, SourceKind::Mbox);
    EXPECT_EQ(sources[4].problem, SourceProblem::TooLarge);

    SourceMails mails(sources);
    std::vector<BatchMail> all;
    for (BatchMail mail; mails.Next(mail);) {
        all.push_back(mail);
    }
    EXPECT_EQ(mails.BytesRead(), mails.BytesTotal());
    ASSERT_EQ(all.size(), 7u);
    // held is 0 for the disk file and 1 to 5 for the held files, so both Inbox mails carry 3 and
    // only numberInFile tells them apart.
    const struct
    {
        fs::path file;
        std::size_t held;
        std::size_t numberInFile;
        std::string bytes;
    } expected[] = {
        {folder / "first.eml", 0, 0, "Subject: 1\n\none\n"},
        {fs::path(u"ご注文.eml"), 1, 0, "Subject: 2\n\ntwo\n"},
        {fs::path(u"予約.msg"), 2, 0, message},
        {fs::path(u"Inbox"), 3, 1, "Subject: 3\n\nthree\n"},
        {fs::path(u"Inbox"), 3, 2, "Subject: 4\n\nfour\n"},
        {fs::path(u"大きい.eml"), 4, 0, ""},
        {fs::path(u"Empty"), 5, 0, ""},
    };
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i].position, i);
        EXPECT_EQ(all[i].source.file, expected[i].file);
        EXPECT_EQ(all[i].source.held, expected[i].held);
        EXPECT_EQ(all[i].source.numberInFile, expected[i].numberInFile);
        EXPECT_EQ(all[i].bytes, expected[i].bytes);
        // Index 5 is the flagged held file; every other mail, the empty one included, has no
        // problem.
        EXPECT_EQ(all[i].problem, i == 5 ? SourceProblem::TooLarge : SourceProblem::None);
    }
}

TEST(SourceMailsTest, StopEndsTheMails)
{
    const ScratchFolder folder;
    WriteBytes(folder / "Inbox", kSeparator + "Subject: 1\n\n\n" + kSeparator + "Subject: 2\n");
    std::stop_source stop;
    // The same mbox given twice leaves three mails waiting after the first. Once stop is
    // requested, the next call returns false and Stopped reports true.
    SourceMails mails(ListMailSources({folder / "Inbox", folder / "Inbox"}), stop.get_token());
    BatchMail mail;
    ASSERT_TRUE(mails.Next(mail));
    stop.request_stop();
    EXPECT_FALSE(mails.Next(mail));
    EXPECT_TRUE(mails.Stopped());
}

} // namespace
} // namespace quilla
