#include "ui/ProposalPanel.h"

#include "app/ProposedPattern.h"
#include "app/UserTexts.h"
#include "ui/QtText.h"
#include "ui/ValueMarks.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace quilla {

namespace {

// The narrowest the window gets, beside an owner with less room than this.
constexpr int kNarrowestPanel = 320;
constexpr int kGapToOwner = 8;
constexpr int kValueColumn = 1;

QTextCursor CursorOver(QTextDocument& document, MarkerSpan span)
{
    QTextCursor cursor(&document);
    cursor.setPosition(span.from);
    cursor.setPosition(span.from + span.length, QTextCursor::KeepAnchor);
    return cursor;
}

} // namespace

QTextCharFormat ProposalFormat(Certainty certainty)
{
    if (certainty == Certainty::Unsure) {
        return MarkFormat(MarkAgreement::Unsure);
    }
    QTextCharFormat format;
    if (certainty == Certainty::Sure) {
        format.setBackground(QColor(0xC6, 0xEF, 0xCE));
    } else {
        format.setBackground(QColor(0xFF, 0xEB, 0x8C));
        format.setUnderlineStyle(QTextCharFormat::DotLine);
    }
    return format;
}

ProposalPanel::ProposalPanel(QPlainTextEdit& box, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), box_(box)
{
    setObjectName(QStringLiteral("ProposalPanel"));
    setWindowTitle(ToQString(kProposalPanelTitle));
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("ProposalList"));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList headers;
    for (std::u16string_view header : kProposalColumns) {
        headers << ToQString(header);
    }
    list_->setHeaderLabels(headers);
    // The value column takes what the others leave, so that 確かさ always shows.
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(kValueColumn, QHeaderView::Stretch);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    connect(list_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { SelectMarker(list_->indexOfTopLevelItem(item), true); });
    connect(list_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { SelectMarker(list_->indexOfTopLevelItem(item), false); });
    connect(box_.document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) {
                if (!rows_.empty()) {
                    FollowChange({position, removed, added});
                }
            });
}

void ProposalPanel::Show(std::u16string_view firstMail, const std::vector<Proposal>& proposals,
                         const MarkerSet& markers)
{
    Clear();
    markers_ = markers;
    const std::vector<std::u16string> lines = MailTextLines(firstMail);
    const std::vector<MarkerSpot> spots = ProposedMarkerSpots(proposals, markers);
    for (std::size_t index = 0; index < proposals.size(); ++index) {
        const Proposal& proposal = proposals[index];
        const QString value =
            ToQString(std::u16string_view(lines[proposal.line]).substr(proposal.start, proposal.length));
        auto* item = new QTreeWidgetItem(
            list_, {ToQString(MarkerName(markers[proposal.field])), value,
                    ToQString(kCertaintyWords[static_cast<std::size_t>(proposal.certainty)])});
        item->setToolTip(kValueColumn, value);
        const QBrush background = ProposalFormat(proposal.certainty).background();
        for (int column = 0; column < list_->columnCount(); ++column) {
            item->setBackground(column, background);
        }
        const int from = box_.document()->findBlockByNumber(static_cast<int>(spots[index].line)).position() +
                         static_cast<int>(spots[index].column);
        rows_.push_back({MarkerSpan{from, static_cast<int>(spots[index].length)}, proposal.certainty, item});
    }
    history_.assign(static_cast<std::size_t>(box_.document()->availableUndoSteps()) + 1, Markers());
    MarkRows();
    PlaceBesideOwner();
    show();
}

void ProposalPanel::Clear()
{
    hide();
    const QSignalBlocker quiet(list_);
    list_->clear();
    rows_.clear();
    history_.clear();
    box_.setExtraSelections({});
}

void ProposalPanel::SelectMarker(int row, bool focusBox)
{
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size() ||
        !rows_[static_cast<std::size_t>(row)].marker) {
        return;
    }
    box_.setTextCursor(CursorOver(*box_.document(), *rows_[static_cast<std::size_t>(row)].marker));
    box_.ensureCursorVisible();
    if (focusBox) {
        box_.window()->activateWindow();
        box_.setFocus(Qt::OtherFocusReason);
    }
}

