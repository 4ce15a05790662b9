/*
 * Prepares the mail for an output in two steps, each of which returns false when the output must
 * stop. The first checks the preconditions and extracts the fields into the state through the
 * scratch file. The second settles which reading of the values to use, and its question may
 * replace the state's values. Both steps show their own warning or question. In PrepareOutput the
 * && keeps SettleReadings from running after a failed extraction, because it reads the MailLines
 * and FieldValue that the extraction leaves in the state.
 */
#include "output/OutputPreparation.h"

#include "app/ReadingDifferences.h"
#include "app/UserTexts.h"
#include "core/FieldExtraction.h"

namespace quilla {

bool PrepareOutput(OutputContext& context, std::u16string_view mailText, OutputKind output)
{
    return ExtractForOutput(context, mailText, output) && SettleReadings(context, output);
}

bool ExtractForOutput(OutputContext& context, std::u16string_view mailText, OutputKind output)
{
    if (const auto warning = PreconditionMessage(context.state.Pattern.PatternLines, mailText, output)) {
        context.dialogs.Show(kMainCaption, *warning, MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }
    if (const IoStatus extracted = ExtractIntoState(context.state, context.platform.Codec(), mailText);
        !extracted) {
        const std::u16string text = MessageLines(
            {kScratchFailed, context.state.InData(kScratchFileName).u16string(), FailureText(extracted)});
        context.dialogs.Show(kMainCaption, text, MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }
    return true;
}

bool SettleReadings(OutputContext& context, OutputKind output)
{
    ApplicationState& state = context.state;
    // The landmarks read the lines that the extraction stored, and their values reach the state
    // only when Yes is chosen.
    LandmarkReading reading = ReadByLandmarks(state.MailLines, state.Pattern, state.Markers);
    const ReadingReview review =
        ReviewReadings(reading, state.FieldValue, state.Markers, HeldShapes(state.Pattern, state.Markers));
    if (!review.NeedsQuestion()) {
        return true;
    }
    const MessageButtons buttons = ReadingsButtons(review);
    // The title follows the output: the CSV title for a CSV export, the companion's title for any
    // other kind.
    switch (context.dialogs.Show(output == OutputKind::CsvExport ? kCsvTitle : kCompanionTitle,
                                 ReadingsQuestion(review), MessageIcon::Warning, buttons)) {
    case MessageAnswer::Yes:
        state.FieldValue = std::move(reading.values);
        return true;
    // With Yes, No and Cancel buttons, No goes on with the positions' values; with only Yes and
    // No, it stops the output.
    case MessageAnswer::No:
        // いいえ keeps the positions' values; where both readings agree it writes nothing.
        return buttons != MessageButtons::YesNo;
    // Any other answer, Cancel among them, stops the output.
    default:
        return false;
    }
}

IoStatus ExtractIntoState(ApplicationState& state, const AnsiCodec& codec, std::u16string_view mailText)
{
    Extraction extraction = ExtractFields(mailText, state.Pattern, state.InData(kScratchFileName), codec);
    // The lines and values replace the state's even when the scratch status is a failure.
    state.MailLines = std::move(extraction.MailLines);
    state.FieldValue = std::move(extraction.FieldValue);
    return extraction.Scratch;
}

} // namespace quilla
