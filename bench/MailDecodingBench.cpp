// Reading a mail file into the text a person reads, against reading its bytes
// as code page 932 text (what a text file dropped as such would cost): a
// 1 MiB and a 16 MiB order mail in ISO-2022-JP, and in UTF-8 sent as base64.
// The mails are the benchmark's sample order confirmation grown by its items.

#include "bench/SampleMail.h"
#include "core/FieldTable.h"
#include "mail/MailCharsets.h"
#include "mail/MailIntake.h"
#include "platform/linux/IconvAnsiCodec.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <stdexcept>
#include <string>

namespace quilla {
namespace {

const IconvAnsiCodec codec;

constexpr std::string_view kHeaders = "From: shop@example.jp\r\nTo: customer@example.jp\r\nSubject: order\r\n"
                                      "Date: Fri, 15 Mar 2024 14:22:00 +0900\r\nMIME-Version: 1.0\r\n";

// The sample text grown so that its mail holds about `bytes` bytes, at
// `tenthsPerUnit` tenths of a byte per code unit of text.
std::u16string TextOfSize(std::size_t bytes, std::size_t tenthsPerUnit)
{
    return sample::MailText(bytes * 10 / tenthsPerUnit);
}

std::string Iso2022JpMail(std::size_t bytes)
{
    const std::string sjis = codec.Encode(TextOfSize(bytes, 25));
    std::string mail(kHeaders);
    mail += "Content-Type: text/plain; charset=ISO-2022-JP\r\nContent-Transfer-Encoding: 7bit\r\n\r\n";
    bool kanji = false;
    for (std::size_t at = 0; at < sjis.size(); ++at) {
        const auto lead = static_cast<unsigned char>(sjis[at]);
        if (lead < 0x80) {
            if (kanji) {
                mail += "\x1B(B";
                kanji = false;
            }
            mail.push_back(static_cast<char>(lead));
            continue;
        }
        if (!kanji) {
            mail += "\x1B$B";
            kanji = true;
        }
        const auto trail = static_cast<unsigned char>(sjis[++at]);
        const unsigned base = lead >= 0xE0 ? lead - 0xB0 : lead - 0x70;
        const bool evenRow = trail >= 0x9F;
        mail.push_back(static_cast<char>(base * 2 - (evenRow ? 0 : 1)));
        mail.push_back(static_cast<char>(evenRow ? trail - 0x7E : trail - (trail >= 0x80 ? 0x20 : 0x1F)));
    }
    return mail;
}

std::string Base64Utf8Mail(std::size_t bytes)
{
    const QByteArray base64 = QString::fromStdU16String(TextOfSize(bytes, 34)).toUtf8().toBase64();
    std::string mail(kHeaders);
    mail += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    for (qsizetype at = 0; at < base64.size(); at += 76) {
        mail.append(base64.constData() + at,
                    static_cast<std::size_t>(std::min<qsizetype>(76, base64.size() - at)));
        mail += "\r\n";
    }
    return mail;
}

const std::string& Mail(bool iso, std::size_t mebibytes)
{
    static std::map<std::pair<bool, std::size_t>, std::string> mails;
    auto [slot, made] = mails.try_emplace({iso, mebibytes});
    if (made) {
        slot->second = iso ? Iso2022JpMail(mebibytes << 20) : Base64Utf8Mail(mebibytes << 20);
    }
    return slot->second;
}

void ReadMail(benchmark::State& state, bool iso)
{
    const std::string& mail = Mail(iso, static_cast<std::size_t>(state.range(0)));
    const MailIntake check = TextOfMailBytes(mail);
    if (check.problem != IntakeProblem::None ||
        check.text.find(sample::ExpectedValue(Field::Name1)) == std::u16string::npos) {
        throw std::runtime_error("the mail does not read as its text");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextOfMailBytes(mail));
    }
    state.counters["mail_bytes"] = static_cast<double>(mail.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * mail.size()));
}

void AsCodePage932(benchmark::State& state, bool iso)
{
    const std::string& mail = Mail(iso, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(codec.Decode(mail));
    }
    state.counters["mail_bytes"] = static_cast<double>(mail.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * mail.size()));
}

// What the program pays once, at the first mail file it reads.
void MakeCp932Table(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(Cp932Table(codec));
    }
}

BENCHMARK(MakeCp932Table)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadMail, Iso2022Jp, true)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AsCodePage932, Iso2022Jp, true)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadMail, Base64Utf8, false)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AsCodePage932, Base64Utf8, false)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quilla

BENCHMARK_MAIN();
