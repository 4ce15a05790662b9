#pragma once

#include "core/FieldExtraction.h"
#include "core/LandmarkReading.h"

#include <string>
#include <vector>

namespace quilla {

// One line for each field that the landmark reading gives otherwise than the
// positions, in field order, in the user's words: where it was found instead,
// what it reads now, or that the mail lacks it.
std::vector<std::u16string> DescribeDifferences(const LandmarkReading& reading, const FieldValues& positional,
                                                const MarkerSet& markers);

// The question both outputs ask before writing when the readings differ: the
// first few differences (and how many more there are) and the three answers.
std::u16string ReadingsQuestion(const std::vector<std::u16string>& differences);

} // namespace quilla
