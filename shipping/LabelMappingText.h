#pragma once

#include "shipping/LabelMapping.h"

#include <string>
#include <vector>

namespace quilla {

// One fill of a mapping in words: the captions of its columns
// ("お届け先住所１→お届け先住所２→お届け先住所３") and what goes in
// ("住所１行目＋住所２行目（建物名を除く）、住所の建物名").
struct FillText
{
    std::u16string columns;
    std::u16string content;
};

// The mapping's fills in words, in its order, as the label settings show it;
// the reading names the data field the mapping holds, or says there is none.
std::vector<FillText> MappingText(const LabelMapping& mapping);

// The data field's name as the editor's button and its marker show it: データ３.
std::u16string FieldName(Field field);

} // namespace quilla