void ProposalPanel::FollowChange(TextEdit edit)
{
    const QTextDocument& document = *box_.document();
    // A new text (setPlainText) comes with undo off and empties the history.
    const std::size_t step =
        document.isUndoRedoEnabled() ? static_cast<std::size_t>(document.availableUndoSteps()) : 0;
    // An undo is the one change that leaves fewer steps to undo than before:
    // the text is again as it was after that step, and so are its markers.
    // A redo repeats its edit, which FollowEdit follows as it did the first
    // time; so the steps after now are dropped, whatever the change.
    if (document.isUndoRedoEnabled() && step + 1 < history_.size()) {
        for (std::size_t row = 0; row < rows_.size(); ++row) {
            rows_[row].marker = history_[step][row];
        }
    } else {
        FollowEdit(edit);
    }
    ListRows();
    // An edit of several steps (a selection replaced: a removal and an
    // insertion) is undone whole, so the steps inside it are never returned
    // to; they hold the markers after it.
    const MarkerSpans now = Markers();
    history_.resize(step + 1, now);
    history_.back() = now;
}

void ProposalPanel::FollowEdit(TextEdit edit)
{
    for (auto row = rows_.begin(); row != rows_.end(); ++row) {
        if (!row->marker) {
            continue;
        }
        const std::optional<MarkerSpan> marker = SpanAfterEdit(*row->marker, edit);
        // One marker put over several selected together is one row's.
        const bool taken = marker && std::any_of(rows_.begin(), row,
                                                 [&](const Row& before) { return before.marker == marker; });
        row->marker = marker && !taken && FieldAt(*marker) ? marker : std::nullopt;
    }
}

std::optional<std::size_t> ProposalPanel::FieldAt(MarkerSpan span) const
{
    if (span.from + span.length >= box_.document()->characterCount()) {
        return std::nullopt;
    }
    const std::u16string text = CursorOver(*box_.document(), span).selectedText().toStdU16String();
    const auto found = std::ranges::find(markers_, text);
    if (found == markers_.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - markers_.begin());
}

ProposalPanel::MarkerSpans ProposalPanel::Markers() const
{
    MarkerSpans markers;
    for (const Row& row : rows_) {
        markers.push_back(row.marker);
    }
    return markers;
}

void ProposalPanel::ListRows()
{
    for (const Row& row : rows_) {
        row.item->setHidden(!row.marker);
        if (row.marker) {
            row.item->setText(0, ToQString(MarkerName(markers_[*FieldAt(*row.marker)])));
        }
    }
    MarkRows();
}

void ProposalPanel::MarkRows()
{
    QList<QTextEdit::ExtraSelection> marks;
    for (const Row& row : rows_) {
        if (!row.marker) {
            continue;
        }
        QTextEdit::ExtraSelection mark;
        mark.cursor = CursorOver(*box_.document(), *row.marker);
        mark.format = ProposalFormat(row.certainty);
        marks.append(mark);
    }
    box_.setExtraSelections(marks);
}

int ProposalPanel::ListWidth() const
{
    // What QHeaderView::ResizeToContents gives each column (QTreeView hides
    // the view's own reckoning of a column's items, which it overrides).
    const QAbstractItemView& view = *list_;
    int width = 2 * list_->frameWidth() + list_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < list_->columnCount(); ++column) {
        width += std::max(view.sizeHintForColumn(column), list_->header()->sectionSizeHint(column));
    }
    return width;
}

void ProposalPanel::PlaceBesideOwner()
{
    // To the right of the editor, or to its left where the screen ends first;
    // no wider than the room on the wider side.
    const QWidget* owner = parentWidget();
    const QRect frame = owner->frameGeometry();
    const QRect screen = owner->screen()->availableGeometry();
    const int roomRight = screen.right() - frame.right() - kGapToOwner;
    const int roomLeft = frame.left() - screen.left() - kGapToOwner;
    ensurePolished(); // the list's font and style, before it is first shown
    const int width = std::min(ListWidth(), std::max({roomRight, roomLeft, kNarrowestPanel}));
    resize(width, frame.height());
    int left = frame.right() + 1 + kGapToOwner;
    if (width > roomRight) {
        left = std::max(screen.left(), frame.left() - kGapToOwner - width);
    }
    move(left, frame.top());
}

} // namespace quilla
