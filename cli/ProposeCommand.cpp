/*
 * Runs --propose-pattern. It checks the codec, then the output file, then reads every mail through
 * the mail intake, stopping at the first that gives no text. The pattern is proposed from all the
 * texts and written with the codec. The report lines are cut from the first mail's lines and
 * printed, and the exit status is counted by certainty. The pattern file is written before the
 * report, so a failing standard output still leaves the file.
 */
#include "cli/ProposeCommand.h"

#include "app/ProposedPattern.h"
#include "app/UserTexts.h"
#include "batch/BatchCsv.h"
#include "batch/MailReading.h"
#include "cli/CommandLine.h"
#include "cli/ConsoleMessages.h"
#include "core/LineFile.h"
#include "mail/MailIntake.h"
#include "platform/Console.h"

#include <array>

namespace quilla {

namespace {

// "氏名１\t確か\t3行目 6文字目\t山田 太郎\tラベル「お名前：」・形・メール間の違い".
std::u16string ReportLine(const Proposal& proposal, const std::vector<std::u16string>& lines,
                          const MarkerSet& markers)
{
    // markers is indexed by the proposal's field and kCertaintyWords by its certainty's value.
    std::u16string line(MarkerName(markers[proposal.field]));
    line += u"\t";
    line += kCertaintyWords[static_cast<std::size_t>(proposal.certainty)];
    line += u"\t";
    line += DecimalText(static_cast<std::int64_t>(proposal.line + 1));
    line += u"行目 ";
    line += DecimalText(static_cast<std::int64_t>(proposal.start + 1));
    line += u"文字目\t";
    // The value is cut from the first mail's lines, since every position in a proposal refers to
    // that mail.
    line += lines[proposal.line].substr(proposal.start, proposal.length);
    std::u16string evidence;
    const auto add = [&evidence](std::u16string_view part) {
        // "・" goes only between parts, so a proposal with only a shape gives just the shape word.
        evidence += evidence.empty() ? u"" : u"・";
        evidence += part;
    };
    if (proposal.evidence.label) {
        add(std::u16string(kEvidenceLabel) + u"「" + proposal.label + u"」");
    }
    if (proposal.evidence.shape) {
        add(kEvidenceShape);
    }
    if (proposal.evidence.differs) {
        add(kEvidenceDiffers);
    }
    return line + u"\t" + evidence + u"\n";
}

} // namespace

int RunProposePattern(const std::filesystem::path& output, const std::vector<std::filesystem::path>& mails,
                      bool force, Platform& platform)
{
    const AnsiCodec& codec = platform.Codec();
    // Checked first because WriteLineFile encodes with this codec, which throws where the code
    // page is missing.
    if (!codec.Available()) {
        SayProblem(kCodePageMissing);
        SayProblem(kAddCodePage);
        return kExitNotDone;
    }
    // Checked before any mail is read, so a refusal costs no reading.
    if (!force && CsvTargetExists(output)) {
        SayProblem(std::u16string(kBatchOutputExists) + PathText(output));
        return kExitNotDone;
    }
    std::vector<std::u16string> texts;
    for (const std::filesystem::path& mail : mails) {
        const MailIntake intake = TextOfMailFile(mail);
        if (intake.problem != IntakeProblem::None) {
            SayProblem(PathText(mail) + u": " + IntakeProblemText(intake));
            return kExitNotDone;
        }
        texts.push_back(intake.text);
    }
    const MarkerSet markers = BuildMarkers();
    const std::vector<Proposal> proposals = ProposePattern(texts);
    if (proposals.empty()) {
        SayProblem(kProposeNothing);
        return kExitNotDone;
    }
    // Built from the first mail's text, the same text the report lines come from.
    const IoStatus written =
        WriteLineFile(output, ProposedPatternText(texts.front(), proposals, markers), codec);
    if (!written) {
        SayProblem(std::u16string(kProposeNotWritten) + PathText(output) + u": " + FailureText(written));
        return kExitNotDone;
    }
    const std::vector<std::u16string> lines = MailTextLines(texts.front());
    std::u16string report;
    // One count per certainty, indexed by its value; the counts feed the summary and the exit
    // status.
    std::array<std::int64_t, 3> byCertainty{};
    for (const Proposal& proposal : proposals) {
        report += ReportLine(proposal, lines, markers);
        ++byCertainty[static_cast<std::size_t>(proposal.certainty)];
    }
    if (!WriteConsoleText(ConsoleStream::Output, report)) {
        return kExitNotDone;
    }
    SayLine(ProposalSummaryText(byCertainty, PathText(output)));
    // Exit 0 only when every proposal is Sure; for example, 7 proposals with 6 Sure gives
    // kExitNeedsLook.
    return byCertainty[static_cast<std::size_t>(Certainty::Sure)] ==
                   static_cast<std::int64_t>(proposals.size())
               ? kExitAllOk
               : kExitNeedsLook;
}

} // namespace quilla
