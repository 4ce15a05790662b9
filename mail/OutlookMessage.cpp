/*
 * Reads an Outlook .msg file (an OLE compound file) through the loaded GSF library into an
 * OutlookMessage. MessageStorage loads every root stream named as the fixed-property stream or
 * with the "__substg1.0_" prefix, keyed in capitals, and parses the fixed-size property entries
 * into a map. PropertyReader, built on that storage, decodes string properties with the message's
 * code page and converts FILETIME values to Unix time. ReadBody picks a body from those
 * properties. ReadOutlookMessage builds storage before the reader, since the reader keeps a
 * reference to it, and reports NoReader, Damaged or NotAMessage before anything is read.
 */
#include "mail/OutlookMessage.h"

#include "mail/CompressedRtf.h"
#include "mail/GsfLibrary.h"
#include "mail/MailCharsets.h"
#include "mail/RtfText.h"
#include "mail/SystemMailDecoders.h"

#include <cstdio>
#include <map>
#include <memory>

namespace quilla {

namespace {

// Property types (MS-OXCDATA) and the tags read here (MS-OXPROPS).
constexpr std::uint16_t kTypeLong = 0x0003;
constexpr std::uint16_t kTypeTime = 0x0040;
constexpr std::uint16_t kTypeString8 = 0x001E;
constexpr std::uint16_t kTypeUnicode = 0x001F;
constexpr std::uint16_t kTypeBinary = 0x0102;

constexpr std::uint16_t kSubject = 0x0037;
constexpr std::uint16_t kClientSubmitTime = 0x0039;
constexpr std::uint16_t kSenderName = 0x0C1A;
constexpr std::uint16_t kSenderEmailAddress = 0x0C1F;
constexpr std::uint16_t kMessageDeliveryTime = 0x0E06;
constexpr std::uint16_t kBody = 0x1000;
constexpr std::uint16_t kRtfCompressed = 0x1009;
constexpr std::uint16_t kHtml = 0x1013;
constexpr std::uint16_t kInternetMessageId = 0x1035;
constexpr std::uint16_t kInternetCodePage = 0x3FDE;
constexpr std::uint16_t kMessageCodePage = 0x3FFD;
constexpr std::uint16_t kSenderSmtpAddress = 0x5D01;

// The fixed-size properties' stream of a top-level message: a 32-byte
// header, then 16 bytes for each property (tag, flags, value).
constexpr std::string_view kPropertiesStream = "__properties_version1.0";
constexpr std::size_t kTopLevelHeader = 32;
constexpr std::size_t kPropertyEntry = 16;
constexpr std::string_view kStreamPrefix = "__substg1.0_";

// FILETIME counts 100 ns from 1601; Unix time seconds from 1970.
constexpr std::int64_t kFileTimeTicksPerSecond = 10'000'000;
// 369 years from 1601 to 1970, 89 of them leap years: (369 × 365 + 89) × 86400 = 11,644,473,600
// seconds.
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

constexpr std::size_t kReadChunk = 64 * 1024;

struct ObjectUnref
{
    void operator()(void* object) const { Gsf()->g_object_unref(object); }
};
template <typename T> using GsfPtr = std::unique_ptr<T, ObjectUnref>;

// Assembles `size` bytes starting at `at` as a little-endian number, e.g. bytes 0x34 0x12 with
// size 2 give 0x1234. It does no bounds check, so `at + size` must not pass the end. Callers pass
// 2 or 4, because the result is cut to 32 bits.
std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t size)
{
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return static_cast<std::uint32_t>(value);
}

// Reads in chunks of at most kReadChunk bytes. A failed read ends the loop, so the caller gets the
// bytes read so far rather than an error.
std::string ReadWhole(const GsfLibrary& gsf, GsfInput* input)
{
    std::string bytes;
    gsf_off_t left = gsf.gsf_input_size(input);
    while (left > 0) {
        const auto chunk = static_cast<std::size_t>(std::min<gsf_off_t>(left, kReadChunk));
        const guint8* data = gsf.gsf_input_read(input, chunk, nullptr);
        if (data == nullptr) {
            break;
        }
        bytes.append(reinterpret_cast<const char*>(data), chunk);
        left -= static_cast<gsf_off_t>(chunk);
    }
    return bytes;
}

// For example, id 0x0037 and type 0x001F give "__substg1.0_0037001F". The 9-byte buffer holds
// eight hex digits and the NUL.
std::string StreamName(std::uint16_t id, std::uint16_t type)
{
    char name[9];
    std::snprintf(name, sizeof name, "%04X%04X", static_cast<unsigned>(id), static_cast<unsigned>(type));
    return std::string(kStreamPrefix) + name;
}

// Folds only ASCII letters, which is all the stream names compared here need.
std::string UpperCase(std::string_view name)
{
    std::string text(name);
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

class MessageStorage
{
public:
    // The root storage's streams, by their names in capitals (writers differ in
    // the case of the tags' hexadecimal digits).
    MessageStorage(const GsfLibrary& gsf, GsfInfile* root)
    {
        const int count = gsf.gsf_infile_num_children(root);
        for (int index = 0; index < count; ++index) {
            const char* name = gsf.gsf_infile_name_by_index(root, index);
            if (name == nullptr) {
                continue;
            }
            const std::string key = UpperCase(name);
            // Every other child is skipped, so nothing else is read into memory.
            if (key != UpperCase(kPropertiesStream) && !key.starts_with(UpperCase(kStreamPrefix))) {
                continue;
            }
            const GsfPtr<GsfInput> child(gsf.gsf_infile_child_by_index(root, index));
            if (child) {
                // emplace keeps the first stream when two names differ only in case.
                streams_.emplace(key, ReadWhole(gsf, child.get()));
            }
        }
        const auto properties = streams_.find(UpperCase(kPropertiesStream));
        hasProperties_ = properties != streams_.end();
        if (hasProperties_) {
            ReadFixedProperties(properties->second);
        }
    }

    bool IsMessage() const { return hasProperties_; }

    const std::string* Stream(std::uint16_t id, std::uint16_t type) const
    {
        const auto found = streams_.find(UpperCase(StreamName(id, type)));
        return found != streams_.end() ? &found->second : nullptr;
    }

    // The key puts the id in the high 16 bits and the type in the low 16, the same layout as a tag
    // in the property stream, e.g. 0x0E06 with 0x0040 gives 0x0E060040.
    std::optional<std::uint64_t> Fixed(std::uint16_t id, std::uint16_t type) const
    {
        const auto found = fixed_.find((std::uint32_t{id} << 16) | type);
        return found != fixed_.end() ? std::optional(found->second) : std::nullopt;
    }

private:
    void ReadFixedProperties(std::string_view stream)
    {
        // Entries start after the 32-byte header, and a trailing partial entry is ignored. For a
        // duplicate tag, emplace keeps the first value.
        for (std::size_t at = kTopLevelHeader; at + kPropertyEntry <= stream.size(); at += kPropertyEntry) {
            const std::uint32_t tag = Little(stream, at, 4);
            // Bytes 8 to 15 of an entry form a 64-bit little-endian value; bytes 4 to 7 (flags)
            // are not read. A 32-bit property sits in the low half.
            const std::uint64_t value =
                Little(stream, at + 8, 4) | (std::uint64_t{Little(stream, at + 12, 4)} << 32);
            fixed_.emplace(tag, value);
        }
    }

    std::map<std::string, std::string> streams_;
    std::map<std::uint32_t, std::uint64_t> fixed_;
    bool hasProperties_ = false;
};

// An odd trailing byte is dropped, and trailing NUL units (the string's terminator) are trimmed.
std::u16string FromUtf16Le(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        text.push_back(static_cast<char16_t>(Little(bytes, at, 2)));
    }
    while (!text.empty() && text.back() == u'\0') {
        text.pop_back();
    }
    return text;
}

class PropertyReader
{
public:
    explicit PropertyReader(const MessageStorage& storage) : storage_(storage)
    {
        // The message code page is tried first; the internet code page is used only when no
        // charset has been set yet.
        for (const std::uint16_t id : {kMessageCodePage, kInternetCodePage}) {
            if (const auto codePage = storage.Fixed(id, kTypeLong); codePage && !charset_) {
                charset_ = CharsetOfCodePage(static_cast<unsigned>(*codePage & 0xFFFFFFFF));
            }
        }
    }

