// GMime, with GObject, GIO and the rest it needs, comes into the process at
// the first mail read, not with the program (mail/GMimeLibrary.h). No test
// of this executable reads a mail before the first below, so the process
// starts without it.

#include "mail/MailMessage.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <link.h>
#include <string_view>

namespace quilla {
namespace {

bool GMimeIsLoaded()
{
    void* const handle = dlopen("libgmime-3.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

// Whether glibc's converter module of that file name is in the process.
bool CharsetModuleIsLoaded(const char* fileName)
{
    struct Search
    {
        std::string_view suffix;
        bool found = false;
    } search{fileName};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* const searching = static_cast<Search*>(data);
            const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            searching->found = searching->found || name.ends_with(searching->suffix);
            return 0;
        },
        &search);
    return search.found;
}

TEST(GMimeLoadingTest, LoadedByTheFirstMailReadAndNotBefore)
{
    EXPECT_FALSE(GMimeIsLoaded());

    const MessageBodies bodies =
        ReadMessageBodies("From: shop@example.jp\r\nSubject: order\r\n\r\nThank you.\r\n");

    ASSERT_EQ(bodies.parts.size(), 1u);
    EXPECT_EQ(bodies.parts[0].bytes, "Thank you.\r\n");
    EXPECT_EQ(bodies.messages, 1u);
    EXPECT_TRUE(GMimeIsLoaded());
}

// GMime opens a converter for each encoded word and text part and closes it
// again; glibc unloads a module with its last converter, so a batch would load
// ISO-2022-JP's module once a mail. After the first mail (the test above, or
// this one), the modules of the mails' character sets stay.
TEST(GMimeLoadingTest, CharsetModulesOutliveTheConvertersOfOneMail)
{
    const MessageBodies bodies = ReadMessageBodies(
        "From: =?ISO-2022-JP?B?GyRCJUYlOSVIGyhC?= <shop@example.jp>\r\nSubject: order\r\n\r\nThanks.\r\n");
    ASSERT_EQ(bodies.parts.size(), 1u);

    for (const char* charset : {"ISO-2022-JP", "SHIFT_JIS", "EUC-JP", "CP932"}) {
        const iconv_t converter = iconv_open("UTF-8", charset);
        ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << charset;
        iconv_close(converter);
    }

    for (const char* module : {"/ISO-2022-JP.so", "/SJIS.so", "/EUC-JP.so", "/CP932.so"}) {
        EXPECT_TRUE(CharsetModuleIsLoaded(module)) << module;
    }
}

} // namespace
} // namespace quilla
