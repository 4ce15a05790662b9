// The proposal reads the first mail line by line, beside its counterparts in
// the other mails:
//
// 1. Counterparts. The first mail stands for the pattern in the landmark
//    alignment (LineAlignment.h): a line that has a label ("お名前：…") is found
//    by its label, any other by its whole text. Between two lines so paired,
//    the lines left over are paired by their distance from the pair above or,
//    failing that, from the pair below, a line with a label only with one
//    that begins with the same label.
// 2. Fixed or value. A line that every counterpart has alike is fixed text.
//    On a line that differs, the tokens (LineTokens.h) its counterparts share
//    at its start are its lead-in, up to the first separator after a word (a
//    label ends there: "お名前：山田" and "お名前：山本" share "お名前：", not the
//    山); those they share at its end are its trail, as far as it holds only
//    blanks, marks and trail words ("様", "円"). What lies between is the
//    value. A line no other mail has, and every line of a single mail, is
//    read by its label and its shapes alone.
// 3. Names. A value is named by its label, or for a line without one by the
//    label line above it or the value it goes on from (an address's second
//    line, a comment's), and by its shape; a postal code before an address
//    on one line makes two values. ProposalFields.h gives them their fields.

#include "core/PatternProposal.h"

#include "core/LineAlignment.h"
#include "core/LineTokens.h"
#include "core/PatternLandmarks.h"
#include "core/ProposalFields.h"
#include "core/ProposalLabels.h"
#include "core/TextLines.h"

#include <algorithm>
#include <optional>

namespace quilla {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// A label stands at a line's start; a separator further in is in a sentence.
constexpr std::size_t kLongestLabel = 24;

using Lines = std::vector<std::u16string_view>;
using Tokens = std::vector<Token>;

bool IsWordOrTyped(const Token& token)
{
    return token.kind == TokenKind::Word || token.kind == TokenKind::Typed;
}

// The token after the label of a line that begins with one: the first
// separator after a word, 〒, or a blank after a first word that is a label;
// kNone when there is none within `limit` units.
std::size_t LabelEnd(std::u16string_view line, const Tokens& tokens, std::size_t count, std::size_t limit)
{
    std::size_t words = 0;
    for (std::size_t at = 0; at < count && tokens[at].start < limit; ++at) {
        if (tokens[at].kind == TokenKind::Separator && (words > 0 || TokenText(line, tokens[at]) == u"〒")) {
            return at + 1;
        }
        if (tokens[at].kind == TokenKind::Blank && words == 1 && at + 1 < count &&
            tokens[at + 1].kind != TokenKind::Separator &&
            KindOfLabel(TokenText(line, tokens[at - 1])) != ValueKind::None) {
            return at + 1; // "TEL 03-5555-1234"
        }
        words += IsWordOrTyped(tokens[at]) ? 1 : 0;
    }
    return kNone;
}

bool IsBracket(std::u16string_view text, std::u16string_view brackets)
{
    return text.size() == 1 && brackets.find(text.front()) != std::u16string_view::npos;
}

constexpr std::u16string_view kOpening = u"(（[［【「『〔〈《";
constexpr std::u16string_view kClosing = u")）]］】」』〕〉》";

// Where the trail of tokens [from, to) begins: the blanks and trail words at
// its end, a remark in brackets of trail words ("（税込）"), and the closing
// bracket of a value in brackets ("「<value>」").
std::size_t TrailStart(std::u16string_view line, const Tokens& tokens, std::size_t from, std::size_t to)
{
    const auto isTrail = [&](const Token& token) {
        return token.kind == TokenKind::Blank ||
               (token.kind == TokenKind::Word && IsTrailWord(TokenText(line, token)));
    };
    const bool bracketed = from > 0 && IsBracket(TokenText(line, tokens[from - 1]), kOpening);
    std::size_t at = to;
    while (at > from) {
        const Token& token = tokens[at - 1];
        if (isTrail(token)) {
            --at;
            continue;
        }
        if (!IsBracket(TokenText(line, token), kClosing)) {
            break;
        }
        std::size_t open = at - 1;
        while (open > from && isTrail(tokens[open - 1])) {
            --open;
        }
        if (open > from && IsBracket(TokenText(line, tokens[open - 1]), kOpening)) {
            at = open - 1;
        } else if (bracketed && at == to) {
            --at;
        } else {
            break;
        }
    }
    return at;
}

bool HasHonorific(std::u16string_view line, const Tokens& tokens, std::size_t from)
{
    return std::any_of(tokens.begin() + static_cast<std::ptrdiff_t>(from), tokens.end(),
                       [&](const Token& token) {
                           const std::u16string_view text = TokenText(line, token);
                           return text == u"様" || text == u"殿" || text == u"さま";
                       });
}

bool IsStrongShape(ValueKind kind)
{
    return kind == ValueKind::PostalCode || kind == ValueKind::Phone || kind == ValueKind::MailAddress ||
           kind == ValueKind::Url;
}

// What the lines above say of the next line without a label.
struct Context
{
    ValueKind kind = ValueKind::None;
    bool continues = false; // the next line goes on a value
    bool fromLabel = false; // a label line, or the value it goes on, named the kind
    std::u16string label;   // its own copy: the value that names it moves on
};

// A part of a line that holds a value: tokens [first, end).
struct Piece
{
    std::size_t first;
    std::size_t end;
    ValueKind shapeKind; // the kind its place on the line tells; None: its label's
};

// The value between tokens [first, end), without blanks around it and without
// a 〒 before a postal code; a postal code before an address makes two.
std::vector<Piece> Pieces(std::u16string_view line, const Tokens& tokens, std::size_t first, std::size_t end)
{
    while (first < end && tokens[first].kind == TokenKind::Blank) {
        ++first;
    }
    while (end > first && tokens[end - 1].kind == TokenKind::Blank) {
        --end;
    }
    std::size_t code = first;
    if (code < end && TokenText(line, tokens[code]) == u"〒") {
        ++code;
    }
    const bool postalCode = code < end && tokens[code].kind == TokenKind::Typed &&
                            KindOfShape(TokenText(line, tokens[code])) == ValueKind::PostalCode;
    if (postalCode && code + 2 < end && tokens[code + 1].kind == TokenKind::Blank) {
        return {{code, code + 1, ValueKind::PostalCode}, {code + 2, end, ValueKind::Address}};
    }
    if (postalCode && code + 1 == end) {
        return {{code, end, ValueKind::PostalCode}}; // "郵便番号：〒603-8143": the 〒 is fixed text
    }
    return {{first, end, ValueKind::None}};
}

class Proposer
{
public:
    explicit Proposer(const std::vector<std::u16string>& mails)
    {
        for (const std::u16string& mail : mails) {
            lines_.push_back(MailTextLines(mail));
        }
        for (const std::u16string& line : lines_.front()) {
            first_.push_back(line);
            tokens_.push_back(Tokenize(line));
        }
        for (std::size_t mail = 1; mail < lines_.size(); ++mail) {
            counterparts_.push_back(Counterparts(Lines(lines_[mail].begin(), lines_[mail].end())));
        }
    }

