#pragma once

#include "app/ProposedPattern.h"
#include "core/FieldTable.h"
#include "core/PatternProposal.h"

#include <QTextCharFormat>
#include <QWidget>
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
// field, and a marker deleted or cut into loses its row.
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
    struct Row
    {
        MarkerSpan marker; // in the box
        Certainty certainty;
        QTreeWidgetItem* item;
    };

    void SelectMarker(int row, bool focusBox);
    // Moves each row's marker along with an edit of the box's text, and
    // drops the rows whose marker the edit took away.
    void FollowEdit(TextEdit edit);
    // The field of the marker that stands at `span`, or nothing.
    std::optional<std::size_t> FieldAt(MarkerSpan span) const;
    void MarkRows();
    void PlaceBesideOwner();

    QPlainTextEdit& box_;
    QTreeWidget* list_ = nullptr;
    MarkerSet markers_;
    std::vector<Row> rows_; // in the list's order
};

} // namespace quilla
