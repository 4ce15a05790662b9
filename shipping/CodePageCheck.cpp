#include "shipping/CodePageCheck.h"

#include "core/LookAlikes.h"
#include "shipping/Characters.h"
#include "shipping/ShippingTexts.h"

namespace quilla {

void CheckCodePage(NormalizedValue& value, const AnsiCodec& codec)
{
    // The codec writes one "?" for each code unit it cannot hold and reads
    // every other character back as one code unit, so the text read back
    // lines up with the text written.
    std::u16string storage;
    const std::u16string_view written = WithCodePageLookAlikes(value.value, storage);
    const std::u16string readBack = codec.Decode(codec.Encode(written));
    std::u16string missing;
    for (std::size_t i = 0; i < written.size() && i < readBack.size();) {
        const std::u16string_view character = CharacterAt(written, i);
        if (readBack[i] == u'?' && written[i] != u'?') {
            AddOnce(missing, character);
        }
        i += character.size();
    }
    if (!missing.empty()) {
        value.problems.push_back(Filled(kOutsideCodePage, {missing}));
    }
}

} // namespace quilla