    // An 8-bit string or page in the message's code page, or as its bytes say.
    std::u16string Decoded(std::string_view bytes) const
    {
        // Trailing NULs are cut so a terminator is not decoded as text.
        while (!bytes.empty() && bytes.back() == '\0') {
            bytes.remove_suffix(1);
        }
        // charset_ is only a hint to CharsetOfBytes and may be empty when the message names no
        // code page.
        return DecodeMailText(bytes, CharsetOfBytes(bytes, charset_), SystemMailDecoders());
    }

    std::u16string String(std::uint16_t id) const
    {
        // The UTF-16 form wins when a property is stored both ways.
        if (const std::string* unicode = storage_.Stream(id, kTypeUnicode)) {
            return FromUtf16Le(*unicode);
        }
        if (const std::string* bytes = storage_.Stream(id, kTypeString8)) {
            return Decoded(*bytes);
        }
        return {};
    }

    std::optional<std::int64_t> UnixTime(std::uint16_t id) const
    {
        const auto fileTime = storage_.Fixed(id, kTypeTime);
        // A zero FILETIME counts as no date.
        if (!fileTime || *fileTime == 0) {
            return std::nullopt;
        }
        // Integer division drops the fraction of a second, e.g. 116444736000000000 ticks give
        // 11644473600 seconds, which is 0 in Unix time.
        return static_cast<std::int64_t>(*fileTime / kFileTimeTicksPerSecond) - kSecondsFrom1601To1970;
    }

private:
    const MessageStorage& storage_;
    std::optional<MailCharset> charset_;
};

// Message-IDs are ASCII; each UTF-16 unit outside ASCII becomes '?'.
std::string Narrow(std::u16string_view text)
{
    std::string narrow;
    for (const char16_t unit : text) {
        narrow.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    return narrow;
}

// Tries the bodies in this order: plain text, HTML stored as binary (decoded in the code page),
// HTML as a string, then compressed RTF, whose reader says whether its text is HTML. If every one
// is empty, the body stays empty and html stays false.
void ReadBody(const MessageStorage& storage, const PropertyReader& properties, OutlookMessage& message)
{
    message.body = properties.String(kBody);
    if (!message.body.empty()) {
        return;
    }
    if (const std::string* html = storage.Stream(kHtml, kTypeBinary)) {
        message.body = properties.Decoded(*html);
    } else {
        message.body = properties.String(kHtml);
    }
    if (!message.body.empty()) {
        message.html = true;
        return;
    }
    if (const std::string* compressed = storage.Stream(kRtfCompressed, kTypeBinary)) {
        if (const std::optional<std::string> rtf = DecompressedRtf(*compressed)) {
            RtfText text = TextOfRtf(*rtf, SystemMailDecoders());
            message.body = std::move(text.text);
            message.html = text.html;
        }
    }
}

} // namespace

OutlookMessage ReadOutlookMessage(std::string_view bytes)
{
    OutlookMessage message;
    const GsfLibrary* const library = Gsf();
    if (library == nullptr) {
        message.problem = OutlookProblem::NoReader;
        return message;
    }
    const GsfLibrary& gsf = *library;
    // The memory input reads the caller's bytes in place, without a copy.
    const GsfPtr<GsfInput> input(gsf.gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                                          static_cast<gsf_off_t>(bytes.size()), FALSE));
    GError* error = nullptr;
    // Any GError is freed here, but only a null root decides that the file is damaged.
    const GsfPtr<GsfInfile> root(gsf.gsf_infile_msole_new(input.get(), &error));
    if (error != nullptr) {
        gsf.g_error_free(error);
    }
    if (!root) {
        message.problem = OutlookProblem::Damaged;
        return message;
    }
    const MessageStorage storage(gsf, root.get());
    if (!storage.IsMessage()) {
        message.problem = OutlookProblem::NotAMessage;
        return message;
    }
    const PropertyReader properties(storage);
    ReadBody(storage, properties, message);
    message.subject = properties.String(kSubject);
    message.senderName = properties.String(kSenderName);
    // The SMTP address is preferred. PR_SENDER_EMAIL_ADDRESS is used only when that is empty and
    // the value holds an '@'.
    message.senderAddress = properties.String(kSenderSmtpAddress);
    if (message.senderAddress.empty()) {
        // PR_SENDER_EMAIL_ADDRESS is an Exchange name ("/O=...") where the sender is inside the organisation.
        const std::u16string address = properties.String(kSenderEmailAddress);
        if (address.find(u'@') != std::u16string::npos) {
            message.senderAddress = address;
        }
    }
    // The submit time comes first, then the delivery time when no submit time is stored.
    message.unixTime = properties.UnixTime(kClientSubmitTime);
    if (!message.unixTime) {
        message.unixTime = properties.UnixTime(kMessageDeliveryTime);
    }
    std::string id = Narrow(properties.String(kInternetMessageId));
    // Angle brackets are stripped, e.g. "<a@b>" becomes "a@b". An id without both brackets is kept
    // as it is.
    if (id.starts_with('<') && id.ends_with('>') && id.size() >= 2) {
        id = id.substr(1, id.size() - 2);
    }
    message.messageId = std::move(id);
    return message;
}

} // namespace quilla
