/*
 * Moves a trailing honorific off a name: kHonorifics are tried in order on the trimmed name, and
 * the first that ends it is removed when enough name remains.
 */
#include "shipping/Honorific.h"

#include "core/TextLines.h"
#include "shipping/Characters.h"
#include "shipping/ShippingTexts.h"

#include <algorithm>

namespace quilla {

namespace {

constexpr std::u16string_view kHonorifics[] = {u"様", u"殿", u"御中", u"さま", u"ｻﾏ", u"各位"};

// Characters, a surrogate pair counting as one.
std::size_t CharacterCount(std::u16string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char16_t unit) { return !IsLowSurrogate(unit); }));
}

} // namespace

NameAndHonorific SplitHonorific(std::u16string_view name)
{
    NameAndHonorific result;
    result.name.value = name;
    const std::u16string_view trimmed = Trimmed(name);
    for (const std::u16string_view honorific : kHonorifics) {
        if (!trimmed.ends_with(honorific)) {
            continue;
        }
        const std::u16string_view before = trimmed.substr(0, trimmed.size() - honorific.size());
        const std::u16string_view rest = TrimEnd(before);
        // A blank before the honorific lowers the need to one character: "鵜殿" leaves "鵜" with no
        // blank, so it needs two and stays whole.
        const std::size_t mustRemain = rest.size() < before.size() ? 1 : 2;
        // A name too short for the first matching honorific is returned unchanged; no later
        // honorific is tried.
        if (CharacterCount(Trimmed(rest)) < mustRemain) {
            return result;
        }
        result.name.value = Trimmed(rest);
        result.name.changes.push_back(Filled(kHonorificMoved, {honorific}));
        result.honorific = honorific;
        return result;
    }
    return result;
}

} // namespace quilla
