// Writes an mbox of order confirmations for the batch benchmarks
// (scripts/bench-batch.sh): about 3 KB mails of one shop's form, customers'
// values from a seeded generator, the three encodings of Japanese mail in
// turn. The file is streamed out until it reaches the size asked for; the
// number of mails goes to standard output. Optionally also the pattern marked
// on the form (zetra.sys, as Quilla stores it) and a CSV of the values each
// mail carries (UTF-8, CR LF), which every reader of the mbox must give.
//
//   batch_mbox_generator [--seed N] [--pattern FILE] [--values FILE] OUTPUT SIZE
//
// SIZE in bytes, or with K, M or G for KiB, MiB, GiB ("100M").

#include "bench/MboxOrderWriter.h"
#include "bench/OrderMail.h"
#include "bench/RandomOrders.h"
#include "core/LineFile.h"
#include "platform/linux/IconvAnsiCodec.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace quilla;
using namespace quilla::bench;

struct Options
{
    std::uint64_t seed = 19;
    std::string output;
    std::uint64_t size = 0;
    std::string pattern;
    std::string values;
};

std::uint64_t ParseSize(const std::string& text)
{
    std::size_t end = 0;
    const std::uint64_t number = std::stoull(text, &end);
    const std::string unit = text.substr(end);
    if (unit.empty()) {
        return number;
    }
    if (unit == "K") {
        return number << 10;
    }
    if (unit == "M") {
        return number << 20;
    }
    if (unit == "G") {
        return number << 30;
    }
    throw std::invalid_argument("unknown size unit: " + unit);
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    std::vector<std::string> positional;
    for (int at = 1; at < argc; ++at) {
        const std::string argument = argv[at];
        const auto value = [&]() -> std::string {
            if (at + 1 >= argc) {
                throw std::invalid_argument(argument + " needs a value");
            }
            return argv[++at];
        };
        if (argument == "--seed") {
            options.seed = std::stoull(value());
        } else if (argument == "--pattern") {
            options.pattern = value();
        } else if (argument == "--values") {
            options.values = value();
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() != 2) {
        throw std::invalid_argument(
            "usage: batch_mbox_generator [--seed N] [--pattern FILE] [--values FILE] OUTPUT SIZE");
    }
    options.output = positional[0];
    options.size = ParseSize(positional[1]);
    return options;
}

// A CSV field as Python's csv module writes it by default: quoted only when it
// holds a comma, a quote or a line end.
std::string CsvField(std::string_view value)
{
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(value);
    }
    std::string quoted = "\"";
    for (const char c : value) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

void AppendCsvRow(std::string& out, const auto& cells)
{
    bool first = true;
    for (const auto& cell : cells) {
        out += first ? "" : ",";
        out += CsvField(cell);
        first = false;
    }
    out += "\r\n";
}

void WriteAll(std::FILE* file, const std::string& bytes, const std::string& path)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        throw std::runtime_error("cannot write " + path);
    }
}

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenForWriting(const std::string& path)
{
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        throw std::runtime_error("cannot create " + path);
    }
    return file;
}

void Generate(const Options& options)
{
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    constexpr std::array kEncodings{MailEncoding::Iso2022Jp, MailEncoding::Utf8QuotedPrintableAlternative,
                                    MailEncoding::ShiftJisBase64};
    RandomOrders orders(options.seed);
    MboxOrderWriter writer;
    const File mbox = OpenForWriting(options.output);
    File values;
    std::string valueRows;
    if (!options.values.empty()) {
        values = OpenForWriting(options.values);
        std::array<std::string_view, kOrderFields.size()> names;
        for (std::size_t slot = 0; slot < names.size(); ++slot) {
            names[slot] = OrderFieldName(slot);
        }
        AppendCsvRow(valueRows, names);
    }

    std::string chunk;
    chunk.reserve(kChunk + 64 * 1024);
    std::uint64_t written = 0;
    std::uint64_t mails = 0;
    while (written + chunk.size() < options.size) {
        const OrderMail mail = orders.Next();
        if (mails == 0 && !options.pattern.empty()) {
            const IoStatus status = WriteLineFile(options.pattern, OrderPattern(mail), IconvAnsiCodec());
            if (!status) {
                throw std::runtime_error("cannot write " + options.pattern + ": " + status.reason);
            }
        }
        writer.Append(mail, kEncodings[mails % kEncodings.size()], chunk);
        ++mails;
        if (values) {
            AppendCsvRow(valueRows, mail.values);
        }
        if (chunk.size() >= kChunk) {
            WriteAll(mbox.get(), chunk, options.output);
            written += chunk.size();
            chunk.clear();
            if (values) {
                WriteAll(values.get(), valueRows, options.values);
                valueRows.clear();
            }
        }
    }
    WriteAll(mbox.get(), chunk, options.output);
    written += chunk.size();
    if (values) {
        WriteAll(values.get(), valueRows, options.values);
    }
    if (std::fflush(mbox.get()) != 0 || (values && std::fflush(values.get()) != 0)) {
        throw std::runtime_error("cannot write the files");
    }
    std::cout << mails << " mails, " << written << " bytes\n";
}

} // namespace

int main(int argc, char** argv)
{
    try {
        Generate(ParseOptions(argc, argv));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "batch_mbox_generator: " << error.what() << '\n';
        return 1;
    }
}
