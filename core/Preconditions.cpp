/*
 * Gives the message to show when an output cannot run yet, or none when it can. A missing pattern
 * is reported before a missing mail. Only the HandOff output's message also offers pasting the
 * mail's body.
 */
#include "core/Preconditions.h"

namespace quilla {

std::optional<std::u16string> PreconditionMessage(const std::vector<std::u16string>& patternLines,
                                                  std::u16string_view mailText, OutputKind output)
{
    if (patternLines.empty()) {
        return std::u16string(u"先にデータ抽出パターン設定を行って下さい\r\n"
                              u"画面右上の[？]ボタンをクリックすると設定できます");
    }
    if (mailText.empty()) {
        return std::u16string(output == OutputKind::HandOff
                                  ? u"先にメールをドラッグ＆ドロップまたは、本文を貼り付けて下さい"
                                  : u"先にメールをドラッグ＆ドロップして下さい");
    }
    return std::nullopt;
}

} // namespace quilla
