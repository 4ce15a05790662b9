#include "ui/ProposalPanel.h"

#include "app/ProposedPattern.h"
#include "app/UserTexts.h"
#include "ui/QtText.h"
#include "ui/ValueMarks.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace quilla {

namespace {

constexpr int kPanelWidth = 320;
constexpr int kGapToOwner = 8;

} // namespace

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
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    connect(list_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { SelectMarker(list_->indexOfTopLevelItem(item)); });
    connect(list_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { SelectMarker(list_->indexOfTopLevelItem(item)); });
}

void ProposalPanel::Show(std::u16string_view firstMail, const std::vector<Proposal>& proposals,
                         const MarkerSet& markers)
{
    Clear();
    const std::vector<std::u16string> lines = MailTextLines(firstMail);
    const std::vector<MarkerSpot> spots = ProposedMarkerSpots(proposals, markers);
    const QTextCharFormat unsure = MarkFormat(MarkAgreement::Unsure);
    QList<QTextEdit::ExtraSelection> marks;
    for (std::size_t index = 0; index < proposals.size(); ++index) {
        const Proposal& proposal = proposals[index];
        auto* item = new QTreeWidgetItem(
            list_,
            {ToQString(MarkerName(markers[proposal.field])),
             ToQString(std::u16string_view(lines[proposal.line]).substr(proposal.start, proposal.length)),
             ToQString(kCertaintyWords[static_cast<std::size_t>(proposal.certainty)])});
        const int from = box_.document()->findBlockByNumber(static_cast<int>(spots[index].line)).position() +
                         static_cast<int>(spots[index].column);
        QTextCursor marker(box_.document());
        marker.setPosition(from);
        marker.setPosition(from + static_cast<int>(spots[index].length), QTextCursor::KeepAnchor);
        markers_.push_back(marker);
        if (proposal.certainty == Certainty::Unsure) {
            for (int column = 0; column < list_->columnCount(); ++column) {
                item->setBackground(column, unsure.background());
            }
            QTextEdit::ExtraSelection mark;
            mark.cursor = marker;
            mark.format = unsure;
            marks.append(mark);
        }
    }
    box_.setExtraSelections(marks);
    PlaceBesideOwner();
    show();
}

void ProposalPanel::Clear()
{
    hide();
    const QSignalBlocker quiet(list_);
    list_->clear();
    markers_.clear();
    box_.setExtraSelections({});
}

void ProposalPanel::SelectMarker(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= markers_.size()) {
        return;
    }
    box_.setTextCursor(markers_[static_cast<std::size_t>(row)]);
    box_.ensureCursorVisible();
}

void ProposalPanel::PlaceBesideOwner()
{
    // To the right of the editor, or to its left where the screen ends first.
    const QWidget* owner = parentWidget();
    const QRect frame = owner->frameGeometry();
    const QRect screen = owner->screen()->availableGeometry();
    resize(kPanelWidth, frame.height());
    int left = frame.right() + 1 + kGapToOwner;
    if (left + kPanelWidth > screen.right() + 1) {
        left = std::max(screen.left(), frame.left() - kGapToOwner - kPanelWidth);
    }
    move(left, frame.top());
}

} // namespace quilla
