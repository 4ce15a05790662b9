#include "mail/HtmlText.h"

#include "core/TextLines.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

namespace quilla {

namespace {

// A block's text with each picture as its alternative text: Qt stands an
// object replacement character where a picture is, which no reader wants.
QString BlockText(const QTextBlock& block)
{
    QString text;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.charFormat().isImageFormat()) {
            text += fragment.charFormat().property(QTextFormat::ImageAltText).toString().simplified();
        } else {
            text += fragment.text();
        }
    }
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

// The lines of one block: <br> gives a line separator inside it. Lines that
// end the block empty (a <br> before its end) are left out.
void AppendBlock(const QTextBlock& block, QStringList& lines)
{
    QStringList blockLines = BlockText(block).split(QChar::LineSeparator);
    for (QString& line : blockLines) {
        line.replace(QChar::Nbsp, QLatin1Char(' '));
        line = line.trimmed();
    }
    while (!blockLines.isEmpty() && blockLines.constLast().isEmpty()) {
        blockLines.removeLast();
    }
    if (blockLines.size() > 1 || !blockLines.value(0).isEmpty()) {
        lines.append(blockLines);
    }
}

void AppendFrame(QTextFrame::iterator from, QStringList& lines);

// A cell's lines: its paragraphs, breaks and the rows of tables inside it,
// without empty lines around them.
QStringList CellLines(const QTextTableCell& cell)
{
    QStringList cellLines;
    AppendFrame(cell.begin(), cellLines);
    while (!cellLines.isEmpty() && cellLines.constLast().isEmpty()) {
        cellLines.removeLast();
    }
    while (!cellLines.isEmpty() && cellLines.constFirst().isEmpty()) {
        cellLines.removeFirst();
    }
    return cellLines;
}

// A row whose cells hold a line each (or none) is one line, its cells
// separated by tabs, the empty ones too: a label and its value side by side.
// A row with a cell of several lines is a layout rather than a label and a
// value: its cells follow one another, every line of theirs on its own line,
// except that the last line of one cell and the first of the next share a
// line, separated by a tab ("お届け先" beside the first line of an address).
// Empty cells of such a row are spacing and left out, and so is a row of
// empty cells only.
void AppendRow(const QList<QStringList>& cells, QStringList& lines)
{
    if (std::all_of(cells.begin(), cells.end(), [](const QStringList& cell) { return cell.isEmpty(); })) {
        return;
    }
    const bool oneLineEach =
        std::all_of(cells.begin(), cells.end(), [](const QStringList& cell) { return cell.size() <= 1; });
    if (oneLineEach) {
        QStringList row;
        for (const QStringList& cell : cells) {
            row.append(cell.value(0));
        }
        lines.append(row.join(QLatin1Char('\t')));
        return;
    }
    bool joinNext = false;
    for (const QStringList& cell : cells) {
        for (qsizetype line = 0; line < cell.size(); ++line) {
            if (line == 0 && joinNext) {
                lines.last() += QLatin1Char('\t') + cell.front();
            } else {
                lines.append(cell[line]);
            }
        }
        joinNext = joinNext || !cell.isEmpty();
    }
}

void AppendTable(const QTextTable& table, QStringList& lines)
{
    for (int row = 0; row < table.rows(); ++row) {
        QList<QStringList> cells;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // A spanning cell stands once, where it starts.
            if (cell.row() == row && cell.column() == column) {
                cells.append(CellLines(cell));
            }
        }
        AppendRow(cells, lines);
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
        } else {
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
