#pragma once

#include "app/ApplicationState.h"
#include "app/UserDialogs.h"
#include "core/AnsiCodec.h"

#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// The editor's text for a loaded pattern: every line followed by CR LF.
std::u16string PatternEditorText(const std::vector<std::u16string>& patternLines);

enum class SaveOutcome
{
    NoMarker, // the text holds no "<--": nothing asked, nothing saved
    Declined, // the user answered No
    Saved,
    Failed // the user was told why; the old pattern file is unchanged
};

// What closing the editor does with its text (CR LF line ends): when the text
// holds a marker, asks whether to save it and, on Yes, writes the pattern file.
// A write that fails is reported to the user instead of ending the program, so
// that the editor can stay open with the user's work in it.
SaveOutcome SavePattern(const ApplicationState& state, const AnsiCodec& codec, UserDialogs& dialogs,
                        std::u16string_view editorText);

// Loads the pattern file of the data folder into the state, as at start-up.
void ReloadPattern(ApplicationState& state, const AnsiCodec& codec);

} // namespace quilla
