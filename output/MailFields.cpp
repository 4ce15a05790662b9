/*
 * Tests an output's preconditions, then extracts the mail's fields into the state; at the first
 * step that fails it shows a warning over the main window and stops.
 */
#include "output/MailFields.h"

#include "app/UserTexts.h"
#include "core/FieldExtraction.h"

namespace quilla {

bool PrepareOutput(OutputContext& context, std::u16string_view mailText, OutputKind output)
{
    // A warning comes back only when a precondition fails.
    if (const auto warning = PreconditionMessage(context.state.Pattern.PatternLines, mailText, output)) {
        context.dialogs.show(kMainCaption, *warning, MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }
    // A failed scratch-file round trip is reported with the scratch file's path and the failure's
    // text, and the output stops.
    if (const IoStatus extracted = ExtractFields(context.state, context.platform.ansiCodec(), mailText);
        !extracted) {
        const std::u16string text =
            MessageLines({kScratchFailed, context.state.InData(kScratchFileName), FailureText(extracted)});
        context.dialogs.show(kMainCaption, text, MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }
    return true;
}

IoStatus ExtractFields(ApplicationState& state, const AnsiCodec& codec, std::u16string_view mailText)
{
    Extraction extraction =
        ExtractFields(mailText, state.Pattern, ToFsPath(state.InData(kScratchFileName)), codec);
    // Both results replace the state's, even when the scratch step failed; the caller decides from
    // the returned status.
    state.MailLines = std::move(extraction.MailLines);
    state.FieldValue = std::move(extraction.FieldValue);
    return extraction.scratch;
}

} // namespace quilla
