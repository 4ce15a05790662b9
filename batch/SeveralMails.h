#pragma once

#include <filesystem>
#include <vector>

namespace quilla {

// Whether what arrived at once (dropped or pasted files) is a batch rather
// than one mail: several paths, a folder, or an mbox file with more than one
// mail. Only the first two mails of an mbox file are looked at, so a huge
// file answers at once. A single mail file, or an mbox file of one mail, is
// not a batch.
bool HoldsSeveralMails(const std::vector<std::filesystem::path>& inputs);

} // namespace quilla
