/*
 * Turns the paths a user gives, and the mails held in memory, into the ordered list of BatchSource
 * rows a batch reads, telling each kind apart by its first bytes or by its name. SourceWalk
 * collects rows in sources_ as it goes. AddInput sends a path to the folder, file or problem
 * branch, and folders pass through Entries, AddFolder and AddEntry, going down into subfolders
 * where they fall. The rows therefore come in the order of the inputs and of the sorted names.
 * Take moves the rows out, so one walk serves one listing; held mails are classed by KindOfStart
 * on their bytes and come after the paths' rows.
 */
#include "batch/MailSources.h"

#include "core/MboxSeparator.h"
#include "core/Utf8Text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

namespace quilla {

namespace fs = std::filesystem;

namespace {

// The first bytes of every OLE2 compound file, Outlook's .msg among them.
constexpr std::string_view kCompoundFileSignature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};

// Enough for a separator line (and far more than the signature).
constexpr std::size_t kStartLooked = 1024;

// Lowercases ASCII letters only, byte by byte, so "Mail.EML" gives ".eml" and any other byte stays
// as it is.
std::string LowerExtension(const fs::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return extension;
}

// Names a folder's entry may have when it is a mail or an mbox file.
bool NameCouldBeMail(const fs::path& path)
{
    const std::string extension = LowerExtension(path);
    // No extension counts, since an mbox file often has none.
    return extension.empty() || extension == ".eml" || extension == ".msg" || extension == ".mbox";
}

std::u16string Reason(const std::error_code& error)
{
    // The error code's own message text, passed through FromUtf8 for a row's reason.
    return FromUtf8(error.message());
}

// The order of the checks matters: the signature wins over a separator line, and only an empty
// start falls back on the name. An empty "Inbox" is Mbox, while an empty "a.eml" is MailFile.
SourceKind KindOfStart(std::string_view start, const fs::path& path)
{
    if (start.substr(0, kCompoundFileSignature.size()) == kCompoundFileSignature) {
        return SourceKind::OutlookMessage;
    }
    // When the start holds no '\n', find gives npos and the whole start is checked as the first
    // line, so a one-line file with no line end is still looked at.
    if (IsMboxSeparatorLine(start.substr(0, start.find('\n')))) {
        return SourceKind::Mbox;
    }
    const std::string extension = LowerExtension(path);
    if (start.empty() && (extension.empty() || extension == ".mbox")) {
        return SourceKind::Mbox;
    }
    return SourceKind::MailFile;
}

class SourceWalk
{
public:
    // fs::status follows links, so a link to a folder walks that folder; a path that does not
    // exist gives an Unreadable row with the system's reason.
    void AddInput(const fs::path& input)
    {
        std::error_code error;
        const fs::file_status status = fs::status(input, error);
        if (error) {
            AddProblem(input, SourceProblem::Unreadable, Reason(error));
        } else if (fs::is_directory(status)) {
            AddFolder(input);
        } else if (fs::is_regular_file(status)) {
            AddFile(input, true);
        } else {
            // A FIFO, socket or device given directly is never opened and gets no reason text.
            AddProblem(input, SourceProblem::NotAFile, {});
        }
    }

    // Meant to be called once, after every input was added.
    std::vector<BatchSource> Take() { return std::move(sources_); }

private:
    void AddProblem(const fs::path& path, SourceProblem problem, std::u16string reason)
    {
        // A problem row has kind MailFile, size 0 and no held mail; the problem alone makes its
        // row.
        sources_.push_back({path, SourceKind::MailFile, problem, std::move(reason), 0, nullptr});
    }

    void AddKnown(const fs::path& path, SourceKind kind)
    {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(path, error);
        // A size that cannot be read counts as 0, and the row is still added with no problem.
        sources_.push_back({path, kind, SourceProblem::None, {}, error ? 0 : size, nullptr});
    }

    // A file given, or found in a folder (`given` false): then only a mail's.
    void AddFile(const fs::path& path, bool given)
    {
        const std::string extension = LowerExtension(path);
        // Inside a folder these three extensions decide by name without opening the file. A given
        // file is always opened and looked at, so a given "x.msg" holding plain text is a
        // MailFile.
        if (!given && extension == ".msf") {
            return; // Thunderbird's index beside each mbox file
        }
        if (!given && extension == ".eml") {
            AddKnown(path, SourceKind::MailFile);
            return;
        }
        if (!given && extension == ".msg") {
            AddKnown(path, SourceKind::OutlookMessage);
            return;
        }
        // Cleared so that an open failure that sets no errno reports EIO rather than an older
        // code.
        errno = 0;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            // Inside a folder, an unopenable file whose name could not be a mail's gives no row at
            // all.
            if (given || NameCouldBeMail(path)) {
                const int code = errno != 0 ? errno : EIO;
                AddProblem(path, SourceProblem::Unreadable,
                           Reason(std::error_code(code, std::generic_category())));
            }
            return;
        }
        std::array<char, kStartLooked> start{};
        in.read(start.data(), static_cast<std::streamsize>(start.size()));
        const SourceKind kind =
            KindOfStart(std::string_view(start.data(), static_cast<std::size_t>(in.gcount())), path);
        // In a folder, a file of another name is kept only when its content shows a compound file
        // or an mbox. A "readme.txt" that reads as plain text is dropped, while an empty file with
        // no extension counts as an empty mbox and stays.
        if (given || kind != SourceKind::MailFile) {
            AddKnown(path, kind);
        }
    }

