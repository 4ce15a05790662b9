/*
 * Builds the hand-off text: "[SendData]", one CR LF-ended line per field in table order with
 * commas escaped, an empty line between the two blocks, then "[TextEnd]".
 */
#include "core/HandOffFile.h"

#include "core/CommaEscapes.h"
#include "core/FieldTable.h"
#include "core/TextReplace.h"

namespace quilla {

std::u16string BuildHandOffText(const FieldValues& values)
{
    constexpr std::u16string_view lineEnd = u"\r\n";
    std::u16string text = u"[SendData]";
    text += lineEnd;
    for (std::size_t field = 0; field < values.size(); ++field) {
        // True only at the first field whose block is Second after one in First, which is Memo1 at
        // index 20, so exactly one separator is written.
        const bool opensSecondBlock = field > 0 && FieldTable()[field].block == HandOffBlock::Second &&
                                      FieldTable()[field - 1].block == HandOffBlock::First;
        if (opensSecondBlock) {
            text += lineEnd;
        }
        text += ReplaceAll(values[field], u",", kCommaEscape);
        text += lineEnd;
    }
    text += u"[TextEnd]";
    text += lineEnd;
    return text;
}

} // namespace quilla
