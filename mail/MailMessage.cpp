#include "mail/MailMessage.h"

#include <gmime/gmime.h>
#include <memory>
#include <mutex>

namespace quilla {

namespace {

// A forwarded mail inside a forwarded mail inside ...: deeper ones are left out.
constexpr int kDeepestForward = 8;

struct ObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, ObjectUnref>;

void InitialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

struct TextParts
{
    GMimePart* plain = nullptr;
    GMimePart* html = nullptr;
    std::vector<GMimeMessage*> forwarded;
};

void CollectParts(GMimeObject* object, TextParts& found)
{
    if (GMIME_IS_MESSAGE_PART(object)) {
        if (GMimeMessage* message = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object))) {
            found.forwarded.push_back(message);
        }
    } else if (GMIME_IS_MULTIPART(object)) {
        GMimeMultipart* multipart = GMIME_MULTIPART(object);
        const int count = g_mime_multipart_get_count(multipart);
        for (int index = 0; index < count; ++index) {
            CollectParts(g_mime_multipart_get_part(multipart, index), found);
        }
    } else if (GMIME_IS_PART(object)) {
        GMimePart* part = GMIME_PART(object);
        if (g_mime_part_is_attachment(part)) {
            return;
        }
        GMimeContentType* type = g_mime_object_get_content_type(object);
        if (found.plain == nullptr && g_mime_content_type_is_type(type, "text", "plain")) {
            found.plain = part;
        } else if (found.html == nullptr && g_mime_content_type_is_type(type, "text", "html")) {
            found.html = part;
        }
    }
}

BodyPart ReadPart(GMimePart* part, bool html)
{
    BodyPart body;
    body.html = html;
    if (const char* charset = g_mime_object_get_content_type_parameter(GMIME_OBJECT(part), "charset")) {
        body.charset = charset;
    }
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (content == nullptr) {
        return body;
    }
    const GObjectPtr<GMimeStream> decoded(g_mime_stream_mem_new());
    // Undoes the transfer encoding (base64, quoted-printable), not the charset.
    g_mime_data_wrapper_write_to_stream(content, decoded.get());
    const GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(decoded.get()));
    body.bytes.assign(reinterpret_cast<const char*>(bytes->data), bytes->len);
    return body;
}

void ReadMessage(GMimeMessage* message, int depth, std::vector<BodyPart>& parts)
{
    GMimeObject* body = g_mime_message_get_mime_part(message);
    if (body == nullptr || depth > kDeepestForward) {
        return;
    }
    TextParts found;
    CollectParts(body, found);
    if (found.plain != nullptr) {
        parts.push_back(ReadPart(found.plain, false));
    } else if (found.html != nullptr) {
        parts.push_back(ReadPart(found.html, true));
    }
    for (GMimeMessage* forwarded : found.forwarded) {
        ReadMessage(forwarded, depth + 1, parts);
    }
}

} // namespace

MessageBodies ReadMessageBodies(std::string_view bytes)
{
    InitialiseOnce();
    MessageBodies result;
    const GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
    const GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    const bool mbox = bytes.starts_with("From ");
    g_mime_parser_set_format(parser.get(), mbox ? GMIME_FORMAT_MBOX : GMIME_FORMAT_MESSAGE);
    const GObjectPtr<GMimeMessage> first(g_mime_parser_construct_message(parser.get(), nullptr));
    if (!first) {
        return result;
    }
    result.messages = 1;
    ReadMessage(first.get(), 0, result.parts);
    while (mbox) {
        const GObjectPtr<GMimeMessage> next(g_mime_parser_construct_message(parser.get(), nullptr));
        if (!next) {
            break;
        }
        ++result.messages;
    }
    return result;
}

} // namespace quilla
