#include "output/MailFields.h"

#include "core/FieldExtraction.h"

namespace quilla {

bool PrepareOutput(OutputContext& context, std::u16string_view mailText, OutputKind output)
{
    if (const auto warning = PreconditionMessage(context.state.Pattern.PatternLines, mailText, output)) {
        context.dialogs.show(kMainCaption, *warning, MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }
    ExtractFields(context.state, context.platform.ansiCodec(), mailText);
    return true;
}

void ExtractFields(ApplicationState& state, const AnsiCodec& codec, std::u16string_view mailText)
{
    Extraction extraction =
        ExtractFields(mailText, state.Pattern, ToFsPath(state.InData(kScratchFileName)), codec);
    state.MailLines = std::move(extraction.MailLines);
    state.FieldValue = std::move(extraction.FieldValue);
}

} // namespace quilla
