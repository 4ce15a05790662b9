#pragma once

#include "app/ProposedPattern.h"
#include "core/FieldTable.h"
#include "core/PatternProposal.h"

#include <QTextCharFormat>
#include <QWidget>
#include <optional>
#include <string_view>
#include <vector>

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace quilla {

// How a proposed marker is marked in the editor's text box, by how sure
// Quilla is of it: 確か a light green, たぶん a light yellow with a dotted
// underline, 不確か the amber with a wavy underline the main window gives an
// unsure value (MarkFormat). Each background is light enough for black text,
// and the underlines tell them apart without their colours.
QTextCharFormat ProposalFormat(Certainty certainty);

// The proposals of a pattern made from mails, beside the editor that holds
// the proposed text: a small window of its own with a list in field order,
// one row a proposal (its field, the value its marker replaced, how sure
// Quilla is: 確か, たぶん, 不確か), each row and its marker in the editor's
// text box marked by how sure (ProposalFormat). A row clicked selects its
// marker in the box and puts the keyboard there, so that a field button puts
// another marker in its place and Delete takes it out. The list follows the
// text as the user edits it: a marker turned into another field's shows that
// field, a marker deleted or cut into loses its row, and Ctrl+Z and its redo
// bring back or take away rows with their markers. The window is as wide
// as its columns need, within the room beside its owner; a value too long
// for that room is cut short with "…" and shown whole in its tooltip.
class ProposalPanel final : public QWidget
{
    Q_OBJECT

public:
    ProposalPanel(QPlainTextEdit& box, QWidget* owner);

    // Lists `proposals`, made on `firstMail`, whose proposed text
    // (ProposedPatternText) the box holds now, and shows the panel beside its
    // owner.
    void Show(std::u16string_view firstMail, const std::vector<Proposal>& proposals,
              const MarkerSet& markers);
    // Empties the list, takes the marks out of the box and hides the panel.
    void Clear();

private:
    // Where each proposal's marker stands in the box, in the list's order;
    // nothing for one the user has taken out.
    using MarkerSpans = std::vector<std::optional<MarkerSpan>>;

    struct Row
    {
        std::optional<MarkerSpan> marker; // in the box; none: the row is hidden
        Certainty certainty;
        QTreeWidgetItem* item;
    };

    void SelectMarker(int row, bool focusBox);
    // Follows a change of the box's text: an undo puts back the markers of
    // the step it returns to, any other change goes through FollowEdit.
    void FollowChange(TextEdit edit);
    // Moves each row's marker along with an edit of the box's text, and
    // drops the markers the edit took away.
    void FollowEdit(TextEdit edit);
    // The field of the marker that stands at `span`, or nothing.
    std::optional<std::size_t> FieldAt(MarkerSpan span) const;
    MarkerSpans Markers() const;
    // Shows the rows whose marker stands, each with its marker's field, and
    // marks those markers in the box.
    void ListRows();
    void MarkRows();
    int ListWidth() const;
    void PlaceBesideOwner();

    QPlainTextEdit& box_;
    QTreeWidget* list_ = nullptr;
    MarkerSet markers_;
    std::vector<Row> rows_; // one a proposal, in the list's order
    // The markers after each step of the box's undo history, by the number of
    // steps Ctrl+Z can take there (QTextDocument::availableUndoSteps); the
    // last is now's.
    std::vector<MarkerSpans> history_;
};

} // namespace quilla
