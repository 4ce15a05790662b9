// Writes an Outlook message for the Windows program lane, which drags one
// among other messages: its body the UTF-8 text of a file (LF line ends become
// CR LF, as Outlook keeps them), its subject and sender given.
//   write_outlook_message TEXT SUBJECT SENDER OUTPUT

#include "core/Utf8Text.h"
#include "tests/mail/OutlookMessageWriter.h"
#include "tests/support/FileBytes.h"

#include <cstdio>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::fputs("usage: write_outlook_message TEXT SUBJECT SENDER OUTPUT\n", stderr);
        return 2;
    }
    using namespace quilla::testing;
    std::u16string body;
    for (const char16_t unit : quilla::FromUtf8(ReadBytes(argv[1]))) {
        if (unit == u'\n' && (body.empty() || body.back() != u'\r')) {
            body += u'\r';
        }
        body += unit;
    }
    WriteBytes(argv[4], OutlookMessageWriter()
                            .Unicode(msg::kSubject, quilla::FromUtf8(argv[2]))
                            .Unicode(msg::kSenderSmtpAddress, quilla::FromUtf8(argv[3]))
                            .Unicode(msg::kBody, body)
                            .Bytes());
    return 0;
}
