// A batch row writes what the single export writes for the same mail with the
// same answer: the landmarks' values for はい, the positions' for いいえ. Held
// over every mail the tests and the fuzzers keep: the mail fixtures, the
// fuzzers' seeds (mail files, line files and texts as mails, and the pattern
// extraction's inputs, each with its own pattern), the sample's mail as mail
// programs pass it on and the unseen forms' mails with their own patterns.
// The batch's CSV file, written as the batch writes it, must be its header
// row followed byte for byte by the single export's file.

#include "batch/BatchCsv.h"
#include "batch/MailReading.h"
#include "core/LineFile.h"
#include "core/TextLines.h"
#include "core/Utf8Text.h"
#include "mail/MailIntake.h"
#include "output/ExportCsv.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/output/MailVariants.h"
#include "tests/output/OutputFixture.h"
#include "tests/output/UnseenForms.h"

#include <QString>
#include <algorithm>
#include <optional>
#include <ostream>
#include <utility>

namespace quilla::testing {
namespace {

// A mail and the pattern file it is read with, both as their files hold them.
struct ProvenMail
{
    std::string name;
    std::string patternFile; // zetra.sys
    std::string mailFile;
};

struct Corpus
{
    std::string name;
    std::vector<ProvenMail> (*mails)();
};

void PrintTo(const Corpus& corpus, std::ostream* out)
{
    *out << corpus.name;
}

// The files of a folder in name order, without the fixtures' notes and
// expected texts.
std::vector<std::pair<std::string, std::string>> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".expected.txt") || name.ends_with(".md") || name.ends_with(".utf16le")) {
            continue;
        }
        files.emplace_back(name, ReadBytes(entry.path()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::filesystem::path FuzzSeeds(const char* harness)
{
    return std::filesystem::path(QUILLA_FUZZ_CORPUS) / harness;
}

std::string Utf8(std::u16string_view text)
{
    return QString::fromStdU16String(std::u16string(text)).toStdString();
}

// A text saved as Windows' editor saves it in UTF-16: a byte order mark, then
// the code units as they are, lone surrogates included.
std::string Utf16LeFile(std::string_view codeUnits)
{
    return "\xFF\xFE" + std::string(codeUnits.substr(0, codeUnits.size() & ~std::size_t{1}));
}

// The pattern file the editor saves for a marked sample.
std::string PatternFile(std::u16string_view markedSample)
{
    static const IconvAnsiCodec codec;
    return EncodeLineFile(ToCrLf(markedSample), codec);
}

// The sample's pattern, and one that marks every field on a line of its own.
std::vector<std::pair<std::string, std::string>> StandardPatterns()
{
    std::u16string everyField;
    for (const std::u16string& marker : BuildMarkers()) {
        everyField += marker + u'\n';
    }
    return {{"sample pattern", PatternFile(FromUtf8(ReadBytes(QUILLA_SAMPLE_PATTERN)))},
            {"every field", PatternFile(everyField)}};
}

std::vector<ProvenMail> WithStandardPatterns(const std::vector<std::pair<std::string, std::string>>& mails)
{
    std::vector<ProvenMail> proven;
    for (const auto& [patternName, pattern] : StandardPatterns()) {
        for (const auto& [mailName, mail] : mails) {
            proven.push_back({mailName + ", " + patternName, pattern, mail});
        }
    }
    return proven;
}

std::vector<ProvenMail> MailFixtures()
{
    return WithStandardPatterns(FilesIn(QUILLA_MAIL_FIXTURES));
}

// The mail reader's inputs: a first byte that tells the harness what the rest
// is (a mail file, JIS codes, bytes in some character set), then the rest,
// here dropped as a file whatever it is.
std::vector<ProvenMail> MailReadingSeeds()
{
    std::vector<std::pair<std::string, std::string>> files = FilesIn(FuzzSeeds("mail-reading"));
    for (auto& [name, bytes] : files) {
        bytes.erase(0, 1);
    }
    return WithStandardPatterns(files);
}

// Line files dropped as mails: text files in code page 932, broken ones too.
std::vector<ProvenMail> LineFileSeeds()
{
    return WithStandardPatterns(FilesIn(FuzzSeeds("line-file")));
}

// The writer's texts, saved as UTF-16 text files.
std::vector<ProvenMail> WriterSeeds()
{
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [name, codeUnits] : FilesIn(FuzzSeeds("writers"))) {
        texts.emplace_back(name, Utf16LeFile(codeUnits));
    }
    return WithStandardPatterns(texts);
}

// Each input is a pattern file, four 0xFF bytes, then the mail as UTF-16LE:
// the mail is read with its own pattern.
std::vector<ProvenMail> PatternExtractionSeeds()
{
    constexpr std::string_view kSeparator = "\xFF\xFF\xFF\xFF";
    std::vector<ProvenMail> proven;
    for (const auto& [name, input] : FilesIn(FuzzSeeds("pattern-extraction"))) {
        const std::size_t separator = input.find(kSeparator);
        if (separator == std::string::npos) {
            continue; // a pattern without a mail
        }
        proven.push_back({name, input.substr(0, separator),
                          Utf16LeFile(std::string_view(input).substr(separator + kSeparator.size()))});
    }
    return proven;
}

std::vector<ProvenMail> SampleVariants()
{
    const std::u16string sample = FromUtf8(ReadBytes(QUILLA_SAMPLE_MAIL));
    const std::pair<std::string, std::u16string> variants[] = {
        {"sample", sample},
        {"quoted reply", QuotedReply(sample, u"> ", u"届きました。\n")},
        {"forwarded", Forwarded(sample, Forwarding::OutlookJapanese)},
        {"double-spaced", DoubleSpaced(sample)},
    };
    std::vector<std::pair<std::string, std::string>> mails;
    for (const auto& [name, text] : variants) {
        mails.emplace_back(name, Utf8(text));
    }
    std::vector<ProvenMail> proven = WithStandardPatterns(mails);
    // A form whose labels hold characters code page 932 keeps only as
    // look-alikes, sample and order alike from a Mac mailer: the pattern file
    // holds the look-alikes, so the order's labels match it only after the
    // same round trip through the code page.
    const auto macLabels = [](std::u16string_view text) {
        return Replaced(Replaced(text, u"■ご注文者", u"■ご注文者 — お客様情報"), u"■ご注文金額：",
                        u"■ご注文金額（¥・税込）：");
    };
    proven.push_back({"sample with look-alikes in its labels",
                      PatternFile(macLabels(FromUtf8(ReadBytes(QUILLA_SAMPLE_PATTERN)))),
                      Utf8(macLabels(sample))});
    return proven;
}

std::vector<ProvenMail> UnseenFormMails()
{
    std::vector<ProvenMail> proven;
    for (const FormLayout& layout : UnseenForms()) {
        const std::string pattern = PatternFile(layout.markedSample);
        for (const FormMail& mail : layout.mails) {
            proven.push_back({layout.name + " " + mail.name, pattern, Utf8(mail.text)});
        }
    }
    return proven;
}

class BothPathsEqualTest : public OutputFixture, public ::testing::WithParamInterface<Corpus>
{
protected:
    void loadPattern(const std::string& patternFile)
    {
        const std::filesystem::path file = scratch / "data" / "zetra.sys";
        WriteBytes(file, patternFile);
        LoadPattern(state.Pattern, file, state.Markers, platform.Codec());
    }

    // The single export's file for the answer, or nothing when it writes none.
    std::optional<std::string> exported(std::u16string_view text, RowReading reading)
    {
        std::filesystem::remove(csvFile());
        dialogs.answers = {reading == RowReading::Landmarks ? MessageAnswer::Yes : MessageAnswer::No};
        ExportCsv(context, text);
        if (!std::filesystem::exists(csvFile())) {
            return std::nullopt; // いいえ to "write as it is?", or no pattern
        }
        return ReadBytes(csvFile());
    }

    // The batch's CSV file of the one row, with the reading chosen.
    std::string batchFile(BatchRow row, RowReading reading)
    {
        row.chosen = reading;
        const std::filesystem::path file = scratch / "batch.csv";
        const BatchCsvOptions everyRow{.includeAllRows = true, .statusColumns = false};
        EXPECT_TRUE(WriteBatchCsv(file, BatchCsvText({row}, state.Pattern, state.Markers, everyRow),
                                  platform.Codec()));
        return ReadBytes(file);
    }

    std::string headerRow()
    {
        return Encode(BatchCsvText({}, state.Pattern, state.Markers, BatchCsvOptions{}));
    }
};

TEST_P(BothPathsEqualTest, BatchRowsWriteTheSingleExportsCells)
{
    const std::vector<ProvenMail> mails = GetParam().mails();
    ASSERT_FALSE(mails.empty());
    int compared[2] = {0, 0};
    for (const ProvenMail& mail : mails) {
        loadPattern(mail.patternFile);
        const BatchPattern batchPattern(state.Pattern, state.Markers, platform.Codec());
        const MailIntake intake = TextOfMailBytes(mail.mailFile);
        if (intake.problem != IntakeProblem::None) {
            continue; // no text to export: the row is 読めない
        }
        BatchMail batchMail;
        batchMail.bytes = mail.mailFile;
        const BatchRow row = ReadBatchMail(batchMail, batchPattern);
        for (const RowReading reading : {RowReading::Landmarks, RowReading::Positions}) {
            const char* answer = reading == RowReading::Landmarks ? " はい" : " いいえ";
            const std::optional<std::string> single = exported(intake.text, reading);
            if (!single) {
                continue;
            }
            EXPECT_EQ(batchFile(row, reading), headerRow() + *single) << mail.name << answer;
            ++compared[reading == RowReading::Landmarks ? 0 : 1];
        }
    }
    // Both answers were held on most of the corpus's mails, not skipped wholesale.
    EXPECT_GE(compared[0] * 2, static_cast<int>(mails.size())) << "はい";
    EXPECT_GE(compared[1] * 2, static_cast<int>(mails.size())) << "いいえ";
}

INSTANTIATE_TEST_SUITE_P(
    Corpora, BothPathsEqualTest,
    ::testing::Values(Corpus{"MailFixtures", MailFixtures}, Corpus{"MailReadingSeeds", MailReadingSeeds},
                      Corpus{"LineFileSeeds", LineFileSeeds}, Corpus{"WriterSeeds", WriterSeeds},
                      Corpus{"PatternExtractionSeeds", PatternExtractionSeeds},
                      Corpus{"SampleVariants", SampleVariants}, Corpus{"UnseenFormMails", UnseenFormMails}),
    [](const ::testing::TestParamInfo<Corpus>& corpus) { return corpus.param.name; });

} // namespace
} // namespace quilla::testing
