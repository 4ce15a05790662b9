#pragma once

// The postal code list the build writes (QUILLA_POSTAL_CODES), read once for
// the tests that hold addresses against real codes.

#include "core/WholeFile.h"
#include "shipping/PostalCodeList.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>

namespace quilla::testing {

inline const PostalCodeList& BuiltPostalCodes()
{
    static const std::optional<PostalCodeList> list = [] {
        std::string bytes;
        EXPECT_TRUE(ReadFileContents(QUILLA_POSTAL_CODES, bytes));
        return PostalCodeList::Parse(bytes);
    }();
    if (!list) {
        throw std::runtime_error("the built postal code list cannot be read: " QUILLA_POSTAL_CODES);
    }
    return *list;
}

} // namespace quilla::testing
