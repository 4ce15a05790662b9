// GMime, with GObject, GIO and the rest it needs, comes into the process at
// the first mail read, not with the program (mail/GMimeLibrary.h). No other
// test of this executable reads a mail, so the process starts without it.

#include "mail/MailMessage.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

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

} // namespace
} // namespace quilla
