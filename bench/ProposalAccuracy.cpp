// The pattern proposal measured on the table of forms (tests/proposal/forms):
// per form and in all, the fields proposed at the right place with the right
// field against the fields a person marks, with 1, 2, 3 and 5 mails, and the
// proposals over fixed text. Then the same on the landmark reading's unseen
// forms, which mark by their own ways, with the fields proposed at the right
// place whatever their field beside. docs/accuracy.md holds the figures.
//
//   build-dev/bench/proposal_accuracy tests/proposal/forms

#include "tests/proposal/FormTable.h"

#include <array>
#include <cstdio>

namespace {

using namespace quilla;

constexpr std::array<std::size_t, 4> kMails = {1, 2, 3, 5};

double Percent(std::size_t part, std::size_t whole)
{
    return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

// One line per form, then the totals; `places` adds the right places.
void PrintTable(const char* title, const std::vector<Form>& forms, const MarkerSet& markers, bool places)
{
    std::printf("%s\n%-30s", title, "form");
    for (const std::size_t mails : kMails) {
        std::printf("  %zu mail%s%s (fixed)", mails, mails == 1 ? " " : "s", places ? " field/place" : "");
    }
    std::printf("\n");
    std::array<FormScore, kMails.size()> totals{};
    for (const Form& form : forms) {
        std::printf("%-30s", form.name.c_str());
        for (std::size_t at = 0; at < kMails.size(); ++at) {
            const FormScore score = MeasureForm(form, kMails[at], markers);
            totals[at].right += score.right;
            totals[at].rightPlace += score.rightPlace;
            totals[at].marked += score.marked;
            totals[at].onFixedText += score.onFixedText;
            if (places) {
                std::printf("  %2zu/%2zu/%-3zu (%zu)", score.right, score.rightPlace, score.marked,
                            score.onFixedText);
            } else {
                std::printf("  %5zu/%-3zu (%zu)", score.right, score.marked, score.onFixedText);
            }
        }
        std::printf("\n");
    }
    std::printf("%-30s", "all");
    for (const FormScore& total : totals) {
        if (places) {
            std::printf("  %4.1f/%4.1f %% (%zu)", Percent(total.right, total.marked),
                        Percent(total.rightPlace, total.marked), total.onFixedText);
        } else {
            std::printf("  %5.1f %%   (%zu)", Percent(total.right, total.marked), total.onFixedText);
        }
    }
    std::printf("\n\n");
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: proposal_accuracy FORMS-FOLDER\n");
        return 2;
    }
    const MarkerSet markers = BuildMarkers();
    PrintTable("The table of forms: right / marked (proposals on fixed text)", LoadForms(argv[1]), markers,
               false);
    PrintTable("The reading's unseen forms: right field / right place / marked (proposals on fixed text)",
               UnseenFormsTable(), markers, true);
    return 0;
}
