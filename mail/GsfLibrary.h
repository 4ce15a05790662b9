#pragma once

#include <gsf/gsf.h>

namespace quilla {

// The libgsf and GObject functions the Outlook message reading calls, by their own names.
#define QUILLA_GSF_FUNCTIONS(X)                                                                              \
    X(g_error_free)                                                                                          \
    X(g_object_unref)                                                                                        \
    X(gsf_infile_child_by_index)                                                                             \
    X(gsf_infile_msole_new)                                                                                  \
    X(gsf_infile_name_by_index)                                                                              \
    X(gsf_infile_num_children)                                                                               \
    X(gsf_init)                                                                                              \
    X(gsf_input_memory_new)                                                                                  \
    X(gsf_input_read)                                                                                        \
    X(gsf_input_size)

struct GsfLibrary
{
#define QUILLA_GSF_POINTER(name) decltype(&::name) name;
    QUILLA_GSF_FUNCTIONS(QUILLA_GSF_POINTER)
#undef QUILLA_GSF_POINTER
};

// libgsf, initialised, or null where it cannot be loaded. As GMime
// (GMimeLibrary.h), on Linux it is loaded at the first Outlook message, not
// when the program starts, which it would cost the loading of libgsf and
// libxml2; the Windows program links it. Safe to call from any thread.
const GsfLibrary* Gsf();

} // namespace quilla
