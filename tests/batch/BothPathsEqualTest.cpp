// A batch row writes what the single export writes for the same mail with the
// same answer: the landmarks' values for はい, the positions' for いいえ. Held
// over every mail fixture, the fuzzers' mail seeds and the sample's mail as
// mail programs pass it on, with the sample's pattern and one that marks every
// field on a line of its own; the CSV cells are compared byte for byte.

#include "batch/MailReading.h"
#include "core/CsvRow.h"
#include "core/Utf8Text.h"
#include "mail/MailIntake.h"
#include "output/ExportCsv.h"
#include "tests/output/MailVariants.h"
#include "tests/output/OutputFixture.h"

#include <QString>
#include <fstream>
#include <sstream>

namespace quilla::testing {
namespace {

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::u16string> LinesOf(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find(u'\n'); end != std::u16string_view::npos;
         end = text.find(u'\n', start)) {
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

struct NamedMail
{
    std::string name;
    std::string bytes;
};

std::vector<NamedMail> AllMails()
{
    std::vector<NamedMail> mails;
    for (const char* folder : {QUILLA_MAIL_FIXTURES, QUILLA_FUZZ_MAIL_SEEDS}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".expected.txt") || name.ends_with(".md") || name.ends_with(".utf16le")) {
                continue;
            }
            mails.push_back({name, FileText(entry.path())});
        }
    }
    const std::u16string sample = FromUtf8(FileText(QUILLA_SAMPLE_MAIL));
    const std::u16string variants[] = {sample, QuotedReply(sample, u"> ", u"届きました。\n"),
                                       Forwarded(sample, Forwarding::OutlookJapanese), DoubleSpaced(sample)};
    for (const std::u16string& variant : variants) {
        mails.push_back({"sample variant", QString::fromStdU16String(variant).toStdString()});
    }
    return mails;
}

class BothPathsEqualTest : public OutputFixture
{
};

TEST_F(BothPathsEqualTest, BatchRowsWriteTheSingleExportsCells)
{
    std::vector<std::u16string> everyField(state.Markers.begin(), state.Markers.end());
    const std::vector<std::vector<std::u16string>> patterns{
        LinesOf(FromUtf8(FileText(QUILLA_SAMPLE_PATTERN))), everyField};
    int compared[2] = {0, 0};
    for (const auto& patternLines : patterns) {
        usePattern(patternLines);
        const BatchPattern batchPattern(state.Pattern, state.Markers, platform.Codec());
        for (const NamedMail& mail : AllMails()) {
            const MailIntake intake = TextOfMailBytes(mail.bytes);
            if (intake.problem != IntakeProblem::None) {
                continue;
            }
            BatchMail batchMail;
            batchMail.bytes = mail.bytes;
            BatchRow row = ReadBatchMail(batchMail, batchPattern);
            for (const RowReading reading : {RowReading::Landmarks, RowReading::Positions}) {
                std::filesystem::remove(csvFile());
                dialogs.answers = {reading == RowReading::Landmarks ? MessageAnswer::Yes : MessageAnswer::No};
                ExportCsv(context, intake.text);
                if (!std::filesystem::exists(csvFile())) {
                    continue; // いいえ to "write as it is?": the single export writes nothing
                }
                row.chosen = reading;
                std::u16string cells = CsvFieldCells(row.Written(), state.Pattern);
                cells += kCsvLineEnd;
                EXPECT_EQ(ReadBytes(csvFile()), Encode(cells))
                    << mail.name << (reading == RowReading::Landmarks ? " はい" : " いいえ");
                ++compared[reading == RowReading::Landmarks ? 0 : 1];
            }
        }
    }
    // Both answers were held on many mails, not skipped wholesale.
    EXPECT_GT(compared[0], 50);
    EXPECT_GT(compared[1], 50);
}

} // namespace
} // namespace quilla::testing
