#pragma once

#include "core/FieldTable.h"
#include "core/PatternProposal.h"

#include <QTextCursor>
#include <QWidget>
#include <string_view>
#include <vector>

class QPlainTextEdit;
class QTreeWidget;

namespace quilla {

// The proposals of a pattern made from mails, beside the editor that holds
// the proposed text: a small window of its own with a list in field order,
// one row a proposal (its field, the value its marker replaced, how sure
// Quilla is: 確か, たぶん, 不確か). The unsure markers are marked in the
// editor's text box as the main window marks an unsure value. A row clicked
// selects its marker in the box, so that a field button puts another marker
// in its place and Delete takes it out; the marks follow the text as the
// user edits it.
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
    void SelectMarker(int row);
    void PlaceBesideOwner();

    QPlainTextEdit& box_;
    QTreeWidget* list_ = nullptr;
    std::vector<QTextCursor> markers_; // by row, each over its marker in the box
};

} // namespace quilla