    std::vector<FoundValue> Values()
    {
        Context context;
        for (std::size_t line = 0; line < first_.size(); ++line) {
            if (!HasInk(first_[line])) {
                context = {};
                continue;
            }
            const std::vector<std::u16string_view> others = OthersOf(line);
            if (others.empty()) {
                context = Lonely(line, context);
            } else if (std::all_of(others.begin(), others.end(), [&](std::u16string_view other) {
                           return TrimEnd(other) == TrimEnd(first_[line]);
                       })) {
                context = LabelLineContext(first_[line], false);
            } else {
                context = Differing(line, others, context);
            }
        }
        return std::move(values_);
    }

private:
    // Per line of the first mail, the line of `other` that stands for it.
    std::vector<std::size_t> Counterparts(const Lines& other) const
    {
        std::vector<PatternLineShape> shapes;
        for (std::size_t line = 0; line < first_.size(); ++line) {
            PatternLineShape shape{first_[line], {}};
            const std::size_t labelEnd =
                LabelEnd(first_[line], tokens_[line], tokens_[line].size(), kLongestLabel);
            if (labelEnd != kNone && labelEnd < tokens_[line].size() &&
                HasInk(first_[line].substr(tokens_[line][labelEnd].start))) {
                shape.slots.push_back({0, tokens_[line][labelEnd].start, 0});
            }
            shapes.push_back(std::move(shape));
        }
        std::vector<std::size_t> found(first_.size(), kNone);
        std::vector<LinePair> pairs = AlignLandmarks(shapes, other);
        pairs.push_back({first_.size(), other.size()});
        std::size_t line = 0;
        std::size_t mail = 0;
        for (const LinePair& pair : pairs) {
            for (std::size_t at = line; at < pair.pattern; ++at) {
                found[at] = InGap(shapes[at], at - line, pair.pattern - at, other, mail, pair.mail);
            }
            if (pair.pattern < first_.size()) {
                found[pair.pattern] = pair.mail;
            }
            line = pair.pattern + 1;
            mail = pair.mail + 1;
        }
        return found;
    }

