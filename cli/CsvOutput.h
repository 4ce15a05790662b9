#pragma once

#include "core/AnsiCodec.h"
#include "core/FileReplacement.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quilla {

// Where a batch's CSV goes while its rows arrive, so that no row waits for
// the end of the batch: a file (`path`), written beside its target and put in
// its place only when Finish is called, or standard output (an empty path),
// which gets the bytes of the file (code page 932) or, on a terminal, the text.
// Lines are gathered into pieces of some tens of KiB before each write.
class CsvOutput
{
public:
    CsvOutput(const std::filesystem::path& path, const AnsiCodec& codec);

    // False once the output could not be made or written; the rest is dropped.
    bool Write(std::u16string_view line);
    // Writes what is gathered and, for a file, puts it in place; false when
    // the CSV was not written whole. Not called, a file leaves nothing.
    bool Finish();
    // Why the file could not be made or written (success for standard output).
    IoStatus FileStatus() const;
    // Ends an interrupted CSV instead of Finish: a file is not put in place
    // (its temporary file removed, an old file left as it was); standard
    // output gets the rows gathered so far, which are whole, and no more.
    void Abandon();
    // The file written until Finish puts it in place; empty for standard output.
    std::filesystem::path ScratchFile() const;

private:
    bool Flush();

    const AnsiCodec& codec_;
    std::optional<FileReplacement> file_;
    bool terminal_ = false;
    bool ok_ = true;
    std::u16string gathered_;
};

} // namespace quilla
