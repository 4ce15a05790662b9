/*
 * Decides whether an output may extract. The pattern is tested first, so with no pattern and no
 * mail only the pattern warning comes back.
 */
#include "app/Preconditions.h"

#include "app/UserTexts.h"

namespace quilla {

std::optional<std::u16string> PreconditionMessage(const std::vector<std::u16string>& patternLines,
                                                  std::u16string_view mailText, OutputKind output)
{
    if (patternLines.empty()) {
        return std::u16string(kSetUpPatternFirst);
    }
    if (mailText.empty()) {
        return std::u16string(output == OutputKind::HandOff ? kDropOrPasteMailFirst : kDropMailFirst);
    }
    return std::nullopt;
}

} // namespace quilla
