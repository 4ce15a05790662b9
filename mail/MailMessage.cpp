#include "mail/MailMessage.h"

#include "core/MboxSeparator.h"
#include "mail/GMimeLibrary.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace quilla {

namespace {

// A forwarded mail inside a forwarded mail inside ...: deeper ones are left out.
constexpr int kDeepestForward = 8;

// GMime's functions are reached through the loaded library, its type checks
// and casts too: GMime's macros for them call its functions by name.
struct ObjectUnref
{
    void operator()(gpointer object) const { GMime()->g_object_unref(object); }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, ObjectUnref>;

bool IsA(const GMimeLibrary& gmime, GMimeObject* object, GType type)
{
    return gmime.g_type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(object), type) != FALSE;
}

struct TextPart
{
    GMimePart* part = nullptr;
    std::string charset;
};

struct TextParts
{
    TextPart plain;
    TextPart html;
    std::vector<GMimeMessage*> forwarded;
};

std::string_view Trimmed(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

// A part's type as mail programs take it: from its first Content-Type field
// (GMime takes the last), and as text/plain where that field names no valid
// type and subtype ("text", "text/"), as RFC 2045 says; GMime would take it
// for application/octet-stream. Without the field, text/plain, the MIME default.
GObjectPtr<GMimeContentType> ContentTypeOf(const GMimeLibrary& gmime, GMimeObject* object)
{
    const char* field = gmime.g_mime_object_get_header(object, "Content-Type");
    std::string value = field != nullptr ? field : "text/plain";
    const std::size_t parameters = std::min(value.find(';'), value.size());
    const std::string_view media = Trimmed(std::string_view(value).substr(0, parameters));
    const std::size_t slash = media.find('/');
    if (slash == 0 || slash == std::string_view::npos || slash + 1 == media.size()) {
        value.replace(0, parameters, "text/plain");
    }
    return GObjectPtr<GMimeContentType>(gmime.g_mime_content_type_parse(nullptr, value.c_str()));
}

void CollectParts(const GMimeLibrary& gmime, GMimeObject* object, TextParts& found)
{
    if (IsA(gmime, object, gmime.g_mime_message_part_get_type())) {
        auto* messagePart = reinterpret_cast<GMimeMessagePart*>(object);
        if (GMimeMessage* message = gmime.g_mime_message_part_get_message(messagePart)) {
            found.forwarded.push_back(message);
        }
    } else if (IsA(gmime, object, gmime.g_mime_multipart_get_type())) {
        auto* multipart = reinterpret_cast<GMimeMultipart*>(object);
        const int count = gmime.g_mime_multipart_get_count(multipart);
        for (int index = 0; index < count; ++index) {
            CollectParts(gmime, gmime.g_mime_multipart_get_part(multipart, index), found);
        }
    } else if (IsA(gmime, object, gmime.g_mime_part_get_type())) {
        auto* part = reinterpret_cast<GMimePart*>(object);
        if (gmime.g_mime_part_is_attachment(part)) {
            return;
        }
        const GObjectPtr<GMimeContentType> type = ContentTypeOf(gmime, object);
        const char* charset = gmime.g_mime_content_type_get_parameter(type.get(), "charset");
        TextPart* slot = nullptr;
        if (found.plain.part == nullptr && gmime.g_mime_content_type_is_type(type.get(), "text", "plain")) {
            slot = &found.plain;
        } else if (found.html.part == nullptr &&
                   gmime.g_mime_content_type_is_type(type.get(), "text", "html")) {
            slot = &found.html;
        }
        if (slot != nullptr) {
            *slot = {part, charset != nullptr ? charset : ""};
        }
    }
}

BodyPart ReadPart(const GMimeLibrary& gmime, GMimeMessage* message, const TextPart& text, bool html)
{
    BodyPart body;
    body.html = html;
    body.charset = text.charset;
    if (const char* from = gmime.g_mime_object_get_header(reinterpret_cast<GMimeObject*>(message), "From")) {
        body.from = from;
    }
    GMimeDataWrapper* content = gmime.g_mime_part_get_content(text.part);
    if (content == nullptr) {
        return body;
    }
    const GObjectPtr<GMimeStream> decoded(gmime.g_mime_stream_mem_new());
    // Undoes the transfer encoding (base64, quoted-printable), not the charset.
    gmime.g_mime_data_wrapper_write_to_stream(content, decoded.get());
    const GByteArray* bytes =
        gmime.g_mime_stream_mem_get_byte_array(reinterpret_cast<GMimeStreamMem*>(decoded.get()));
    body.bytes.assign(reinterpret_cast<const char*>(bytes->data), bytes->len);
    return body;
}

std::string RawField(const GMimeLibrary& gmime, GMimeMessage* message, const char* name)
{
    GMimeHeaderList* list = gmime.g_mime_object_get_header_list(reinterpret_cast<GMimeObject*>(message));
    GMimeHeader* header = list != nullptr ? gmime.g_mime_header_list_get_header(list, name) : nullptr;
    const char* value = header != nullptr ? gmime.g_mime_header_get_raw_value(header) : nullptr;
    return value != nullptr ? value : "";
}

RawHeaders ReadHeaders(const GMimeLibrary& gmime, GMimeMessage* message)
{
    RawHeaders headers;
    headers.from = RawField(gmime, message, "From");
    headers.subject = RawField(gmime, message, "Subject");
    headers.date = RawField(gmime, message, "Date");
    // GMime takes a date it cannot read for the epoch's start; no mail is that old.
    if (GDateTime* date = gmime.g_mime_message_get_date(message)) {
        if (const std::int64_t seconds = gmime.g_date_time_to_unix(date); seconds > 0) {
            headers.unixTime = seconds;
        }
    }
    if (const char* id = gmime.g_mime_message_get_message_id(message)) {
        headers.messageId = id;
    }
    return headers;
}

// PGP/MIME encrypts the whole body as multipart/encrypted; S/MIME as
// application/pkcs7-mime (or its older x- name) of the enveloped kind. A
// pkcs7-mime part that says it is only signed is no encryption.
bool IsEncryptedBody(const GMimeLibrary& gmime, GMimeObject* body)
{
    const GObjectPtr<GMimeContentType> type = ContentTypeOf(gmime, body);
    if (gmime.g_mime_content_type_is_type(type.get(), "multipart", "encrypted")) {
        return true;
    }
    if (!gmime.g_mime_content_type_is_type(type.get(), "application", "pkcs7-mime") &&
        !gmime.g_mime_content_type_is_type(type.get(), "application", "x-pkcs7-mime")) {
        return false;
    }
    const char* kind = gmime.g_mime_content_type_get_parameter(type.get(), "smime-type");
    return kind == nullptr || std::string_view(kind) != "signed-data";
}

void ReadMessage(const GMimeLibrary& gmime, GMimeMessage* message, int depth, std::vector<BodyPart>& parts)
{
    GMimeObject* body = gmime.g_mime_message_get_mime_part(message);
    if (body == nullptr || depth > kDeepestForward) {
        return;
    }
    TextParts found;
    CollectParts(gmime, body, found);
    if (found.plain.part != nullptr) {
        parts.push_back(ReadPart(gmime, message, found.plain, false));
    } else if (found.html.part != nullptr) {
        parts.push_back(ReadPart(gmime, message, found.html, true));
    }
    for (GMimeMessage* forwarded : found.forwarded) {
        ReadMessage(gmime, forwarded, depth + 1, parts);
    }
}

} // namespace

MessageBodies ReadMessageBodies(std::string_view bytes)
{
    MessageBodies result;
    const GMimeLibrary* const library = GMime();
    if (library == nullptr) {
        return result;
    }
    const GMimeLibrary& gmime = *library;
    const GObjectPtr<GMimeStream> stream(gmime.g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
    const GObjectPtr<GMimeParser> parser(gmime.g_mime_parser_new_with_stream(stream.get()));
    const bool mbox = bytes.starts_with("From ");
    gmime.g_mime_parser_set_format(parser.get(), mbox ? GMIME_FORMAT_MBOX : GMIME_FORMAT_MESSAGE);
    const GObjectPtr<GMimeMessage> first(gmime.g_mime_parser_construct_message(parser.get(), nullptr));
    if (!first) {
        return result;
    }
    // The later mails of an mbox file are counted, not read, as the batch splits them.
    result.messages = mbox ? std::max<std::size_t>(1, CountMboxMails(bytes)) : 1;
    result.headers = ReadHeaders(gmime, first.get());
    ReadMessage(gmime, first.get(), 0, result.parts);
    if (GMimeObject* body = gmime.g_mime_message_get_mime_part(first.get()); body != nullptr) {
        result.encrypted = result.parts.empty() && IsEncryptedBody(gmime, body);
    }
    return result;
}

} // namespace quilla
