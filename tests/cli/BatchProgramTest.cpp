// quilla-batch run as a user runs it: a process with its arguments, its exit
// status, its standard output and standard error, with no display at all.

#include "core/LineFile.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/cli/ProgramRun.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace quilla {
namespace {

const IconvAnsiCodec codec;

// Writes raw bytes through QFile. A failed open fails the test through ASSERT_TRUE, which returns
// only from this helper, so the caller goes on.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

using testing::ProgramRun;

// A scratch folder with the fixture orders in "in", the damaged Outlook
// message of the mail fixtures among them, and the sample pattern written as
// the editor writes zetra.sys.
class BatchProgramTest : public ::testing::Test
{
protected:
    // Builds in/ from every file of the orders fixture folder plus a copy of outlook.msg named
    // 06-damaged.msg. The tests expect that copy's row under the name in/06-damaged.msg.
    void SetUp() override
    {
        ASSERT_TRUE(scratch_.isValid());
        ASSERT_TRUE(QDir(scratch_.path()).mkdir("in"));
        const QDir orders(QStringLiteral(QUILLA_CLI_FIXTURES "/orders"));
        for (const QString& name : orders.entryList(QDir::Files)) {
            ASSERT_TRUE(QFile::copy(orders.filePath(name), In(name)));
        }
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLA_MAIL_FIXTURES "/outlook.msg"), In("06-damaged.msg")));
        WritePattern(Path("zetra.sys"));
    }

    QString Path(const QString& name) const { return QDir(scratch_.path()).filePath(name); }
    QString In(const QString& name) const { return Path("in/" + name); }

    // Reads the sample pattern as bytes, splits it on LF and drops empty lines, so a trailing LF
    // adds no empty last line. Each line gets CRLF, and the text is written through WriteLineFile
    // with the shared codec.
    static void WritePattern(const QString& path)
    {
        std::ifstream sample(QUILLA_SAMPLE_PATTERN, std::ios::binary);
        std::stringstream text;
        text << sample.rdbuf();
        std::string lines = text.str();
        std::u16string crlf;
        for (const QString& line : QString::fromStdString(lines).split('\n')) {
            if (!line.isEmpty()) {
                crlf += line.toStdU16String() + u"\r\n";
            }
        }
        ASSERT_TRUE(WriteLineFile(path.toStdString(), crlf, codec).ok);
    }

    // Runs `program` (the built quilla-batch unless told) in the scratch
    // folder, without DISPLAY or WAYLAND_DISPLAY, in Japan's time zone (the
    // date column is local time).
    ProgramRun Batch(const QStringList& arguments,
                     const QString& program = QStringLiteral(QUILLA_BATCH_EXECUTABLE))
    {
        return testing::RunProgram(program, arguments, scratch_.path());
    }

    QTemporaryDir scratch_;
};

// The summary that ends standard error for the whole in/ folder: seven mails, 3+1+1+1+1 across the
// five counts. Runs with other inputs expect other lines, such as the FIFO run with 8 mails and 2
// unreadable.
const std::string kSummary = "7通: OK 3 / 要確認 1 / 項目なし 1 / 重複 1 / 読めない 1\n";

