#include "mail/HtmlText.h"

#include "core/TextLines.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace quilla {

namespace {

// The lines of one block: <br> gives a line separator inside it. Lines that
// end the block empty (a <br> before its end) are left out.
void AppendBlock(const QTextBlock& block, QStringList& lines)
{
    QStringList blockLines = block.text().split(QChar::LineSeparator);
    for (QString& line : blockLines) {
        line.replace(QChar::Nbsp, QLatin1Char(' '));
        line = line.trimmed();
    }
    while (!blockLines.isEmpty() && blockLines.constLast().isEmpty()) {
        blockLines.removeLast();
    }
    lines.append(blockLines);
}

void AppendFrame(QTextFrame::iterator from, QStringList& lines);

// A cell's blocks as one piece of its row's line.
QString CellText(const QTextTableCell& cell)
{
    QStringList cellLines;
    AppendFrame(cell.begin(), cellLines);
    cellLines.removeAll(QString());
    return cellLines.join(QLatin1Char(' '));
}

void AppendTable(const QTextTable& table, QStringList& lines)
{
    for (int row = 0; row < table.rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // A spanning cell stands once, where it starts.
            if (cell.row() == row && cell.column() == column) {
                cells.append(CellText(cell));
            }
        }
        lines.append(cells.join(QLatin1Char('\t')));
    }
}

void AppendFrame(QTextFrame::iterator from, QStringList& lines)
{
    for (QTextFrame::iterator it = from; !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            if (const auto* table = qobject_cast<QTextTable*>(frame)) {
                AppendTable(*table, lines);
            } else {
                AppendFrame(frame->begin(), lines);
            }
        } else if (!it.currentBlock().text().trimmed().isEmpty()) {
            AppendBlock(it.currentBlock(), lines);
        }
    }
}

} // namespace

std::u16string TextOfHtml(const QString& html)
{
    QTextDocument document;
    document.setHtml(html); // leaves scripts and styles out itself
    QStringList lines;
    AppendFrame(document.rootFrame()->begin(), lines);
    std::vector<std::u16string> units;
    units.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) {
        units.push_back(line.toStdU16String());
    }
    return JoinLines(units);
}

} // namespace quilla
