// The pattern proposal measured on the table of forms (tests/proposal/forms):
// per form and in all, the fields proposed at the right place with the right
// field against the fields a person marks, with 1, 2, 3 and 5 mails, and the
// proposals over fixed text. docs/accuracy.md holds the figures.
//
//   build-dev/bench/proposal_accuracy tests/proposal/forms

#include "tests/proposal/FormTable.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    using namespace quilla;
    if (argc != 2) {
        std::fprintf(stderr, "usage: proposal_accuracy FORMS-FOLDER\n");
        return 2;
    }
    const MarkerSet markers = BuildMarkers();
    const std::vector<Form> forms = LoadForms(argv[1]);
    constexpr std::size_t kMails[] = {1, 2, 3, 5};
    std::printf("%-30s", "form");
    for (const std::size_t mails : kMails) {
        std::printf("  %zu mail%s (fixed)", mails, mails == 1 ? " " : "s");
    }
    std::printf("\n");
    std::size_t right[4] = {};
    std::size_t marked[4] = {};
    std::size_t fixed[4] = {};
    for (const Form& form : forms) {
        std::printf("%-30s", form.name.c_str());
        for (std::size_t at = 0; at < 4; ++at) {
            const FormScore score = MeasureForm(form, kMails[at], markers);
            right[at] += score.right;
            marked[at] += score.marked;
            fixed[at] += score.onFixedText;
            std::printf("  %5zu/%-3zu (%zu)", score.right, score.marked, score.onFixedText);
        }
        std::printf("\n");
    }
    std::printf("%-30s", "all");
    for (std::size_t at = 0; at < 4; ++at) {
        std::printf(
            "  %5.1f %%   (%zu)",
            marked[at] == 0 ? 0.0 : 100.0 * static_cast<double>(right[at]) / static_cast<double>(marked[at]),
            fixed[at]);
    }
    std::printf("\n");
    return 0;
}
