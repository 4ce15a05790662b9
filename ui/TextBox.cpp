#include "ui/TextBox.h"

#include "app/LineEnds.h"
#include "ui/MailTextBox.h"
#include "ui/QtText.h"

#include <QPalette>
#include <QTextCursor>

namespace quilla {

QPlainTextEdit* MakeTextBox(QWidget* parent, const QRect& place, UserDialogs& dialogs,
                            std::u16string_view caption, const AnsiCodec& cp932)
{
    auto* box = new MailTextBox(dialogs, caption, cp932, parent);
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
    const QString text = box.toPlainText();
    return ToCrLf(UnitsOf(text));
}

void SetTextFromCore(QPlainTextEdit& box, std::u16string_view text)
{
    box.setPlainText(QString::fromStdU16String(FromCrLf(text)));
}

CoreSelection SelectionForCore(const QPlainTextEdit& box)
{
    const QString text = box.toPlainText();
    const std::u16string_view units = UnitsOf(text);
    const QTextCursor cursor = box.textCursor();
    const std::size_t start = CrLfPosition(units, static_cast<std::size_t>(cursor.selectionStart()));
    const std::size_t end = CrLfPosition(units, static_cast<std::size_t>(cursor.selectionEnd()));
    return {start, end - start};
}

} // namespace quilla