TEST_F(BatchProgramTest, WritesTheRowsToReadAsTheFixtureHasThem)
{
    const ProgramRun run = Batch({"--pattern", "zetra.sys", "--output", "out.csv", "in"});
    // Status 1 because some rows are not OK. The CSV must equal the fixture byte for byte, and
    // with --output nothing goes to standard output.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(testing::FileBytesOr(Path("out.csv")), testing::FileBytesOr(QUILLA_CLI_FIXTURES "/orders.csv"));
    EXPECT_TRUE(run.out.empty());
    // Each row that is not OK, its source first, then the summary.
    EXPECT_NE(run.err.find("in/03-shift-jis-base64-shifted.eml: 要確認: 見本と形が違います：郵便番号"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("in/04-question.eml: 項目なし: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("in/05-inbox#2: 重複: 1通目と同じメールです\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("in/06-damaged.msg: 読めない: Outlook のメッセージを読めません\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("01-iso2022jp"), std::string::npos) << "an OK row is no problem: " << run.err;
    EXPECT_TRUE(run.err.ends_with(kSummary)) << run.err;
}

TEST_F(BatchProgramTest, StatusColumnsAndEveryRowAsTheFixtureHasThem)
{
    // The CSV for these two options is compared with orders-all.csv, a fixture of its own.
    const ProgramRun run = Batch(
        {"--status-columns", "--include-duplicates", "--pattern", "zetra.sys", "--output", "all.csv", "in"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(testing::FileBytesOr(Path("all.csv")),
              testing::FileBytesOr(QUILLA_CLI_FIXTURES "/orders-all.csv"));
}

TEST_F(BatchProgramTest, DashWritesTheSameBytesToStandardOutput)
{
    // An explicit '-' and no --output at all both send the same CSV to standard output. No file
    // named '-' may appear, so the dash is never taken as a file name.
    for (const QStringList& arguments : {QStringList{"--pattern", "zetra.sys", "--output", "-", "in"},
                                         QStringList{"--pattern", "zetra.sys", "in"}}) {
        const ProgramRun run = Batch(arguments);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.out, testing::FileBytesOr(QUILLA_CLI_FIXTURES "/orders.csv"))
            << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.ends_with(kSummary)) << run.err;
        EXPECT_FALSE(QFile::exists(Path("-")));
    }
}

TEST_F(BatchProgramTest, PositionsReadingWritesTheShiftedMailByItsPositionsAndKeepsItToLookAt)
{
    const ProgramRun run =
        Batch({"--reading", "positions", "--status-columns", "--pattern", "zetra.sys", "in"});
    EXPECT_EQ(run.status, 1) << run.err;
    // The CSV bytes are in the codec's encoding, so they are decoded before the Japanese text is
    // searched for.
    const QString csv = QString::fromStdU16String(codec.Decode(run.out));
    // Under the name comes the added line: by its position, the postcode is its text.
    EXPECT_TRUE(csv.contains(QStringLiteral("タカハシ ケンイチ,：060-0042,高橋健一,"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral(",要確認,"))) << csv.toStdString();
    EXPECT_TRUE(run.err.ends_with(kSummary)) << run.err;
}

// One command line with its expected exit status. message is matched as a substring anywhere in
// standard error.
struct StatusCase
{
    const char* name;
    QStringList arguments;
    int status;
    const char* message; // on standard error
};

TEST_F(BatchProgramTest, ExitStatusSaysWhetherEveryRowIsOkOrWhyNothingWasDone)
{
    WriteBytes(Path("no-fields.sys"), "::>\x82\xb2\x92\x8d\x95\xb6\r\n"); // "ご注文", no marker
    // Status 0 means every row is OK. Status 1 means rows to look at, and a missing input file
    // counts as one of them. Status 2 means the arguments or the pattern stopped the run before
    // any row.
    const StatusCase cases[] = {
        {"only OK mails",
         {"--pattern", "zetra.sys", "in/01-iso2022jp.eml", "in/02-utf8-quoted-printable.eml"},
         0,
         "2通: OK 2 / 要確認 0 / 項目なし 0 / 重複 0 / 読めない 0"},
        {"some to look at", {"--pattern", "zetra.sys", "in"}, 1, "7通: OK 3"},
        {"a missing input is a row",
         {"--pattern", "zetra.sys", "in/01-iso2022jp.eml", "nowhere.eml"},
         1,
         "nowhere.eml: 読めない"},
        {"no input", {"--pattern", "zetra.sys"}, 2, "no input file or folder given"},
        {"unknown option", {"--pattern", "zetra.sys", "--fast", "in"}, 2, "unknown option: --fast"},
        {"option without its value", {"in", "--pattern"}, 2, "missing value after: --pattern"},
        {"unknown reading",
         {"--reading", "sideways", "--pattern", "zetra.sys", "in"},
         2,
         "--reading takes landmarks or positions: sideways"},
        {"missing pattern", {"--pattern", "none.sys", "in"}, 2, "no pattern file: none.sys"},
        {"pattern is a folder", {"--pattern", "in", "in"}, 2, "no pattern file: in"},
        {"pattern without fields", {"--pattern", "no-fields.sys", "in"}, 2, "the pattern defines no field"},
        {"no pattern in the data folder", {"in"}, 2, "no pattern file: "},
        {"show-text and inputs",
         {"--show-text", "in/01-iso2022jp.eml", "in"},
         2,
         "--show-text takes one mail"},
    };
    for (const StatusCase& c : cases) {
        const ProgramRun run = Batch(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << "\n" << run.err;
        // A run that ends with 2 writes no CSV, so standard output must stay empty.
        if (c.status == 2) {
            EXPECT_TRUE(run.out.empty()) << c.name;
        }
    }
}

TEST_F(BatchProgramTest, HelpInBothLanguagesOnStandardOutput)
{
    // Help goes to standard output in both languages with status 0. Its exit code table is checked
    // through the 130 line, and standard error stays empty.
    const ProgramRun run = Batch({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("使い方: quilla-batch"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Usage:  quilla-batch"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--include-duplicates"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("130  中断された（Ctrl-C など）"), std::string::npos) << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST_F(BatchProgramTest, AnExistingOutputIsReplacedOnlyWithForce)
{
    WriteBytes(Path("out.csv"), "the user's own\r\n");
    // Without --force, an existing output is refused with status 2 before any mail is read, which
    // the missing summary line shows. The file keeps its bytes.
    const ProgramRun refused = Batch({"--pattern", "zetra.sys", "--output", "out.csv", "in"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("add --force to replace it: out.csv"), std::string::npos) << refused.err;
    EXPECT_EQ(testing::FileBytesOr(Path("out.csv")), "the user's own\r\n");
    EXPECT_EQ(refused.err.find("7通"), std::string::npos) << "nothing is read first: " << refused.err;

    // With --force the file is replaced. The listing of out.csv*, hidden files included, must hold
    // only out.csv, so no file written beside it may remain.
    const ProgramRun forced = Batch({"--force", "--pattern", "zetra.sys", "--output", "out.csv", "in"});
    EXPECT_EQ(forced.status, 1) << forced.err;
    EXPECT_EQ(testing::FileBytesOr(Path("out.csv")), testing::FileBytesOr(QUILLA_CLI_FIXTURES "/orders.csv"));
    EXPECT_EQ(QDir(scratch_.path()).entryList({"out.csv*"}, QDir::Files | QDir::Hidden),
              QStringList{"out.csv"})
        << "no scratch file left beside it";
}

TEST_F(BatchProgramTest, AnOutputThatCannotBeWrittenSaysWhyAndLeavesNoFile)
{
    // A target inside a folder that does not exist ends with status 2, the path, and after it the
    // reason.
    const ProgramRun run = Batch({"--pattern", "zetra.sys", "--output", "no-folder/out.csv", "in"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("the CSV was not written: no-folder/out.csv: "), std::string::npos) << run.err;
    EXPECT_FALSE(QFile::exists(Path("no-folder/out.csv")));
}

TEST_F(BatchProgramTest, NothingIsWrittenToTheInputs)
{
    const QDir in(Path("in"));
    QStringList before;
    // Each input is recorded as its name with its bytes in hex, hidden files included, before and
    // after the run. A changed content, a new file or a missing one makes the two lists differ.
    for (const QString& name : in.entryList(QDir::Files | QDir::Hidden)) {
        before << name + ":" +
                      QString::fromStdString(testing::FileBytesOr(in.filePath(name))).toUtf8().toHex();
    }
    ASSERT_EQ(Batch({"--pattern", "zetra.sys", "--output", "out.csv", "in"}).status, 1);
    QStringList after;
    for (const QString& name : in.entryList(QDir::Files | QDir::Hidden)) {
        after << name + ":" +
                     QString::fromStdString(testing::FileBytesOr(in.filePath(name))).toUtf8().toHex();
    }
    EXPECT_EQ(after, before);
}

TEST_F(BatchProgramTest, AFifoAmongTheMailsIsARowAndNeverOpened)
{
    // The FIFO becomes an eighth mail whose row is 読めない. The run reaches its summary, which it
    // could not do if it had opened the FIFO and waited there for a writer.
    ASSERT_EQ(mkfifo(In("07-pipe.eml").toLocal8Bit().constData(), 0600), 0);
    const ProgramRun run = Batch({"--pattern", "zetra.sys", "in"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("in/07-pipe.eml: 読めない: "), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.ends_with("8通: OK 3 / 要確認 1 / 項目なし 1 / 重複 1 / 読めない 2\n")) << run.err;
}

TEST_F(BatchProgramTest, ShowTextPrintsTheMailsTextInUtf8WithCrLf)
{
    // --show-text prints one mail's decoded text as UTF-8 with CRLF line ends and exits 0, without
    // any --pattern.
    const ProgramRun run = Batch({"--show-text", "in/03-shift-jis-base64-shifted.eml"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "ご注文ありがとうございます。\r\n■ご注文者\r\nお名前：高橋健一 様\r\n"
              "フリガナ：タカハシ ケンイチ\r\n郵便番号：060-0042\r\nご住所：北海道札幌市中央区大通西4-1\r\n"
              "電話番号：011-222-3344\r\nメール：k.takahashi@example.ne.jp\r\n■ご注文金額：7480円\r\n");
}

TEST_F(BatchProgramTest, ShowTextOfAMailThatCannotBeReadSaysWhy)
{
    // A damaged message and a missing file both give status 1 and empty standard output. Standard
    // error names the mail after the program's name.
    for (const char* mail : {"in/06-damaged.msg", "in/missing.eml"}) {
        const ProgramRun run = Batch({"--show-text", mail});
        EXPECT_EQ(run.status, 1) << mail;
        EXPECT_TRUE(run.out.empty()) << mail;
        EXPECT_NE(run.err.find(std::string("quilla-batch: ") + mail + ": "), std::string::npos) << run.err;
    }
}

// The program copied into an install folder of its own, "Quilla", whose name
// the data folder bears.
class InstalledBatchProgramTest : public BatchProgramTest
{
protected:
    // Copies the program to Quilla/quilla-batch and writes the sample pattern into the Quilla
    // folder under XDG_DATA_HOME, emptied first. The check on that variable keeps the test out of
    // a home it was not given.
    void SetUp() override
    {
        BatchProgramTest::SetUp();
        ASSERT_TRUE(QDir(scratch_.path()).mkdir("Quilla"));
        program_ = Path("Quilla/quilla-batch");
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLA_BATCH_EXECUTABLE), program_));
        // ctest gives every test a scratch home; never the user's own.
        const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
        ASSERT_TRUE(dataHome.startsWith('/') && dataHome.contains("test-home")) << "run through ctest";
        dataFolder_ = QDir(dataHome).filePath("Quilla");
        QDir(dataFolder_).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dataFolder_));
        WritePattern(QDir(dataFolder_).filePath("zetra.sys"));
    }

    // Removes the data folder after each test, so what a run saves there, such as zetra-batch.sys,
    // does not reach the next test.
    void TearDown() override { QDir(dataFolder_).removeRecursively(); }

    // `count` copies of a fixture mail, each with a Message-ID of its own.
    void Orders(const QString& folder, const QString& fixture, const QByteArray& id, int count)
    {
        // Each copy has every occurrence of id replaced by id-n, so the copies are distinct mails
        // and none counts as a duplicate. They are named 0.eml, 1.eml and so on.
        ASSERT_TRUE(QDir(scratch_.path()).mkpath(folder));
        const QByteArray mail = QByteArray::fromStdString(testing::FileBytesOr(In(fixture)));
        for (int n = 0; n < count; ++n) {
            QByteArray copy = mail;
            copy.replace(id, id + "-" + QByteArray::number(n));
            WriteBytes(Path(folder + "/" + QString::number(n) + ".eml"), copy);
        }
    }

    QString program_;
    QString dataFolder_;
};

TEST_F(InstalledBatchProgramTest, ReadsWithTheDataFoldersPatternByDefault)
{
    // With no --pattern, the installed program reads zetra.sys from the data folder and gives the
    // same CSV as the fixture.
    const ProgramRun run = Batch({"--output", "out.csv", "in"}, program_);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(testing::FileBytesOr(Path("out.csv")), testing::FileBytesOr(QUILLA_CLI_FIXTURES "/orders.csv"));
}

TEST_F(InstalledBatchProgramTest, WarnsWhenFarMoreRowsThanLastTimeAreNotOk)
{
    Orders("good", "01-iso2022jp.eml", "order-1001", 6);
    Orders("bad", "04-question.eml", "question-77", 6);
    // Six OK mails exit 0 and leave zetra-batch.sys in the data folder. The next run, with six
    // 項目なし mails, is compared against that saved share.
    const ProgramRun first = Batch({"good"}, program_);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(QFile::exists(QDir(dataFolder_).filePath("zetra-batch.sys")));

    const ProgramRun second = Batch({"bad"}, program_);
    EXPECT_EQ(second.status, 1);
    // The window's words: the layout may have changed, with both shares.
    EXPECT_NE(second.err.find("見本どおりに読めなかったメールが 100% あります（前回は 0%）"),
              std::string::npos)
        << second.err;

    // The same 100% share as the run before gives no warning, so each run is compared with the
    // previous one.
    const ProgramRun third = Batch({"bad"}, program_);
    EXPECT_EQ(third.err.find("見本どおりに読めなかった"), std::string::npos)
        << "the same share as last time: " << third.err;
}

TEST_F(InstalledBatchProgramTest, MakesNoDataFolderOfItsOwn)
{
    // With the data folder removed and an explicit pattern, the run must not create the folder,
    // even though it saves zetra-batch.sys there when the folder exists.
    QDir(dataFolder_).removeRecursively();
    const ProgramRun run = Batch({"--pattern", "zetra.sys", "in"}, program_);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_FALSE(QDir(dataFolder_).exists());
}

} // namespace
} // namespace quilla