    // What a folder holds, sorted by name, or nothing when it cannot be
    // listed (then it is a row of its own) or was walked already.
    std::vector<fs::directory_entry> Entries(const fs::path& folder)
    {
        std::error_code error;
        // Canonical paths resolve links, so the same folder reached twice through a link is walked
        // once.
        const fs::path canonical = fs::canonical(folder, error);
        if (error) {
            AddProblem(folder, SourceProblem::Unreadable, Reason(error));
            return {};
        }
        // A folder seen before gives no entries and no row.
        if (!visited_.insert(canonical).second) {
            return {};
        }
        std::vector<fs::directory_entry> entries;
        fs::directory_iterator it(folder, error);
        // increment(error) ends the loop on a failure partway through. The entries read so far are
        // still returned, after an Unreadable row for the folder.
        for (; !error && it != fs::directory_iterator(); it.increment(error)) {
            entries.push_back(*it);
        }
        if (error) {
            AddProblem(folder, SourceProblem::Unreadable, Reason(error));
        }
        // Each name taken out once: a folder of thousands of files sorts in
        // a few milliseconds.
        std::vector<std::pair<fs::path, std::size_t>> names;
        names.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            names.emplace_back(entries[i].path().filename(), i);
        }
        // Pairs sort by filename and then by their index, so the entries are moved out once each
        // in name order.
        std::sort(names.begin(), names.end());
        std::vector<fs::directory_entry> sorted;
        sorted.reserve(entries.size());
        for (const auto& name : names) {
            sorted.push_back(std::move(entries[name.second]));
        }
        return sorted;
    }

    static bool HasFolder(const std::vector<fs::directory_entry>& entries, std::string_view name)
    {
        return std::any_of(entries.begin(), entries.end(), [&](const fs::directory_entry& entry) {
            std::error_code ignored;
            // Follows links; an entry whose status fails counts as no folder.
            return entry.path().filename() == name && entry.is_directory(ignored);
        });
    }

    void AddFolder(const fs::path& folder)
    {
        const std::vector<fs::directory_entry> entries = Entries(folder);
        // Needs both "cur" and "new" beside each other. Only then are those two read as message
        // folders and "tmp" skipped, while every other entry is walked as usual.
        const bool maildir = HasFolder(entries, "cur") && HasFolder(entries, "new");
        for (const fs::directory_entry& entry : entries) {
            const fs::path name = entry.path().filename();
            if (maildir && (name == "cur" || name == "new")) {
                AddMaildirMessages(entry.path());
            } else if (maildir && name == "tmp") {
                continue; // messages still being delivered
            } else {
                AddEntry(entry, false);
            }
        }
    }

    void AddMaildirMessages(const fs::path& folder)
    {
        for (const fs::directory_entry& entry : Entries(folder)) {
            AddEntry(entry, true);
        }
    }

    void AddEntry(const fs::directory_entry& entry, bool maildirMessage)
    {
        std::error_code error;
        // status follows a link, so the error case is a dangling or looping link.
        const fs::file_type type = entry.status(error).type();
        const bool couldBeMail = maildirMessage || NameCouldBeMail(entry.path());
        if (error) {
            // A link to nowhere, or one that loops onto itself.
            if (couldBeMail) {
                AddProblem(entry.path(), SourceProblem::Unreadable, Reason(error));
            }
        } else if (type == fs::file_type::directory) {
            AddFolder(entry.path());
        } else if (type != fs::file_type::regular) {
            if (couldBeMail) {
                AddProblem(entry.path(), SourceProblem::NotAFile, {});
            }
        } else if (maildirMessage) {
            AddKnown(entry.path(), SourceKind::MailFile);
        } else {
            AddFile(entry.path(), false);
        }
    }

    std::vector<BatchSource> sources_;
    // Set by Entries before a folder is listed, and never cleared during a walk.
    std::set<fs::path> visited_; // canonical paths of the folders walked
};

} // namespace

std::vector<BatchSource> ListMailSources(const std::vector<fs::path>& inputs)
{
    SourceWalk walk;
    for (const fs::path& input : inputs) {
        walk.AddInput(input);
    }
    return walk.Take();
}

// Each row keeps the shared VirtualFile in `held`, so its bytes are later read from memory rather
// than from `file`. `size` is the held bytes' count, and the kind is decided from at most
// kStartLooked of them.
std::vector<BatchSource> HeldMailSources(const std::vector<std::shared_ptr<const VirtualFile>>& held)
{
    std::vector<BatchSource> sources;
    sources.reserve(held.size());
    for (const std::shared_ptr<const VirtualFile>& mail : held) {
        BatchSource source;
        source.file = fs::path(mail->name);
        // An empty one is a mail with nothing in it, never an empty mail
        // folder that gives no row.
        if (!mail->bytes.empty()) {
            source.kind = KindOfStart(std::string_view(mail->bytes).substr(0, kStartLooked), source.file);
        }
        // A held mail marked too large still gets its kind, but the problem decides how its row is
        // read.
        source.problem = mail->tooLarge ? SourceProblem::TooLarge : SourceProblem::None;
        source.size = mail->bytes.size();
        source.held = mail;
        sources.push_back(std::move(source));
    }
    return sources;
}

std::vector<BatchSource> ListMailSources(const BatchInputs& inputs)
{
    // The paths' rows come first, then the held mails', each in its given order.
    std::vector<BatchSource> sources = ListMailSources(inputs.paths);
    std::vector<BatchSource> held = HeldMailSources(inputs.held);
    sources.insert(sources.end(), std::make_move_iterator(held.begin()), std::make_move_iterator(held.end()));
    return sources;
}

} // namespace quilla
