// The pattern proposal on five mails of 10 KB: the first form of the table of
// forms (tests/proposal/forms), each mail carrying the shop's terms below its
// order, as long confirmations do. Run with:
// build-dev/bench/proposal_bench

#include "core/PatternProposal.h"
#include "core/Utf8Text.h"
#include "tests/proposal/FormTable.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace quilla {
namespace {

constexpr std::size_t kMailBytes = 10 * 1024;

// The form's first five mails, each made 10 KB long (in UTF-8, as it came) by
// the numbered articles of the shop's terms, the same in every mail.
std::vector<std::u16string> LongMails()
{
    const std::vector<Form> forms = LoadForms(QUILLA_PROPOSAL_FORMS);
    std::vector<std::u16string> mails;
    for (std::size_t at = 0; at < 5; ++at) {
        std::u16string mail = forms.front().mails[at] + u"\n■ご利用規約\n";
        for (int article = 1; ToUtf8(mail).size() < kMailBytes; ++article) {
            const std::string number = std::to_string(article);
            mail += u"第" + std::u16string(number.begin(), number.end()) +
                    u"条　当店は、お客様からのご注文を承った後、在庫を確認のうえ商品を発送いたします。\n";
        }
        mails.push_back(std::move(mail));
    }
    return mails;
}

void ProposeFromFiveLongMails(benchmark::State& state)
{
    const std::vector<std::u16string> mails = LongMails();
    std::size_t proposals = 0;
    for (auto _ : state) {
        proposals = ProposePattern(mails).size();
        benchmark::DoNotOptimize(proposals);
    }
    state.counters["proposals"] = static_cast<double>(proposals);
}
BENCHMARK(ProposeFromFiveLongMails)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quilla

BENCHMARK_MAIN();
