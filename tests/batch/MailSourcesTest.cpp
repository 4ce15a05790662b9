/*
 * Checks ListMailSources, which turns input paths, whether folders or files, into BatchSource
 * entries, each with a path, a kind (one mail, mbox or msg), a size and any problem with its
 * reason. Each test builds a tree in a ScratchFolder, lists it and compares Describe's one-line
 * summaries with the expected order. Cases cover which files a folder walk keeps and how each is
 * classed, files given directly, FIFOs, link loops, permission errors, missing inputs and a folder
 * of ten thousand files.
 */
#include "batch/MailSources.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <algorithm>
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

// A separator at a file's start is what makes an extensionless or .txt file count as an mbox here;
// kMail alone has none.
const std::string kSeparator = "From shop@example.jp Tue Feb 27 09:15:00 2024\n";
const std::string kMail = "Subject: order\n\nbody\n";
// Built with an explicit length because the bytes hold zeros, which a C string would stop at;
// files starting with these bytes are classed msg.
const std::string kOutlookStart{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12};

// Each source as "name kind problem", the name relative to `base`.
std::vector<std::string> Describe(const std::vector<BatchSource>& sources, const fs::path& base)
{
    // Problems other than Unreadable and NotAFile print as nothing; paths print with forward
    // slashes, relative to base.
    std::vector<std::string> lines;
    for (const BatchSource& source : sources) {
        const char* kind = source.kind == SourceKind::Mbox             ? "mbox"
                           : source.kind == SourceKind::OutlookMessage ? "msg"
                                                                       : "mail";
        const char* problem = source.problem == SourceProblem::Unreadable ? " unreadable"
                              : source.problem == SourceProblem::NotAFile ? " not-a-file"
                                                                          : "";
        lines.push_back(source.file.lexically_relative(base).generic_string() + " " + kind + problem);
    }
    return lines;
}

TEST(MailSourcesTest, FolderGivesItsMailsSortedByNameAndLeavesOtherFilesOut)
{
    const ScratchFolder folder;
    const fs::path top = folder / "mail";
    fs::create_directories(top / "Local Folders" / "Inbox.sbd");
    WriteBytes(top / "b.eml", kMail);
    WriteBytes(top / "a.EML", kMail);
    WriteBytes(top / "c.msg", kOutlookStart);
    WriteBytes(top / "notes.txt", "shopping list\n");
    WriteBytes(top / "picture.png", "\x89PNG");
    WriteBytes(top / "Local Folders" / "Inbox", kSeparator + kMail);
    WriteBytes(top / "Local Folders" / "Inbox.msf", "// <!-- <mdb:mork:z v=\"1.4\"/> -->");
    WriteBytes(top / "Local Folders" / "Trash", ""); // an empty folder of Thunderbird's
    WriteBytes(top / "Local Folders" / "Inbox.sbd" / "Orders", kSeparator + kMail);
    // README has no extension and no separator, so the walk drops it, while the empty Trash beside
    // it is kept as an mbox.
    WriteBytes(top / "Local Folders" / "README", "not a mail folder\n");
    WriteBytes(top / "export.txt", kSeparator + kMail); // an mbox by its content
    // A Maildir: cur and new, whatever the names; tmp is left alone.
    const fs::path maildir = top / "Maildir";
    for (const char* sub : {"cur", "new", "tmp"}) {
        fs::create_directories(maildir / sub);
    }
    // The cur files are written out of name order, so their listed order comes from sorting.
    WriteBytes(maildir / "cur" / "1700000002.M2P9.host:2,S", kMail);
    WriteBytes(maildir / "cur" / "1700000001.M1P9.host:2,S", kMail);
    WriteBytes(maildir / "new" / "1700000003.M3P9.host", kMail);
    WriteBytes(maildir / "tmp" / "1700000004.M4P9.host", kMail);

    // The expected order is plain byte order of the relative paths: upper-case 'L' and 'M' sort
    // before lower-case 'a', and a.EML comes before b.eml whatever the case of the extension.
    EXPECT_EQ(Describe(ListMailSources({top}), top), (std::vector<std::string>{
                                                         "Local Folders/Inbox mbox",
                                                         "Local Folders/Inbox.sbd/Orders mbox",
                                                         "Local Folders/Trash mbox",
                                                         "Maildir/cur/1700000001.M1P9.host:2,S mail",
                                                         "Maildir/cur/1700000002.M2P9.host:2,S mail",
                                                         "Maildir/new/1700000003.M3P9.host mail",
                                                         "a.EML mail",
                                                         "b.eml mail",
                                                         "c.msg msg",
                                                         "export.txt mbox",
                                                     }));
}

