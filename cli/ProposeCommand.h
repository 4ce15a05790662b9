#pragma once

#include "platform/Platform.h"

#include <filesystem>
#include <vector>

namespace quilla {

// quilla-batch --propose-pattern: reads the mails through the mail intake, as
// the batch does, proposes a pattern from them (ProposePattern) and writes it
// to `output` as the editor saves a pattern (an existing file only with
// `force`). Standard output gets a line per proposal, in field order: the
// field, how sure, the place (line and column, from 1), the value in the first
// mail and what it rests on; standard error the summary. Exit status: all
// proposals sure, some not, or nothing written (kExit… in CommandLine.h).
int RunProposePattern(const std::filesystem::path& output, const std::vector<std::filesystem::path>& mails,
                      bool force, Platform& platform);

} // namespace quilla
