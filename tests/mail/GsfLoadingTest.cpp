// libgsf, with libxml2 and the rest it needs, comes into the process at the
// first Outlook message read, not with the program (mail/GsfLibrary.h). No
// other test of this executable reads one, so the process starts without it.

#include "mail/OutlookMessage.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace quilla {
namespace {

bool GsfIsLoaded()
{
    void* const handle = dlopen("libgsf-1.so.114", RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

TEST(GsfLoadingTest, LoadedByTheFirstOutlookMessageAndNotBefore)
{
    EXPECT_FALSE(GsfIsLoaded());

    // A compound file's signature and nothing after it: damaged, but read.
    const OutlookMessage message = ReadOutlookMessage("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");

    EXPECT_EQ(message.problem, OutlookProblem::Damaged);
    EXPECT_TRUE(GsfIsLoaded());
}

} // namespace
} // namespace quilla
