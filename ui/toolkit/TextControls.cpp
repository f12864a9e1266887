#include "ui/toolkit/TextControls.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/QtSupport.h"

namespace toolkit {

namespace {

// The two Qt editors share the document, not an interface.
QTextDocument* DocumentOf(QWidget* widget) {
    if (auto* plain = dynamic_cast<QPlainTextEdit*>(widget)) return plain->document();
    return static_cast<QTextEdit*>(widget)->document();
}

QAbstractScrollArea* AreaOf(QWidget* widget) { return static_cast<QAbstractScrollArea*>(widget); }

class MemoWidget : public Host<QPlainTextEdit> {
public:
    // Without the document's margin above the first line, and the text kept
    // off the left edge by the same amount.
    void SetTightMargins() {
        const int indent = static_cast<int>(document()->documentMargin());
        document()->setDocumentMargin(0);
        setViewportMargins(indent, 0, 0, 0);
    }
    // The height of a line as laid out, which the font's metrics round
    // differently.
    int LineHeight() const { return qRound(blockBoundingRect(document()->firstBlock()).height()); }
};

}  // namespace

TextLines::TextLines(Control* parent, const std::string& name, QWidget* widget) : Control(parent, name, widget) {
    QObject::connect(DocumentOf(widget), &QTextDocument::contentsChanged, widget, [this] { Fire(OnChange); });
}

std::string TextLines::Text() const { return FromQ(DocumentOf(Widget())->toPlainText()); }

void TextLines::SetText(const std::string& text) { DocumentOf(Widget())->setPlainText(ToQ(text)); }

int TextLines::LineCount() const {
    // As lines of text: a final line break ends the last line, it does not
    // start another.
    QTextDocument* document = DocumentOf(Widget());
    if (document->isEmpty()) return 0;
    return document->blockCount() - (document->lastBlock().text().isEmpty() ? 1 : 0);
}

std::string TextLines::Line(int index) const {
    if (index < 0 || index >= LineCount()) return std::string();
    return FromQ(DocumentOf(Widget())->findBlockByNumber(index).text());
}

std::string TextLines::AllLines() const {
    // The raw text keeps what the plain text turns into spaces (no-break
    // spaces), so each line comes out as Line gives it.
    QString text = DocumentOf(Widget())->toRawText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
    return FromQ(text);
}

void TextLines::AddLine(const std::string& line) { AddLines({line}); }

void TextLines::AddLines(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    QTextDocument* document = DocumentOf(Widget());
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    if (!document->isEmpty() && !document->lastBlock().text().isEmpty()) cursor.insertBlock();
    cursor.beginEditBlock();
    cursor.insertText(ToQ(text));
    cursor.endEditBlock();
    if (keepsScroll_) return;
    QScrollBar* bar = AreaOf(Widget())->verticalScrollBar();
    bar->setValue(bar->maximum());
}

bool TextLines::LinePoint(int index, int& x, int& y) const {
    if (index < 0 || index >= LineCount()) return false;
    QRect line;
    if (auto* plain = dynamic_cast<QPlainTextEdit*>(Widget())) {
        QTextCursor cursor(plain->document()->findBlockByNumber(index));
        line = plain->cursorRect(cursor);
    } else {
        auto* rich = static_cast<QTextEdit*>(Widget());
        QTextCursor cursor(rich->document()->findBlockByNumber(index));
        line = rich->cursorRect(cursor);
    }
    QWidget* viewport = AreaOf(Widget())->viewport();
    if (!viewport->rect().contains(line.center())) return false;
    const QPoint at = viewport->mapTo(Widget(), line.center());
    x = at.x();
    y = at.y();
    return true;
}

void TextLines::Clear() { DocumentOf(Widget())->clear(); }

bool TextLines::ReadOnly() const {
    if (auto* plain = dynamic_cast<QPlainTextEdit*>(Widget())) return plain->isReadOnly();
    return static_cast<QTextEdit*>(Widget())->isReadOnly();
}

void TextLines::SetReadOnly(bool readOnly) {
    if (auto* plain = dynamic_cast<QPlainTextEdit*>(Widget())) plain->setReadOnly(readOnly);
    else static_cast<QTextEdit*>(Widget())->setReadOnly(readOnly);
}

void TextLines::SetScrollBars(ScrollBars bars) {
    bool h = bars == ScrollBars::Horizontal || bars == ScrollBars::Both;
    bool v = bars == ScrollBars::Vertical || bars == ScrollBars::Both;
    AreaOf(Widget())->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    AreaOf(Widget())->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (h) SetWordWrap(false);
}

void TextLines::SetWordWrap(bool wrap) {
    if (auto* plain = dynamic_cast<QPlainTextEdit*>(Widget()))
        plain->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    else
        static_cast<QTextEdit*>(Widget())->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TextLines::SetBorder(bool border) { AreaOf(Widget())->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame); }

bool TextLines::Border() const { return AreaOf(Widget())->frameShape() != QFrame::NoFrame; }

void TextLines::TypeReplacement(char key) {
    if (ReadOnly() || static_cast<unsigned char>(key) < 32) return;
    if (auto* plain = dynamic_cast<QPlainTextEdit*>(Widget())) plain->insertPlainText(ToQ(std::string(1, key)));
    else static_cast<QTextEdit*>(Widget())->insertPlainText(ToQ(std::string(1, key)));
}

Memo::Memo(Control* parent, const std::string& name) : TextLines(parent, name, new MemoWidget) {}

void Memo::FollowRows(ListBox& list) {
    auto* memo = static_cast<MemoWidget*>(Widget());
    auto* rows = static_cast<QListWidget*>(list.Widget());
    keepsScroll_ = true;
    memo->SetTightMargins();
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list's rows are a check box high at least, as a text line of the
    // same font is; the memo's lines cannot be made higher.
    list.SetOwnerDraw(memo->LineHeight());
    rows->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Both bars count rows. Each connection lives with its receiver, so
    // either control may go first.
    QScrollBar* memoBar = memo->verticalScrollBar();
    QScrollBar* listBar = rows->verticalScrollBar();
    QObject::connect(listBar, &QScrollBar::valueChanged, memo, [memoBar](int value) { memoBar->setValue(value); });
    QObject::connect(memoBar, &QScrollBar::valueChanged, rows, [listBar](int value) { listBar->setValue(value); });
    // Lines added after the list scrolled catch up with it.
    QObject::connect(memoBar, &QScrollBar::rangeChanged, rows,
                     [memoBar, listBar] { memoBar->setValue(listBar->value()); });
}

RichEdit::RichEdit(Control* parent, const std::string& name) : TextLines(parent, name, new Host<QTextEdit>) {
    static_cast<QTextEdit*>(Widget())->setAcceptRichText(false);
}

}  // namespace toolkit
