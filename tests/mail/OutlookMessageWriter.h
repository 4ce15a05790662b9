#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quilla::testing {

// Writes Outlook messages for the tests, laid out as MS-OXMSG publishes the
// form, through libgsf's OLE2 writer: a root storage with the named
// properties' storage (__nameid_version1.0, its three streams empty), the
// fixed-size properties in __properties_version1.0 behind the 32-byte header
// of a top-level message, and each variable-size property in a stream
// __substg1.0_<tag> of its own.
class OutlookMessageWriter
{
public:
    OutlookMessageWriter& Unicode(std::uint16_t id, std::u16string_view text); // PT_UNICODE
    OutlookMessageWriter& String8(std::uint16_t id, std::string_view bytes);   // PT_STRING8
    OutlookMessageWriter& Binary(std::uint16_t id, std::string_view bytes);    // PT_BINARY
    OutlookMessageWriter& Long(std::uint16_t id, std::uint32_t value);         // PT_LONG
    OutlookMessageWriter& Time(std::uint16_t id, std::int64_t unixTime);       // PT_SYSTIME

    // The bytes of a .msg file.
    std::string Bytes() const;

private:
    struct Property
    {
        std::uint32_t tag;
        std::uint64_t value; // a fixed-size value, or a stream's size
        std::string stream;  // a variable-size value
        bool variable;
    };
    OutlookMessageWriter& Variable(std::uint16_t id, std::uint16_t type, std::string bytes);

    std::vector<Property> properties_;
};

// The property tags the tests write (MS-OXPROPS).
namespace msg {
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
} // namespace msg

} // namespace quilla::testing