    // A line `above` lines below the pair above and `below` lines above the
    // pair below, in the other mail's lines [from, to) between the two.
    static std::size_t InGap(const PatternLineShape& shape, std::size_t above, std::size_t below,
                             const Lines& other, std::size_t from, std::size_t to)
    {
        if (!HasInk(shape.text)) {
            return kNone;
        }
        std::vector<std::size_t> candidates;
        if (from + above < to) {
            candidates.push_back(from + above);
        }
        if (to >= from + below) {
            candidates.push_back(to - below);
        }
        const auto fits = [&](std::size_t line) {
            return HasInk(other[line]) && (!shape.IsMarked() || other[line].starts_with(shape.LeadIn()));
        };
        for (const std::size_t line : candidates) {
            if (TrimEnd(other[line]) == TrimEnd(shape.text)) {
                return line;
            }
        }
        const auto fitting = std::find_if(candidates.begin(), candidates.end(), fits);
        return fitting == candidates.end() ? kNone : *fitting;
    }

    std::vector<std::u16string_view> OthersOf(std::size_t line) const
    {
        std::vector<std::u16string_view> others;
        for (std::size_t mail = 0; mail < counterparts_.size(); ++mail) {
            if (const std::size_t other = counterparts_[mail][line]; other != kNone) {
                others.push_back(lines_[mail + 1][other]);
            }
        }
        return others;
    }

    // A fixed line that labels the lines below it ("【ご住所】", "お問い合わせ内容："),
    // or none. In a comment, only a line marked as a heading or ending in a
    // colon.
    static Context LabelLineContext(std::u16string_view line, bool inComment)
    {
        const std::u16string_view text = Trimmed(line);
        const Tokens tokens = Tokenize(text);
        const bool marked = !IsWordOrTyped(tokens.front()) || tokens.back().kind == TokenKind::Separator;
        const ValueKind kind = KindOfLabel(text);
        if (text.size() > kLongestLabel / 2 + (marked ? kLongestLabel / 2 : 0) ||
            text.find(u'。') != std::u16string_view::npos || kind == ValueKind::None ||
            KindOfShape(text) != ValueKind::None || (inComment && !marked)) {
            return {};
        }
        return {kind, false, true, std::u16string(text)};
    }

    // A line only the first mail has, or the line of a single mail.
    Context Lonely(std::size_t line, const Context& context)
    {
        const std::u16string_view text = first_[line];
        const Tokens& tokens = tokens_[line];
        const std::size_t labelEnd = LabelEnd(text, tokens, tokens.size(), kLongestLabel);
        if (labelEnd != kNone) {
            const std::size_t trail = TrailStart(text, tokens, labelEnd, tokens.size());
            const std::u16string_view label = text.substr(0, tokens[labelEnd - 1].end);
            if (!HasInk(text.substr(tokens[labelEnd - 1].end,
                                    tokens[trail - 1].end - tokens[labelEnd - 1].end))) {
                const ValueKind kind = KindOfLabel(label);
                return kind == ValueKind::None ? Context{}
                                               : Context{kind, false, true, std::u16string(Trimmed(label))};
            }
            return Add(line, label, labelEnd, trail, false, context);
        }
        const Context heading =
            LabelLineContext(text, context.kind == ValueKind::FreeText && context.continues);
        if (heading.kind != ValueKind::None) {
            return heading;
        }
        return Add(line, {}, 0, TrailStart(text, tokens, 0, tokens.size()), false, context);
    }

