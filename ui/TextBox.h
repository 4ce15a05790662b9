#pragma once

#include "app/UserDialogs.h"
#include "core/AnsiCodec.h"

#include <QPlainTextEdit>
#include <cstddef>
#include <string>
#include <string_view>

namespace quilla {

// The mail and pattern text boxes: multi-line, both scroll bars, no wrapping,
// white with black text, taking dropped and pasted text and mails
// (MailTextBox.h); what cannot be read is said in a box titled `caption`.
QPlainTextEdit* MakeTextBox(QWidget* parent, const QRect& place, UserDialogs& dialogs,
                            std::u16string_view caption, const AnsiCodec& cp932);

// The box's text as the core takes it: CR LF line ends. Every reader of a text
// box's text for extraction, marker insertion or saving goes through here.
std::u16string TextForCore(const QPlainTextEdit& box);

// Replaces the box's whole text with `text` (CR LF line ends); the caret goes
// to the start.
void SetTextFromCore(QPlainTextEdit& box, std::u16string_view text);

struct CoreSelection
{
    std::size_t caret;  // characters before the selection's start, in the CR LF text
    std::size_t length; // the selection's length in the CR LF text
};

CoreSelection SelectionForCore(const QPlainTextEdit& box);

} // namespace quilla
