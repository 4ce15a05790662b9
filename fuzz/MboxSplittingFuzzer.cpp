// The mbox splitter on arbitrary bytes, read through a stream as from a
// file. The first byte chooses the largest mail kept (from 64 bytes up), so
// that mails beyond it are met too; the rest is the file. Invariants:
//  - the mails are numbered 1, 2, 3 ... and every byte of the file is read;
//  - together the mails are no longer than the file (separator lines, the
//    empty line before a separator and quoting only take bytes away);
//  - a mail beyond the largest is marked and holds no bytes, every other
//    mail is at most the largest;
//  - a file without a separator line at its start or after an empty line
//    is one mail, or none when it holds nothing but empty lines.

#include "batch/MboxReader.h"
#include "core/MboxSeparator.h"
#include "fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace {

struct FileLines
{
    bool separator = false; // a separator line at the start or after an empty line
    bool onlyEmptyLines = true;
};

FileLines LookAtLines(std::string_view text)
{
    FileLines found;
    bool previousEmpty = true;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(at, end - at);
        found.separator = found.separator || (previousEmpty && quilla::IsMboxSeparatorLine(line));
        previousEmpty = line == "\n" || line == "\r\n";
        found.onlyEmptyLines = found.onlyEmptyLines && previousEmpty;
        at = end;
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::uintmax_t largest = (std::uintmax_t{data[0]} + 1) * 64;
    const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::istringstream in(file);
    quilla::MboxReader reader(in, {}, largest);
    quilla::MboxMail mail;
    std::size_t mails = 0;
    std::size_t bytes = 0;
    while (reader.Next(mail)) {
        ++mails;
        QUILLA_FUZZ_CHECK(mail.numberInFile == mails);
        QUILLA_FUZZ_CHECK(mail.tooLarge ? mail.bytes.empty() : mail.bytes.size() <= largest);
        bytes += mail.bytes.size();
    }
    QUILLA_FUZZ_CHECK(!reader.Stopped() && !reader.ReadFailed());
    QUILLA_FUZZ_CHECK(reader.BytesRead() == file.size());
    QUILLA_FUZZ_CHECK(bytes <= file.size());
    const FileLines lines = LookAtLines(file);
    if (!lines.separator) {
        QUILLA_FUZZ_CHECK(mails == (lines.onlyEmptyLines ? 0u : 1u));
    }
    return 0;
}
