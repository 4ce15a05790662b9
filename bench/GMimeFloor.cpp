// The floor of the batch benchmarks (scripts/bench-batch.sh): what parsing and
// decoding an mbox costs at the least, with GMime alone. The mbox is streamed
// through GMime's parser in mbox mode; of each mail the first text/plain part
// (else the first text part) is decoded to UTF-8 (transfer encoding, then the
// character set through GMime's iconv) and dropped. One thread; prints the
// number of mails and of decoded parts.
//
//   gmime_floor MBOX

#include <fcntl.h>
#include <gmime/gmime.h>
#include <iconv.h>
#include <iostream>
#include <map>
#include <string>

namespace {

// The part a reader takes a mail's text from: the first text/plain part, else
// the first text part of any kind, depth first.
GMimeTextPart* TextPartOf(GMimeObject* object, bool plainOnly)
{
    if (GMIME_IS_MULTIPART(object)) {
        GMimeMultipart* multipart = GMIME_MULTIPART(object);
        const int count = g_mime_multipart_get_count(multipart);
        for (int index = 0; index < count; ++index) {
            if (GMimeTextPart* part = TextPartOf(g_mime_multipart_get_part(multipart, index), plainOnly)) {
                return part;
            }
        }
        return nullptr;
    }
    if (!GMIME_IS_TEXT_PART(object)) {
        return nullptr;
    }
    if (plainOnly && !g_mime_content_type_is_type(g_mime_object_get_content_type(object), "text", "plain")) {
        return nullptr;
    }
    return GMIME_TEXT_PART(object);
}

// GMime opens and closes an iconv converter for every part it decodes, and
// glibc unloads a character set's module when its last converter closes, so
// each mail would load the module again (half the floor's time in the dynamic
// loader). One converter per character set, held open for the run, keeps the
// modules loaded, as a reader that lives longer than one mail keeps them.
void KeepCharsetLoaded(GMimeTextPart* part)
{
    static std::map<std::string, iconv_t> held;
    const char* charset = g_mime_text_part_get_charset(part);
    if (charset == nullptr || held.contains(charset)) {
        return;
    }
    held.emplace(charset, iconv_open("UTF-8", g_mime_charset_iconv_name(charset)));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: gmime_floor MBOX\n";
        return 2;
    }
    const int fd = open(argv[1], O_RDONLY);
    if (fd < 0) {
        std::cerr << "gmime_floor: cannot open " << argv[1] << '\n';
        return 1;
    }
    g_mime_init();
    GMimeStream* stream = g_mime_stream_fs_new(fd);
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    g_object_unref(stream);
    g_mime_parser_set_format(parser, GMIME_FORMAT_MBOX);
    // Each mail's parts are held in memory, not as windows on the file.
    g_mime_parser_set_persist_stream(parser, FALSE);

    unsigned long mails = 0;
    unsigned long decoded = 0;
    unsigned long long textBytes = 0;
    while (!g_mime_parser_eos(parser)) {
        GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
        if (message == nullptr) {
            break;
        }
        ++mails;
        GMimeObject* body = g_mime_message_get_mime_part(message);
        GMimeTextPart* part = body == nullptr ? nullptr : TextPartOf(body, true);
        if (part == nullptr && body != nullptr) {
            part = TextPartOf(body, false);
        }
        if (part != nullptr) {
            KeepCharsetLoaded(part);
            if (char* text = g_mime_text_part_get_text(part)) {
                textBytes += std::char_traits<char>::length(text);
                ++decoded;
                g_free(text);
            }
        }
        g_object_unref(message);
    }
    g_object_unref(parser);
    g_mime_shutdown();
    std::cout << mails << " mails, " << decoded << " text parts decoded, " << textBytes
              << " bytes of UTF-8\n";
    return 0;
}
