/*
 * Finds the blocks of forwarded or quoted header lines in a mail's lines, in a single forward
 * walk. MayOpenBlock rejects most lines by their first unit. A forwarding line, or an underscore
 * rule directly above a header line, opens a block on its own. Without such an opener, two or more
 * consecutive header lines are needed. Each header line takes its indented continuation lines with
 * it. Letter case is folded for ASCII letters only.
 */
#include "core/HeaderBlocks.h"

#include "core/TextLines.h"

#include <array>

namespace quilla {

namespace {

// The names of the header lines mail programs copy into a mail's text.
constexpr std::array<std::u16string_view, 15> kHeaderNames{
    u"From",   u"To",     u"Cc",       u"Bcc",  u"Subject", u"Date", u"Sent",   u"Reply-To",
    u"差出人", u"送信者", u"送信日時", u"宛先", u"件名",    u"日付", u"返信先",
};

// The words of the lines that open a forwarded or quoted mail, between dashes.
constexpr std::array<std::u16string_view, 6> kForwardingWords{
    u"forwarded message", u"original message",     u"begin forwarded message:",
    u"転送メッセージ",    u"転送されたメッセージ", u"元のメッセージ",
};

// The least count of underscores in Outlook's line above its block.
constexpr std::size_t kShortestRule = 8;

char16_t FoldCase(char16_t unit)
{
    // Only ASCII A to Z are lowered; full-width letters and Japanese text compare as they are.
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

bool StartsWithFolded(std::u16string_view text, std::u16string_view start)
{
    if (text.size() < start.size()) {
        return false;
    }
    for (std::size_t at = 0; at < start.size(); ++at) {
        if (FoldCase(text[at]) != FoldCase(start[at])) {
            return false;
        }
    }
    return true;
}

bool IsHeaderLine(std::u16string_view line)
{
    for (const std::u16string_view name : kHeaderNames) {
        if (!StartsWithFolded(line, name)) {
            continue;
        }
        std::size_t at = name.size();
        // Blanks may stand between the name and the colon, so "Subject :" counts. "Total: 5" does
        // not, because the unit after "To" is neither a blank nor a colon.
        while (at < line.size() && (line[at] == u' ' || line[at] == u'\t')) {
            ++at;
        }
        // The full-width colon U+FF1A is accepted too, so "件名：" is a header line.
        if (at < line.size() && (line[at] == u':' || line[at] == u'\uFF1A')) {
            return true;
        }
    }
    return false;
}

bool IsRuleMark(char16_t unit)
{
    return unit == u'-' || unit == u'_' || unit == u'=' || IsBlank(unit);
}

bool IsForwardingLine(std::u16string_view line)
{
    std::size_t first = 0;
    std::size_t end = line.size();
    // Marks are stripped from both ends, so "---------- Forwarded message ---------" leaves
    // "Forwarded message".
    while (first < end && IsRuleMark(line[first])) {
        ++first;
    }
    while (end > first && IsRuleMark(line[end - 1])) {
        --end;
    }
    const std::u16string_view words = line.substr(first, end - first);
    for (const std::u16string_view known : kForwardingWords) {
        // Requiring equal sizes turns the prefix test into a whole, case-folded match, so extra
        // words after the phrase fail.
        if (words.size() == known.size() && StartsWithFolded(words, known)) {
            return true;
        }
    }
    return false;
}

bool IsUnderscoreRule(std::u16string_view line)
{
    const std::u16string_view text = TrimEnd(line);
    // Trailing blanks are ignored. At least eight underscores and nothing else are needed, so
    // seven underscores are not a rule.
    return text.size() >= kShortestRule && text.find_first_not_of(u'_') == std::u16string_view::npos;
}

bool IsContinuation(std::u16string_view line)
{
    // A line counts only if it starts with a space or tab and HasInk holds, so an indented empty
    // line ends a header.
    return !line.empty() && (line.front() == u' ' || line.front() == u'\t') && HasInk(line);
}

// Whether a line can open a block at all: a cheap look at its first unit that
// turns away the lines of a mail's body before any name is compared.
bool MayOpenBlock(std::u16string_view line)
{
    if (line.empty()) {
        return false;
    }
    // The cases are the folded first units of every header name and the marks a rule or a dashed
    // forwarding line begins with. Any other line is skipped after one comparison.
    switch (FoldCase(line.front())) {
    case u'-':
    case u'_':
    case u'=':
    case u'b':
    case u'c':
    case u'd':
    case u'f':
    case u'r':
    case u's':
    case u't':
    case u'差':
    case u'送':
    case u'宛':
    case u'件':
    case u'日':
    case u'返':
        return true;
    default:
        return false;
    }
}

} // namespace

std::vector<LineRange> FindHeaderBlocks(const std::vector<std::u16string_view>& lines)
{
    std::vector<LineRange> blocks;
    std::size_t line = 0;
    while (line < lines.size()) {
        const std::u16string_view text = lines[line];
        if (!MayOpenBlock(text)) {
            ++line;
            continue;
        }
        // A forwarding line opens a block alone, but an underscore rule opens one only when a
        // header line follows it.
        const bool opener = IsForwardingLine(text) || (IsUnderscoreRule(text) && line + 1 < lines.size() &&
                                                       IsHeaderLine(lines[line + 1]));
        // An opener belongs to its block, so the header scan starts on the line after it.
        std::size_t end = opener ? line + 1 : line;
        std::size_t headers = 0;
        while (end < lines.size() && IsHeaderLine(lines[end])) {
            ++headers;
            ++end;
            while (end < lines.size() && IsContinuation(lines[end])) {
                ++end;
            }
        }
        // "From: a" and "件名：b" followed by body text give block {line, line+2}. A lone "件名：x" has
        // one header and no opener, so the walk moves on by one line.
        if (opener || headers >= 2) {
            blocks.push_back({line, end});
            // The walk resumes after the block, so blocks never overlap and no line is looked at
            // twice.
            line = end;
        } else {
            ++line;
        }
    }
    return blocks;
}

} // namespace quilla
