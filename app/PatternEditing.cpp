/*
 * Carries the pattern between its file and the editor. PatternEditorText builds the editor's CR LF
 * text from loaded lines. SavePattern checks for a marker, asks the user and writes the file.
 * ReloadPattern reads the file back into the shared ApplicationState.
 */
#include "app/PatternEditing.h"

#include "app/UserTexts.h"
#include "core/FieldTable.h"
#include "core/LineFile.h"
#include "platform/Platform.h"

namespace quilla {

std::u16string PatternEditorText(const std::vector<std::u16string>& patternLines)
{
    std::u16string text;
    for (const std::u16string& line : patternLines) {
        text += line;
        // The last line gets CR LF too, so the lines {"a","b"} give "a\r\nb\r\n".
        text += u"\r\n";
    }
    return text;
}

SaveOutcome SavePattern(const ApplicationState& state, const AnsiCodec& codec, UserDialogs& dialogs,
                        std::u16string_view editorText)
{
    // This is tested before the question, so text without any marker never reaches a dialog or the
    // file.
    if (editorText.find(kMarkerStart) == std::u16string_view::npos) {
        return SaveOutcome::NoMarker;
    }
    if (dialogs.Show(kEditorCaption, kSaveQuestion, MessageIcon::None, MessageButtons::YesNo) !=
        MessageAnswer::Yes) {
        return SaveOutcome::Declined;
    }
    const std::filesystem::path path = state.InData(kPatternFileName);
    const IoStatus written = WriteLineFile(path, editorText, codec);
    if (written) {
        return SaveOutcome::Saved;
    }
    dialogs.Show(kEditorCaption, MessageLines({kSaveFailed, path.u16string(), FailureText(written)}),
                 MessageIcon::Warning, MessageButtons::Ok);
    return SaveOutcome::Failed;
}

void ReloadPattern(ApplicationState& state, const AnsiCodec& codec)
{
    LoadPattern(state.Pattern, state.InData(kPatternFileName), state.Markers, codec);
}

} // namespace quilla
