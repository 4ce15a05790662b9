#pragma once

#include "app/Preconditions.h"
#include "core/AnsiCodec.h"
#include "core/IoStatus.h"
#include "output/OutputContext.h"

#include <string_view>

namespace quilla {

// What both outputs begin with: tests the preconditions (a pattern is loaded,
// the mail is not empty) and, when one fails, shows its warning over the main
// window; otherwise extracts the fields into the state. A mail that cannot go
// through the scratch file is reported too, rather than handed on as empty
// values. Returns whether the output may go on.
bool ExtractForOutput(OutputContext& context, std::u16string_view mailText, OutputKind output);

// ExtractForOutput, then SettleReadings: the whole preparation of an output
// whose values are sure to be used.
bool PrepareOutput(OutputContext& context, std::u16string_view mailText, OutputKind output);

// When the mail's landmarks put its values elsewhere than the pattern's
// positions do, asks which to use (Yes: the landmarks' values into the state;
// No: the positions' stay; Cancel: nothing is output). When the two agree but
// a value does not look like its field or the landmarks disagree on its place,
// asks whether to output at all (Yes, or No: nothing). Silent for a mail of
// the sample's shape. Returns whether the output may go on.
bool SettleReadings(OutputContext& context, OutputKind output);

// Extracts the fields of `mailText` with the loaded pattern, through the data
// folder's scratch file, into the state's MailLines and FieldValue. Says
// whether the scratch file could be written and read back.
IoStatus ExtractIntoState(ApplicationState& state, const AnsiCodec& codec, std::u16string_view mailText);

} // namespace quilla