    // A line whose counterparts differ from it.
    Context Differing(std::size_t line, const std::vector<std::u16string_view>& others,
                      const Context& context)
    {
        const std::u16string_view text = first_[line];
        const Tokens& tokens = tokens_[line];
        std::vector<Tokens> otherTokens;
        std::size_t shared = tokens.size();
        std::size_t sharedEnd = tokens.size();
        for (const std::u16string_view other : others) {
            const Tokens& theirs = otherTokens.emplace_back(Tokenize(other));
            const auto same = [&](std::size_t at, std::size_t otherAt) {
                return TokenText(text, tokens[at]) == TokenText(other, theirs[otherAt]);
            };
            std::size_t front = 0;
            while (front < std::min(shared, theirs.size()) && same(front, front)) {
                ++front;
            }
            shared = front;
            const std::size_t room = std::min(tokens.size(), theirs.size()) - front;
            std::size_t back = 0;
            while (back < room && same(tokens.size() - 1 - back, theirs.size() - 1 - back)) {
                ++back;
            }
            sharedEnd = std::min(sharedEnd, back);
        }
        // The lead-in ends after the first separator that follows a word, or
        // where its words stop being a label.
        std::size_t leadIn = LabelEnd(text, tokens, shared, text.size());
        if (leadIn == kNone) {
            leadIn = 0;
            while (leadIn < shared && (!IsWordOrTyped(tokens[leadIn]) ||
                                       KindOfLabel(TokenText(text, tokens[leadIn])) != ValueKind::None)) {
                ++leadIn;
            }
            if (leadIn == 0 && shared >= 2 && InLabelColumn(line)) {
                leadIn = 2; // "ご購入時期　2022年11月" under "製造番号　　57A…"
            }
        }
        const std::size_t trail =
            TrailStart(text, tokens, std::max(leadIn, tokens.size() - sharedEnd), tokens.size());
        const bool labelled =
            std::any_of(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(leadIn), IsWordOrTyped);
        const std::u16string_view label =
            labelled ? text.substr(0, tokens[leadIn - 1].end) : std::u16string_view();
        // Two values with a mark of the form between them ("商品: <品名> × <数量>"):
        // a mark between blanks that every mail has once between its values.
        for (std::size_t mark = leadIn + 1; mark + 2 < trail; ++mark) {
            const std::u16string_view markText = TokenText(text, tokens[mark]);
            bool once = IsSplittingMark(text, tokens, mark, leadIn, trail) &&
                        CountSplittingMarks(text, tokens, markText, leadIn, trail) == 1;
            for (std::size_t other = 0; once && other < others.size(); ++other) {
                const Tokens& theirs = otherTokens[other];
                once = CountSplittingMarks(others[other], theirs, markText, shared,
                                           theirs.size() - sharedEnd) == 1;
            }
            if (once) {
                const Context first = Add(line, label, leadIn, mark, true, context);
                return Add(line, {}, mark + 1, trail, true, first);
            }
        }
        return Add(line, label, leadIn, trail, true, context);
    }

    // Whether `line` begins with a word padded with blanks ("受付番号　　") to
    // the column where the line above or below, padded so too, has its value:
    // a label of a column of labels, whatever its words.
    bool InLabelColumn(std::size_t line) const
    {
        const auto paddedColumn = [this](std::size_t at) {
            const Tokens& tokens = tokens_[at];
            const std::u16string_view text = first_[at];
            const bool padded = tokens.size() > 2 && tokens[0].kind == TokenKind::Word &&
                                tokens[1].kind == TokenKind::Blank &&
                                (tokens[1].Length() > 1 || TokenText(text, tokens[1]) == u"\u3000");
            return padded ? tokens[1].end : kNone;
        };
        const std::size_t column = paddedColumn(line);
        return column != kNone && ((line > 0 && paddedColumn(line - 1) == column) ||
                                   (line + 1 < first_.size() && paddedColumn(line + 1) == column));
    }

    // Whether token `mark` is a mark between blanks, inside tokens [from, to).
    static bool IsSplittingMark(std::u16string_view line, const Tokens& tokens, std::size_t mark,
                                std::size_t from, std::size_t to)
    {
        return mark > from && mark + 1 < to && tokens[mark].kind == TokenKind::Mark &&
               tokens[mark - 1].kind == TokenKind::Blank && tokens[mark + 1].kind == TokenKind::Blank &&
               !IsBracket(TokenText(line, tokens[mark]), kOpening) &&
               !IsBracket(TokenText(line, tokens[mark]), kClosing);
    }

    static std::size_t CountSplittingMarks(std::u16string_view line, const Tokens& tokens,
                                           std::u16string_view mark, std::size_t from, std::size_t to)
    {
        std::size_t count = 0;
        for (std::size_t at = from; at < to && at < tokens.size(); ++at) {
            count +=
                IsSplittingMark(line, tokens, at, from, to) && TokenText(line, tokens[at]) == mark ? 1 : 0;
        }
        return count;
    }