TEST(MailSourcesTest, FilesGivenAreReadWhateverTheirNameInTheOrderGiven)
{
    const ScratchFolder folder;
    WriteBytes(folder / "z.txt", kMail);
    WriteBytes(folder / "Sent", kSeparator + kMail);
    WriteBytes(folder / "message", kOutlookStart);
    WriteBytes(folder / "notes.eml", "");
    WriteBytes(folder / "a.mbox", kMail); // not an mbox after all: one mail
    // Given files skip the name filter: z.txt and a.mbox, with no separator, are one mail each,
    // while Sent is an mbox by its content and the empty notes.eml is still listed.
    const std::vector<BatchSource> sources = ListMailSources(
        {folder / "z.txt", folder / "Sent", folder / "message", folder / "notes.eml", folder / "a.mbox"});
    EXPECT_EQ(Describe(sources, folder.path()),
              (std::vector<std::string>{"z.txt mail", "Sent mbox", "message msg", "notes.eml mail",
                                        "a.mbox mail"}));
    // size is the written file's length: 46 separator bytes plus 21 mail bytes, 67 in all.
    EXPECT_EQ(sources[1].size, kSeparator.size() + kMail.size());
}

TEST(MailSourcesTest, FifoIsNeverOpened)
{
    const ScratchFolder folder;
    fs::create_directory(folder / "in");
    // pipe.log is dropped by its name like any other non-mail file, while pipe.eml and the given
    // FIFO stay as not-a-file rows; had either been opened, the test would block instead of
    // failing.
    ASSERT_EQ(mkfifo((folder / "in" / "pipe.eml").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((folder / "in" / "pipe.log").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((folder / "given").c_str(), 0600), 0);
    // Opening a FIFO to read would wait for a writer for ever.
    EXPECT_EQ(Describe(ListMailSources({folder / "given", folder / "in"}), folder.path()),
              (std::vector<std::string>{"given mail not-a-file", "in/pipe.eml mail not-a-file"}));
}

TEST(MailSourcesTest, SymbolicLinkLoopsEndAndEachMailComesOnce)
{
    const ScratchFolder folder;
    const fs::path top = folder / "top";
    fs::create_directories(top / "sub");
    WriteBytes(top / "sub" / "one.eml", kMail);
    // Both links lead back to top, so a walk that followed them without tracking the folders it
    // had entered would not end; sub is also given as its own input, yet one.eml is listed once.
    fs::create_directory_symlink("..", top / "sub" / "up");        // back to top
    fs::create_directory_symlink(top, top / "sub" / "top-again");  // the same, by its full path
    fs::create_symlink("self.eml", top / "self.eml");              // a link onto itself
    fs::create_symlink("missing.eml", top / "dangling.eml");       // a link to nowhere
    fs::create_symlink(top / "sub" / "one.eml", top / "link.eml"); // a link to a mail: read
    const std::vector<BatchSource> sources = ListMailSources({top, top / "sub"});
    // Dangling and self-referring links stay as unreadable rows, sorted among the rest, and
    // link.eml is listed under its own name.
    EXPECT_EQ(Describe(sources, top), (std::vector<std::string>{
                                          "dangling.eml mail unreadable",
                                          "link.eml mail",
                                          "self.eml mail unreadable",
                                          "sub/one.eml mail",
                                      }));
    // Indexes 0 and 2 are those two rows; only a non-empty reason is required, not its wording.
    EXPECT_FALSE(sources[0].reason.empty());
    EXPECT_FALSE(sources[2].reason.empty());
}

TEST(MailSourcesTest, UnreadableFilesAndFoldersAreRowsWithTheSystemsReason)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads files without permission";
    }
    const ScratchFolder folder;
    const fs::path top = folder / "top";
    fs::create_directories(top / "closed");
    WriteBytes(top / "closed" / "hidden.eml", kMail);
    WriteBytes(top / "locked.eml", kMail);
    WriteBytes(top / "Inbox", kSeparator + kMail); // perhaps an mbox
    WriteBytes(top / "locked.png", "\x89PNG");     // not a mail by its name
    WriteBytes(top / "open.eml", kMail);
    for (const fs::path& path : {top / "closed", top / "locked.eml", top / "Inbox", top / "locked.png"}) {
        fs::permissions(path, fs::perms::none);
    }
    const std::vector<BatchSource> sources = ListMailSources({top, top / "locked.png"});
    // Restored right after listing and before any check, so the locked entries do not outlast the
    // listing.
    for (const fs::path& path : {top / "closed", top / "locked.eml", top / "Inbox", top / "locked.png"}) {
        fs::permissions(path, fs::perms::owner_all);
    }
    // A .eml is taken by its name, so it shows unreadable only when read.
    EXPECT_EQ(Describe(sources, top),
              (std::vector<std::string>{"Inbox mail unreadable", "closed mail unreadable", "locked.eml mail",
                                        "open.eml mail", "locked.png mail unreadable"}));
    // Inbox must be opened to tell its kind and the closed folder must be opened to walk it, so
    // both show unreadable; locked.png is dropped by its name in the walk but, given directly, is
    // listed unreadable; each such row carries the system's text.
    for (const BatchSource& source : sources) {
        if (source.problem == SourceProblem::Unreadable) {
            EXPECT_EQ(source.reason, u"Permission denied") << source.file;
        }
    }
}

