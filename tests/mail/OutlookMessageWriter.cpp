/*
 * Builds the bytes of an Outlook .msg file in memory through libgsf's compound-file writer. The
 * typed setters only queue Property entries, in call order, and nothing is written until Bytes().
 * Bytes() lays out the named-properties storage, then one stream per variable-size property, then
 * the 16-byte fixed entries of every property behind a 32-byte zero header, and returns the
 * finished file. Bytes() is const and leaves the queue untouched, so it can be called again.
 */
#include "tests/mail/OutlookMessageWriter.h"

#include <cstdio>
#include <gsf/gsf.h>
#include <stdexcept>

namespace quilla::testing {

namespace {

// The type half of a property tag, ORed into the low 16 bits below the property id.
constexpr std::uint16_t kTypeLong = 0x0003;
constexpr std::uint16_t kTypeTime = 0x0040;
constexpr std::uint16_t kTypeString8 = 0x001E;
constexpr std::uint16_t kTypeUnicode = 0x001F;
constexpr std::uint16_t kTypeBinary = 0x0102;
// PROPATTR_READABLE | PROPATTR_WRITABLE
constexpr std::uint32_t kPropertyFlags = 0x00000006;

// Least significant byte first: value 0x0C1A with size 2 appends 0x1A, then 0x0C.
void AppendLittle(std::string& bytes, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

void WriteChild(GsfOutfile* parent, const std::string& name, std::string_view bytes)
{
    // FALSE makes a stream, not a storage; the child is closed before its reference is dropped so
    // that its bytes reach the parent.
    GsfOutput* child = gsf_outfile_new_child(parent, name.c_str(), FALSE);
    if (child == nullptr) {
        throw std::runtime_error("libgsf made no stream " + name);
    }
    if (!bytes.empty()) {
        gsf_output_write(child, bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
    }
    gsf_output_close(child);
    g_object_unref(child);
}

std::string StreamName(std::uint32_t tag)
{
    char name[32];
    // Eight upper-case hex digits of the full tag: kSubject written as Unicode has tag 0x0037001F,
    // so its stream is __substg1.0_0037001F.
    std::snprintf(name, sizeof name, "__substg1.0_%08X", static_cast<unsigned>(tag));
    return name;
}

} // namespace

OutlookMessageWriter& OutlookMessageWriter::Variable(std::uint16_t id, std::uint16_t type, std::string bytes)
{
    // The recorded size counts a terminator that the stream itself does not hold: two bytes for
    // Unicode, one for String8, none for binary. So u"注文" is stored as 4 bytes with size 6.
    const std::uint64_t size = bytes.size() + (type == kTypeUnicode ? 2 : type == kTypeString8 ? 1 : 0);
    properties_.push_back({(std::uint32_t{id} << 16) | type, size, std::move(bytes), true});
    return *this;
}

OutlookMessageWriter& OutlookMessageWriter::Unicode(std::uint16_t id, std::u16string_view text)
{
    std::string bytes;
    for (const char16_t unit : text) {
        AppendLittle(bytes, unit, 2);
    }
    return Variable(id, kTypeUnicode, std::move(bytes));
}

OutlookMessageWriter& OutlookMessageWriter::String8(std::uint16_t id, std::string_view bytes)
{
    return Variable(id, kTypeString8, std::string(bytes));
}

OutlookMessageWriter& OutlookMessageWriter::Binary(std::uint16_t id, std::string_view bytes)
{
    return Variable(id, kTypeBinary, std::string(bytes));
}

OutlookMessageWriter& OutlookMessageWriter::Long(std::uint16_t id, std::uint32_t value)
{
    properties_.push_back({(std::uint32_t{id} << 16) | kTypeLong, value, {}, false});
    return *this;
}

OutlookMessageWriter& OutlookMessageWriter::Time(std::uint16_t id, std::int64_t unixTime)
{
    // FILETIME counts 100-ns ticks from an epoch 11,644,473,600 seconds before Unix time: kSent
    // 1717459500 becomes (1717459500 + 11644473600) × 10^7 = 133619331000000000.
    const auto fileTime = static_cast<std::uint64_t>(unixTime + 11'644'473'600) * 10'000'000;
    properties_.push_back({(std::uint32_t{id} << 16) | kTypeTime, fileTime, {}, false});
    return *this;
}

std::string OutlookMessageWriter::Bytes() const
{
    GsfOutput* sink = gsf_output_memory_new();
    GsfOutfile* root = gsf_outfile_msole_new(sink);

    // TRUE makes a storage rather than a stream; the three streams written into it are all empty.
    auto* nameId = reinterpret_cast<GsfOutfile*>(gsf_outfile_new_child(root, "__nameid_version1.0", TRUE));
    for (const char* stream : {"__substg1.0_00020102", "__substg1.0_00030102", "__substg1.0_00040102"}) {
        WriteChild(nameId, stream, {});
    }
    gsf_output_close(reinterpret_cast<GsfOutput*>(nameId));
    g_object_unref(nameId);

    // A top-level message's header: 8 reserved bytes, the next recipient and
    // attachment numbers, the recipient and attachment counts, 8 reserved.
    std::string fixed(32, '\0');
    for (const Property& property : properties_) {
        AppendLittle(fixed, property.tag, 4);
        AppendLittle(fixed, kPropertyFlags, 4);
        // Each entry is 16 bytes long; a variable property's own stream goes into the root, beside
        // the properties stream.
        AppendLittle(fixed, property.value, 8); // a variable one's size, then four reserved bytes
        if (property.variable) {
            WriteChild(root, StreamName(property.tag), property.stream);
        }
    }
    WriteChild(root, "__properties_version1.0", fixed);

    // Closing the root finishes the compound file in the sink, so the bytes are read only after
    // it; they are copied out before the sink is released.
    gsf_output_close(reinterpret_cast<GsfOutput*>(root));
    g_object_unref(root);
    const std::string bytes(
        reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink))),
        static_cast<std::size_t>(gsf_output_size(sink)));
    g_object_unref(sink);
    return bytes;
}

} // namespace quilla::testing
