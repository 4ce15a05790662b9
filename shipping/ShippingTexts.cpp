/*
 * Fills numbered placeholders by letting each word in turn replace every "%1", "%2" and so on in
 * the text, the number counting up from 1.
 */
#include "shipping/ShippingTexts.h"

#include "core/TextReplace.h"

namespace quilla {

std::u16string Filled(std::u16string_view text, std::initializer_list<std::u16string_view> words)
{
    std::u16string filled(text);
    char16_t number = u'1';
    for (const std::u16string_view word : words) {
        const char16_t place[] = {u'%', number++};
        filled = ReplaceAll(filled, std::u16string_view(place, 2), word);
    }
    return filled;
}

} // namespace quilla