TEST(MailSourcesTest, InputsThatDoNotExistAreRows)
{
    const ScratchFolder folder;
    // A missing .eml path and a missing bare name both become rows rather than being dropped.
    const std::vector<BatchSource> sources = ListMailSources({folder / "gone.eml", folder / "gone"});
    ASSERT_EQ(sources.size(), 2u);
    for (const BatchSource& source : sources) {
        EXPECT_EQ(source.problem, SourceProblem::Unreadable);
        EXPECT_EQ(source.reason, u"No such file or directory");
    }
}

// Every file of a big folder is found, in name order, and only the files
// without an extension are looked into. How fast the walk is, is measured,
// not asserted: a timed check fails on a loaded machine.
TEST(MailSourcesTest, FolderOfTenThousandFilesGivesEveryMailInOrder)
{
    const ScratchFolder folder;
    const fs::path top = folder / "many";
    fs::create_directory(top);
    for (int i = 0; i < 10000; ++i) {
        // every tenth file has no extension and must be looked into
        const std::string name = "mail" + std::to_string(i) + (i % 10 == 0 ? "" : ".eml");
        WriteBytes(top / name, i % 10 == 0 ? kSeparator + kMail : kMail);
    }
    // Names sort as strings, so mail10 comes before mail2; the thousand extensionless files, each
    // starting with a separator, must all be mbox.
    const std::vector<BatchSource> sources = ListMailSources({top});
    ASSERT_EQ(sources.size(), 10000u);
    EXPECT_TRUE(
        std::is_sorted(sources.begin(), sources.end(), [](const BatchSource& a, const BatchSource& b) {
            return a.file.filename() < b.file.filename();
        }));
    EXPECT_EQ(std::count_if(sources.begin(), sources.end(),
                            [](const BatchSource& s) { return s.kind == SourceKind::Mbox; }),
              1000);
}

} // namespace
} // namespace quilla