    // The values of tokens [first, end) of `line`, named by `label` (empty:
    // none on the line) or the context; the context for the next line.
    Context Add(std::size_t line, std::u16string_view label, std::size_t first, std::size_t end, bool differs,
                const Context& context)
    {
        const std::u16string_view text = first_[line];
        const Tokens& tokens = tokens_[line];
        const bool honorific = HasHonorific(text, tokens, end);
        const ValueKind labelKind = label.empty() ? ValueKind::None : KindOfLabel(label);
        Context next;
        for (const Piece& piece : Pieces(text, tokens, first, end)) {
            // Marks alone (a rule of "=" under a heading) are never a value.
            if (piece.first < piece.end &&
                std::none_of(tokens.begin() + static_cast<std::ptrdiff_t>(piece.first),
                             tokens.begin() + static_cast<std::ptrdiff_t>(piece.end), IsWordOrTyped)) {
                continue;
            }
            const std::size_t start = piece.first < tokens.size() ? tokens[piece.first].start : text.size();
            const std::size_t stop = piece.end > piece.first ? tokens[piece.end - 1].end : start;
            const std::u16string_view value = text.substr(start, stop - start);
            const ValueKind shape = KindOfShape(value);
            FoundValue found;
            found.place.line = line;
            found.place.start = start;
            found.place.length = stop - start;
            if (piece.shapeKind != ValueKind::None) {
                found.kind = piece.shapeKind;
            } else if (!label.empty()) {
                const bool shapeWins = IsStrongShape(shape) && shape != labelKind &&
                                       (labelKind == ValueKind::None || IsStrongShape(labelKind)) &&
                                       !(labelKind == ValueKind::Fax && shape == ValueKind::Phone);
                found.kind = shapeWins ? shape : labelKind;
                found.byLabel = !shapeWins && labelKind != ValueKind::None;
                found.place.label = label;
            } else if (IsStrongShape(shape) || shape == ValueKind::Address || shape == ValueKind::Amount ||
                       shape == ValueKind::Company) {
                found.kind = shape;
            } else if (context.kind != ValueKind::None) {
                found.kind = context.kind;
                found.byLabel = context.fromLabel;
                found.continues = context.continues;
                found.place.label = context.label;
            } else if (honorific) {
                found.kind = ValueKind::Name;
            } else {
                found.kind = shape;
            }
            if (found.kind == ValueKind::None && differs) {
                found.kind = ValueKind::Data;
            }
            if (found.kind == ValueKind::None || (!differs && found.place.length == 0)) {
                continue;
            }
            found.place.evidence = {
                found.byLabel, shape == found.kind || (found.kind == ValueKind::Name && honorific), differs};
            const bool named = found.place.evidence.label || found.place.evidence.shape;
            found.place.certainty = !differs ? Certainty::Unsure
                                    : named  ? Certainty::Sure
                                             : Certainty::Likely;
            next = After(found);
            values_.push_back(std::move(found));
        }
        return next;
    }

    // What a value says of the line without a label after it: an address
    // follows a postal code, and goes on, as a comment does, named as its
    // first line was.
    static Context After(const FoundValue& found)
    {
        const bool named = found.place.evidence.label || found.place.evidence.shape;
        switch (found.kind) {
        case ValueKind::PostalCode:
            return {ValueKind::Address, false, named, {}};
        case ValueKind::Address:
        case ValueKind::FreeText:
            return {found.kind, true, named, found.place.label};
        default:
            return {};
        }
    }

    std::vector<std::vector<std::u16string>> lines_;
    Lines first_;
    std::vector<Tokens> tokens_;                         // of each line of the first mail
    std::vector<std::vector<std::size_t>> counterparts_; // per other mail, per line of the first
    std::vector<FoundValue> values_;
};

} // namespace

std::vector<std::u16string> MailTextLines(std::u16string_view text)
{
    const std::u16string normalized = NormalizeLineEnds(text);
    std::vector<std::u16string> lines;
    std::size_t from = 0;
    for (std::size_t end = normalized.find(kLineEnd); end != std::u16string::npos;
         end = normalized.find(kLineEnd, from)) {
        lines.emplace_back(normalized.substr(from, end - from));
        from = end + kLineEnd.size();
    }
    lines.emplace_back(normalized.substr(from));
    return lines;
}

std::vector<Proposal> ProposePattern(const std::vector<std::u16string>& mails)
{
    if (mails.empty()) {
        return {};
    }
    return AssignFields(Proposer(mails).Values());
}

} // namespace quilla
