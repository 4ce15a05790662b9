/*
 * Builds the mail and pattern text boxes and moves text between a box and the core. The core keeps
 * CR LF line ends and the box keeps its own, so each crossing converts them.
 */
#include "ui/TextBox.h"

#include "core/TextLines.h"
#include "ui/QtText.h"

#include <QPalette>
#include <QScrollBar>
#include <QTextCursor>

namespace quilla {

MailTextBox* MakeTextBox(QWidget* parent, const QRect& place, UserDialogs& dialogs,
                         std::u16string_view caption)
{
    auto* box = new MailTextBox(dialogs, caption, parent);
    box->setObjectName(QStringLiteral("Text1"));
    box->setGeometry(place);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setAcceptDrops(true);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    box->setPalette(colours);
    return box;
}

std::u16string TextForCore(const QPlainTextEdit& box)
{
    // The text is held in a local so that the view UnitsOf gives stays valid while ToCrLf reads
    // it.
    const QString text = box.toPlainText();
    return ToCrLf(UnitsOf(text));
}

void SetTextFromCore(QPlainTextEdit& box, std::u16string_view text)
{
    box.setPlainText(QString::fromStdU16String(FromCrLf(text)));
}

void ReplaceInPlace(QPlainTextEdit& box, int at, int removed, const QString& text)
{
    // The scroll positions are saved first, because setting the cursor scrolls the box to show it.
    // Restoring them afterwards undoes that jump.
    const int across = box.horizontalScrollBar()->value();
    const int down = box.verticalScrollBar()->value();
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(at);
    // This selects from at to at + removed; with removed 0, the text is only inserted.
    cursor.setPosition(at + removed, QTextCursor::KeepAnchor);
    cursor.insertText(text); // one undo step, and the cursor ends after the text
    box.setTextCursor(cursor);
    box.horizontalScrollBar()->setValue(across);
    box.verticalScrollBar()->setValue(down);
}

} // namespace quilla
