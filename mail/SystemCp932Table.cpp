#include "mail/SystemCp932Table.h"

#ifdef _WIN32
#include "platform/windows/WindowsAnsiCodec.h"
#else
#include "platform/linux/IconvAnsiCodec.h"
#endif

namespace quilla {

namespace {

#ifdef _WIN32
using SystemCodec = WindowsAnsiCodec;
#else
using SystemCodec = IconvAnsiCodec;
#endif

} // namespace

const Cp932Table& SystemCp932Table()
{
    // Made once, under the guard of a function-local static.
    static const SystemCodec codec;
    static const Cp932Table table(codec);
    return table;
}

} // namespace quilla
