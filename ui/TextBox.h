#pragma once

#include "app/UserDialogs.h"
#include "ui/MailTextBox.h"

#include <QPlainTextEdit>
#include <string>
#include <string_view>

namespace quilla {

// The mail and pattern text boxes: multi-line, both scroll bars, no wrapping,
// white with black text, taking dropped and pasted text and mails
// (MailTextBox.h); what cannot be read is said in a box titled `caption`.
MailTextBox* MakeTextBox(QWidget* parent, const QRect& place, UserDialogs& dialogs,
                         std::u16string_view caption);

// The box's text as the core takes it: CR LF line ends. Every reader of a text
// box's text for extraction or saving goes through here.
std::u16string TextForCore(const QPlainTextEdit& box);

// Replaces the box's whole text with `text` (CR LF line ends); the caret goes
// to the start.
void SetTextFromCore(QPlainTextEdit& box, std::u16string_view text);

// Replaces `removed` characters at `at` (the box's own positions) with `text`
// as one step that Ctrl+Z undoes, and leaves the caret after the new text. The
// view stays where the user had scrolled it.
void ReplaceInPlace(QPlainTextEdit& box, int at, int removed, const QString& text);

} // namespace quilla
