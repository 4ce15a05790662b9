#pragma once

#include "core/AnsiCodec.h"
#include "core/Preconditions.h"
#include "output/OutputContext.h"

#include <string_view>

namespace quilla {

// The two steps both outputs begin with: tests the preconditions (a pattern is
// loaded, the mail is not empty) and, when one fails, shows its warning over
// the main window; otherwise extracts the fields into the state. Returns
// whether the output may go on.
bool PrepareOutput(OutputContext& context, std::u16string_view mailText, OutputKind output);

// Extracts the fields of `mailText` with the loaded pattern, through the data
// folder's scratch file, into the state's MailLines and FieldValue.
void ExtractFields(ApplicationState& state, const AnsiCodec& codec, std::u16string_view mailText);

} // namespace quilla
