#pragma once

#include <filesystem>
#include <fstream>

namespace quilla::testing {

// Writes an mbox file of `count` small order mails, numbered from 1, each
// with a Message-ID of its own and the line "お名前：山田 <number> 様", so a
// pattern "お名前：<--氏名１--> 様" reads each as OK with its number.
inline bool WriteOrderMbox(const std::filesystem::path& path, int count)
{
    std::ofstream out(path, std::ios::binary);
    for (int number = 1; number <= count; ++number) {
        out << "From shop@example.jp Fri Mar 15 14:22:00 2024\n"
               "From: shop@example.jp\nSubject: order\nMessage-ID: <"
            << number
            << "@example.jp>\nMIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\n"
               "Content-Transfer-Encoding: 8bit\n\n"
               "\xE3\x81\x8A\xE5\x90\x8D\xE5\x89\x8D\xEF\xBC\x9A\xE5\xB1\xB1\xE7\x94\xB0 "
            << number << " \xE6\xA7\x98\n\n";
    }
    out.close();
    return !out.fail();
}

} // namespace quilla::testing
