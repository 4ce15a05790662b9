#include "platform/linux/IconvAnsiCodec.h"

#include "core/LookAlikes.h"
#include "core/UnitScan.h"

#include <bit>
#include <cerrno>
#include <functional>
#include <iconv.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

namespace {

static_assert(std::endian::native == std::endian::little, "the codec hands iconv UTF-16LE");

constexpr const char* kUtf16Name = "UTF-16LE";

// The calling thread's converters, one for each pair of character sets it
// has converted between, kept for the thread's life. Opening one takes glibc's
// global gconv lock and looks the conversion up anew, which a batch's worker
// threads did for every mail, several times; a converter is used by one
// thread at a time, so each thread keeps its own.
class ThreadConverters
{
public:
    ThreadConverters() = default;
    ~ThreadConverters()
    {
        for (const Held& held : held_) {
            iconv_close(held.descriptor);
        }
    }
    ThreadConverters(const ThreadConverters&) = delete;
    ThreadConverters& operator=(const ThreadConverters&) = delete;

    // The converter from `from` to `to`, in its initial state.
    iconv_t For(const char* to, const char* from)
    {
        for (const Held& held : held_) {
            if (held.to == to && held.from == from) {
                // A call that stopped early may have left it inside a shift sequence.
                iconv(held.descriptor, nullptr, nullptr, nullptr, nullptr);
                return held.descriptor;
            }
        }
        const iconv_t descriptor = iconv_open(to, from);
        if (descriptor == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
        }
        held_.push_back({to, from, descriptor});
        return descriptor;
    }

private:
    struct Held
    {
        std::string to;
        std::string from;
        iconv_t descriptor;
    };
    std::vector<Held> held_;
};

// The calling thread's converter for one call.
class Conversion
{
public:
    Conversion(const char* to, const char* from)
    {
        thread_local ThreadConverters converters;
        descriptor_ = converters.For(to, from);
    }

    // Converts as much as it can, appending to `out` (bytes or UTF-16 code
    // units) one chunk at a time. Returns 0 when all input was taken, or the
    // errno that stopped it (EILSEQ, EINVAL); the input pointer then points at
    // the culprit.
    template <typename Text> int Run(const char*& in, std::size_t& inLeft, Text& out)
    {
        using Unit = typename Text::value_type;
        Unit chunk[(1 << 15) / sizeof(Unit)];
        while (inLeft > 0) {
            char* outPtr = reinterpret_cast<char*>(chunk);
            std::size_t outLeft = sizeof chunk;
            const std::size_t result =
                iconv(descriptor_, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
            const int error = errno;
            out.append(chunk, (sizeof chunk - outLeft) / sizeof(Unit));
            if (result == static_cast<std::size_t>(-1) && error != E2BIG) {
                return error;
            }
        }
        return 0;
    }

private:
    iconv_t descriptor_ = nullptr;
};

bool IsSurrogate(char16_t c)
{
    return (c & 0xF800) == 0xD800;
}

// A run without surrogates; one "?" per character the code page cannot hold.
void EncodeBasicPlane(Conversion& conversion, std::u16string_view run, std::string& out)
{
    const char* in = reinterpret_cast<const char*>(run.data());
    std::size_t inLeft = run.size() * sizeof(char16_t);
    while (conversion.Run(in, inLeft, out) != 0) {
        out.push_back('?');
        in += sizeof(char16_t);
        inLeft -= sizeof(char16_t);
    }
}

bool CanConvert(const char* to, const char* from)
{
    const iconv_t descriptor = iconv_open(to, from);
    if (descriptor == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    iconv_close(descriptor);
    return true;
}

} // namespace

IconvAnsiCodec::IconvAnsiCodec(const char* charset)
    : charset_(charset), lookAlikes_(std::string_view(charset) == kFilesCharset)
{
}

bool IconvAnsiCodec::Available() const
{
    return CanConvert(charset_, kUtf16Name) && CanConvert(kUtf16Name, charset_);
}

std::string IconvAnsiCodec::Encode(std::u16string_view text) const
{
    // The characters the code page holds only as look-alikes become them before
    // iconv sees them: the table in core/LookAlikes.h decides them, as on
    // Windows, and not whatever else glibc's CP932 may fold.
    std::u16string substituted;
    if (lookAlikes_) {
        text = WithCodePageLookAlikes(text, substituted);
    }
    Conversion conversion(charset_, kUtf16Name);
    std::string out;
    out.reserve(text.size() * 2);
    // The code pages have no character beyond the basic plane, so every surrogate,
    // paired or lone, is one "?" and positions keep. They never reach iconv,
    // which drops some of them (the tag characters U+E0000 to U+E007F) without
    // a trace and would shorten the line.
    while (!text.empty()) {
        const std::size_t plain = FindUnitWhere(text, 0, IsSurrogate);
        EncodeBasicPlane(conversion, text.substr(0, plain), out);
        const std::size_t surrogates = FindUnitWhere(text, plain, std::not_fn(IsSurrogate)) - plain;
        out.append(surrogates, '?');
        text.remove_prefix(plain + surrogates);
    }
    return out;
}

std::u16string IconvAnsiCodec::Decode(std::string_view bytes) const
{
    Conversion conversion(kUtf16Name, charset_);
    std::u16string text;
    text.reserve(bytes.size()); // every byte sequence, decoded or not, gives at most one code unit
    const char* in = bytes.data();
    std::size_t inLeft = bytes.size();
    for (;;) {
        const int stopped = conversion.Run(in, inLeft, text);
        if (stopped == 0) {
            break;
        }
        // A byte sequence that does not decode stands as one U+FFFD; go on after it.
        text.push_back(u'\uFFFD');
        if (stopped == EINVAL) {
            break; // an incomplete sequence at the very end
        }
        ++in;
        --inLeft;
    }
    return text;
}

} // namespace quilla
