#pragma once

#include <filesystem>

namespace quilla {

// quilla-batch --show-text: prints the text Quilla reads from a mail file,
// exactly what the text box would hold after a drop (the mail intake's text,
// CR LF line ends kept, so that a stray CR or LF inside a line, which the
// reading counts as a character of its line, still shows), in UTF-8, or as a
// Windows console's own characters. A file that gives no text: its reason on
// standard error, exit status 1.
int ShowMailText(const std::filesystem::path& mail);

} // namespace quilla
