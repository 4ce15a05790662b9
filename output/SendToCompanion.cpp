#include "output/SendToCompanion.h"

#include "app/UserTexts.h"
#include "app/Version.h"
#include "core/HandOffFile.h"
#include "core/WholeFile.h"
#include "output/OutputPreparation.h"

#include <string>

namespace quilla {

namespace {

IoStatus WriteHandOffFile(const ApplicationState& state, const AnsiCodec& codec)
{
    return ReplaceFileContents(state.InData(kHandOffFileName),
                               codec.Encode(BuildHandOffText(state.FieldValue)));
}

void ReportHandOffFailure(OutputContext& context, const IoStatus& status)
{
    context.dialogs.Show(kCompanionTitle, MessageLines({kHandOffFailed, FailureText(status)}),
                         MessageIcon::Warning, MessageButtons::Ok);
}

void StartAndNotifyCompanion(OutputContext& context)
{
    Platform& platform = context.platform;
    platform.StartProgram(context.state.InstallFolder, kCompanionProgram, kCompanionArgument);
    // A companion that has only just started has no window yet: then it is
    // neither brought to the front nor notified.
    context.mainWindow.WaitUntilActive(kFocusPatience);
    const NativeWindow self = context.mainWindow.NativeId();
    platform.ActivateWindowByTitle(self, kCompanionWindowTitle);
    platform.SendCopyData(self, kCompanionWindowTitle, kCompanionNotice);
}

void OfferDownload(OutputContext& context)
{
    if (context.dialogs.Show(kCompanionTitle, CompanionMissingQuestion(kVersionMajor), MessageIcon::Warning,
                             MessageButtons::YesNo) == MessageAnswer::Yes) {
        context.platform.ShellOpen(kMakerHomePage);
    }
}

} // namespace

void SendToCompanion(OutputContext& context, std::u16string_view mailText)
{
    if (!ExtractForOutput(context, mailText, OutputKind::HandOff)) {
        return;
    }
    const ApplicationState& state = context.state;
    context.platform.ChangeCurrentFolder(state.InstallFolder);
    // Which reading to hand on matters only to a companion that will read it:
    // without one, the question would be answered for nothing.
    const bool installed = context.platform.IsProgramFile(state.InInstall(kCompanionProgram).u16string());
    if (installed && !SettleReadings(context, OutputKind::HandOff)) {
        return;
    }

    // The companion reads whatever hand-off file it finds: started after a
    // failed write, it would take the previous customer's data for this one's.
    if (const IoStatus written = WriteHandOffFile(state, context.platform.Codec()); !written) {
        ReportHandOffFailure(context, written);
        return;
    }
    if (installed) {
        StartAndNotifyCompanion(context);
        return;
    }
    OfferDownload(context);
}

} // namespace quilla
