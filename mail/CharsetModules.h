#pragma once

namespace quilla {

// Keeps glibc's converter modules of the character sets mails arrive in
// loaded for the rest of the process. GMime opens and closes an iconv
// converter for every encoded header word and text part it decodes, and glibc
// unloads a character set's module when its last converter closes: without a
// converter held open, every mail of a batch loaded the module anew through
// the dynamic loader, under its global lock. Where the system's iconv is not
// glibc's, nothing is held. Safe to call from any thread, any number of times.
void HoldCharsetModules();

} // namespace quilla
