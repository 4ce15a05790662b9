// The extraction path (write the scratch file, read it back, cut 25 fields)
// against a baseline that does only the unavoidable part of it: convert the
// mail to code page 932, write it, read it back, convert it and split it into
// lines. Beside it, the path both outputs take now: the same, then the reading
// by the pattern's landmarks of the lines read back; and both for the mail
// quoted in a reply. Run with:
// build-dev/bench/extraction_bench

#include "bench/SampleMail.h"
#include "core/FieldExtraction.h"
#include "core/LandmarkReading.h"
#include "core/LineFile.h"
#include "core/PatternLoading.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/support/ScratchFolder.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace quilla {
namespace {

constexpr std::size_t kMebibyte = 1024 * 1024;

const IconvAnsiCodec codec;

// A folder of its own for the scratch and pattern files, removed at exit.
const testing::ScratchFolder& Folder()
{
    static const testing::ScratchFolder folder;
    return folder;
}

// The pattern as the program holds it after start-up: written by the editor's
// writer and loaded from the pattern file.
const PatternState& Pattern()
{
    static const PatternState pattern = [] {
        const std::filesystem::path file = Folder() / "zetra.sys";
        if (!WriteLineFile(file, sample::PatternText(), codec)) {
            throw std::runtime_error("cannot write the pattern file");
        }
        PatternState state;
        LoadPattern(state, file, BuildMarkers(), codec);
        return state;
    }();
    return pattern;
}

// The mail of `mebibytes` MiB of UTF-16 text, made once per size.
const std::u16string& Mail(std::int64_t mebibytes)
{
    static std::map<std::int64_t, std::u16string> mails;
    auto [entry, added] = mails.try_emplace(mebibytes);
    if (added) {
        entry->second = sample::MailText(static_cast<std::size_t>(mebibytes) * kMebibyte / sizeof(char16_t));
    }
    return entry->second;
}

// The same mail quoted in a reply: "> " before every line.
const std::u16string& QuotedMail(std::int64_t mebibytes)
{
    static std::map<std::int64_t, std::u16string> mails;
    auto [entry, added] = mails.try_emplace(mebibytes);
    if (added) {
        const std::u16string& mail = Mail(mebibytes);
        std::u16string& quoted = entry->second;
        quoted.reserve(mail.size() + mail.size() / 16);
        quoted += u"> ";
        for (std::size_t start = 0; start < mail.size();) {
            const std::size_t end = std::min(mail.find(u"\r\n", start), mail.size());
            quoted.append(mail, start, end - start);
            if (end < mail.size()) {
                quoted += u"\r\n> ";
            }
            start = end + 2;
        }
    }
    return entry->second;
}

// Stops the run if the path measured does not give the values it should.
void CheckValues(const FieldValues& values)
{
    for (std::size_t field = 0; field < values.size(); ++field) {
        if (values[field] != sample::ExpectedValue(field)) {
            std::fprintf(stderr, "field %zu was not extracted as expected\n", field);
            std::abort();
        }
    }
}

void MeasureExtraction(benchmark::State& state, const std::u16string& mail)
{
    const std::filesystem::path scratch = Folder() / "zetra.tmp";
    for (auto _ : state) {
        Extraction extraction = ExtractFields(mail, Pattern(), scratch, codec);
        benchmark::DoNotOptimize(extraction);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(mail.size() * sizeof(char16_t)));
}

void ExtractionPath(benchmark::State& state)
{
    const std::u16string& mail = Mail(state.range(0));
    CheckValues(ExtractFields(mail, Pattern(), Folder() / "zetra.tmp", codec).FieldValue);
    MeasureExtraction(state, mail);
}

// Both readings of `mail`; the landmarks' values are checked first.
void MeasureBothReadings(benchmark::State& state, const std::u16string& mail)
{
    const std::filesystem::path scratch = Folder() / "zetra.tmp";
    const MarkerSet markers = BuildMarkers();
    const Extraction checked = ExtractFields(mail, Pattern(), scratch, codec);
    CheckValues(ReadByLandmarks(checked.MailLines, Pattern(), markers).values);
    for (auto _ : state) {
        Extraction extraction = ExtractFields(mail, Pattern(), scratch, codec);
        LandmarkReading reading = ReadByLandmarks(extraction.MailLines, Pattern(), markers);
        benchmark::DoNotOptimize(extraction);
        benchmark::DoNotOptimize(reading);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(mail.size() * sizeof(char16_t)));
}

void BothReadingsPath(benchmark::State& state)
{
    MeasureBothReadings(state, Mail(state.range(0)));
}

// A reply that quotes the order: the reading aligns the mail a second time,
// without the quote marks, and finds every value so.
void QuotedBothReadingsPath(benchmark::State& state)
{
    MeasureBothReadings(state, QuotedMail(state.range(0)));
}

// The extraction alone of the quoted mail, against which the line above is
// set (its positional values are not the sample's: every line moved right).
void QuotedExtractionPath(benchmark::State& state)
{
    MeasureExtraction(state, QuotedMail(state.range(0)));
}

std::vector<std::u16string> SplitLines(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find(u"\r\n"); end != std::u16string_view::npos;
         end = text.find(u"\r\n", start)) {
        lines.emplace_back(text.substr(start, end - start));
        start = end + 2;
    }
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

void BaselinePath(benchmark::State& state)
{
    const std::u16string& mail = Mail(state.range(0));
    const std::filesystem::path scratch = Folder() / "baseline.tmp";
    for (auto _ : state) {
        const std::string bytes = codec.Encode(mail);
        {
            std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        std::string readBack(bytes.size(), '\0');
        std::ifstream in(scratch, std::ios::binary);
        in.read(readBack.data(), static_cast<std::streamsize>(readBack.size()));
        std::vector<std::u16string> lines = SplitLines(codec.Decode(readBack));
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(mail.size() * sizeof(char16_t)));
}

BENCHMARK(BaselinePath)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(ExtractionPath)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BothReadingsPath)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(QuotedExtractionPath)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(QuotedBothReadingsPath)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quilla

BENCHMARK_MAIN();
