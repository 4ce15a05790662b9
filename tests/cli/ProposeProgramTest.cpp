// quilla-batch --propose-pattern run as a user runs it: the orders of the
// fixture, in three character sets, give the pattern a person marked on them.

#include "core/LineFile.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/cli/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace quilla {
namespace {

// One codec both encodes the expected sample bytes and serves the line-file encoding, matching the
// form the program writes.
const IconvAnsiCodec codec;

// The sample pattern as the editor saves it: its lines, each with CR LF.
std::string SamplePatternBytes()
{
    // The sample is read as raw bytes, split on LF with empty lines dropped, and rejoined with CR
    // LF, so a sample kept with LF endings compares equal to the CR LF file the program writes.
    std::ifstream sample(QUILLA_SAMPLE_PATTERN, std::ios::binary);
    std::stringstream text;
    text << sample.rdbuf();
    std::u16string crlf;
    for (const QString& line : QString::fromStdString(text.str()).split('\n', Qt::SkipEmptyParts)) {
        crlf += line.toStdU16String() + u"\r\n";
    }
    return EncodeLineFile(crlf, codec);
}

class ProposeProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(scratch_.isValid()); }

    QString Path(const QString& name) const { return QDir(scratch_.path()).filePath(name); }
    static QString Order(const QString& name)
    {
        return QStringLiteral(QUILLA_CLI_FIXTURES "/orders/") + name;
    }

    testing::ProgramRun Run(const QStringList& arguments)
    {
        return testing::RunProgram(QStringLiteral(QUILLA_BATCH_EXECUTABLE), arguments, scratch_.path());
    }

    // Three fixture mails in different encodings; the first two are also run as a batch with the
    // proposed pattern in the first test.
    const QStringList orders_{Order("01-iso2022jp.eml"), Order("02-utf8-quoted-printable.eml"),
                              Order("03-shift-jis-base64-shifted.eml")};
    QTemporaryDir scratch_;
};

TEST_F(ProposeProgramTest, ThreeOrdersGiveThePatternAPersonMarkedAndItReadsTheBatch)
{
    // The proposal must match the sample pattern byte for byte, standard output lists each field
    // with its certainty, position and value, and standard error gives the counts and the file.
    const testing::ProgramRun run = Run(QStringList{"--propose-pattern", "proposed.sys"} + orders_);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testing::FileBytesOr(Path("proposed.sys")), SamplePatternBytes());
    EXPECT_NE(run.out.find("氏名１\t確か\t3行目 5文字目\t山田太郎\tラベル「お名前：」・形・メール間の違い\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("提案 6件（確か 6・たぶん 0・不確か 0）: proposed.sys"), std::string::npos)
        << run.err;

    const testing::ProgramRun batch =
        Run(QStringList{"--pattern", "proposed.sys", "--output", "out.csv", Order("01-iso2022jp.eml"),
                        Order("02-utf8-quoted-printable.eml")});
    EXPECT_EQ(batch.status, 0) << batch.err;
    std::string expected = testing::FileBytesOr(QUILLA_CLI_FIXTURES "/orders.csv");
    // Cuts the fixture CSV just after its third CR LF, keeping three lines to match the two mails
    // given to the batch: each find starts two bytes past the previous line end.
    expected.resize(expected.find("\r\n", expected.find("\r\n", expected.find("\r\n") + 2) + 2) + 2);
    EXPECT_EQ(testing::FileBytesOr(Path("out.csv")), expected);
}

TEST_F(ProposeProgramTest, OneMailProposesAllUnsure)
{
    const testing::ProgramRun run = Run({"--propose-pattern", "one.sys", Order("01-iso2022jp.eml")});
    // A single mail gives exit status 1 and no certain field, yet the pattern file is still
    // written.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find("郵便番号\t不確か\t"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\t確か\t"), std::string::npos) << run.out;
    EXPECT_TRUE(QFile::exists(Path("one.sys")));
}

TEST_F(ProposeProgramTest, AnExistingPatternIsReplacedOnlyWithForce)
{
    {
        QFile own(Path("zetra.sys"));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("the user's own\r\n");
    }
    const testing::ProgramRun refused = Run(QStringList{"--propose-pattern", "zetra.sys"} + orders_);
    // Without --force the run stops with status 2, names the option, and leaves the user's file as
    // it was.
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
    EXPECT_EQ(testing::FileBytesOr(Path("zetra.sys")), "the user's own\r\n");

    const testing::ProgramRun forced =
        Run(QStringList{"--force", "--propose-pattern", "zetra.sys"} + orders_);
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(testing::FileBytesOr(Path("zetra.sys")), SamplePatternBytes());
}

TEST_F(ProposeProgramTest, NothingIsWrittenFromTooManyMailsOrOneUnreadable)
{
    struct Case
    {
        QStringList mails;
        std::string said;
    };
    // Six mails exceed the limit of one to five, an Outlook .msg cannot be read, and a missing
    // file is named; each case stops with status 2.
    const Case cases[] = {
        {orders_ + orders_, "--propose-pattern には同じ形式のメールを1通から5通まで"},
        {QStringList{Order("01-iso2022jp.eml"), QStringLiteral(QUILLA_MAIL_FIXTURES "/outlook.msg")},
         "outlook.msg: Outlook のメッセージを読めません"},
        {QStringList{Path("missing.eml")}, "missing.eml"},
    };
    for (const Case& c : cases) {
        const testing::ProgramRun run = Run(QStringList{"--propose-pattern", "out.sys"} + c.mails);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // Every case names the same output file, so its absence after each run shows that none of
        // them wrote it.
        EXPECT_FALSE(QFile::exists(Path("out.sys")));
    }
}

} // namespace
} // namespace quilla
