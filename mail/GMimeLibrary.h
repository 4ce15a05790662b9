#pragma once

#include <gmime/gmime.h>

namespace quilla {

// The GMime, GObject and GLib functions the message reading calls, by their own names.
#define QUILLA_GMIME_FUNCTIONS(X)                                                                            \
    X(g_date_time_to_unix)                                                                                   \
    X(g_object_unref)                                                                                        \
    X(g_type_check_instance_is_a)                                                                            \
    X(g_mime_init)                                                                                           \
    X(g_mime_content_type_get_parameter)                                                                     \
    X(g_mime_content_type_is_type)                                                                           \
    X(g_mime_content_type_parse)                                                                             \
    X(g_mime_data_wrapper_write_to_stream)                                                                   \
    X(g_mime_header_get_raw_value)                                                                           \
    X(g_mime_header_list_get_header)                                                                         \
    X(g_mime_message_get_date)                                                                               \
    X(g_mime_message_get_message_id)                                                                         \
    X(g_mime_message_get_mime_part)                                                                          \
    X(g_mime_message_part_get_message)                                                                       \
    X(g_mime_message_part_get_type)                                                                          \
    X(g_mime_multipart_get_count)                                                                            \
    X(g_mime_multipart_get_part)                                                                             \
    X(g_mime_multipart_get_type)                                                                             \
    X(g_mime_object_get_header)                                                                              \
    X(g_mime_object_get_header_list)                                                                         \
    X(g_mime_parser_construct_message)                                                                       \
    X(g_mime_parser_new_with_stream)                                                                         \
    X(g_mime_parser_set_format)                                                                              \
    X(g_mime_part_get_content)                                                                               \
    X(g_mime_part_get_type)                                                                                  \
    X(g_mime_part_is_attachment)                                                                             \
    X(g_mime_stream_mem_get_byte_array)                                                                      \
    X(g_mime_stream_mem_new)                                                                                 \
    X(g_mime_stream_mem_new_with_buffer)

struct GMimeLibrary
{
#define QUILLA_GMIME_POINTER(name) decltype(&::name) name;
    QUILLA_GMIME_FUNCTIONS(QUILLA_GMIME_POINTER)
#undef QUILLA_GMIME_POINTER
};

// GMime, initialised, or null where it cannot be loaded. On Linux it is loaded
// at the first call, which the first mail file brings, not when the program
// starts: with GObject, GIO and the nine more libraries they need, loading it
// cost start-up milliseconds and 1.7 MiB (docs/performance.md). The
// Windows program links it, so that its packaging finds the DLLs. Safe to
// call from any thread.
const GMimeLibrary* GMime();

} // namespace quilla
