/*
 * Lays notes and arrows over Qt's own drawing of the farm tree's rows, and puts the window's two
 * handlers around the in-place name editor. paint and sizeHint read the same roles and must agree
 * on where a note stands, or it is cut off at the row's end. An edit runs from createEditor, which
 * remembers the editor, through setModelData when it is committed, to destroyEditor; DiscardEditor
 * and CommitEditor end it from the window's side.
 */
#include "shell/main/FarmTreeDelegate.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTreeWidget>

TFarmTreeDelegate::TFarmTreeDelegate(QTreeWidget* Tree) : QStyledItemDelegate(Tree), FTree(Tree) {}

// paint and sizeHint both take the font from here, so that the width reserved is the width drawn.
QFont TFarmTreeDelegate::NoteFont(QChar Kind)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(Kind == QLatin1Char('F') ? 7 : 8);
    return font;
}

// Qt's common style insets an item's text by this same sum inside the text rectangle; without it
// the arrows would miss the "->" they cover.
int TFarmTreeDelegate::TextMargin() const
{
    const QStyle* style = FTree->style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, FTree) + 1;
}

// Rebuilds, outside a paint event, the option the view would pass, so that the style can be asked
// for the text rectangle. 16 x 16 is used when the tree has no icon size of its own.
QRect TFarmTreeDelegate::TextRect(const QModelIndex& Index) const
{
    QStyleOptionViewItem option;
    option.initFrom(FTree);
    option.rect = FTree->visualRect(Index);
    option.font = FTree->font();
    option.decorationSize = FTree->iconSize().isValid() ? FTree->iconSize() : QSize(16, 16);
    option.features |= QStyleOptionViewItem::HasDisplay;
    initStyleOption(&option, Index);
    return FTree->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, FTree);
}

std::vector<int> TFarmTreeDelegate::ArrowOffsets(const QString& Text, const QFontMetrics& Metrics)
{
    std::vector<int> offsets;
    // The bound keeps at(i + 1) in range and gives no offsets for an empty or one-character text.
    // In "A->B" the match is at i = 1, so the offset is the width of "A".
    for (qsizetype i = 0; i + 1 < Text.size(); ++i) {
        if (Text.at(i) == QLatin1Char('-') && Text.at(i + 1) == QLatin1Char('>'))
            offsets.push_back(Metrics.horizontalAdvance(Text.left(i)));
    }
    return offsets;
}

// The head's five strokes are 9, 7, 5, 3 and 1 pixels high and each starts one pixel lower, so
// that all are centred on Y + 8, the middle row of the shaft.
void TFarmTreeDelegate::DrawArrow(QPainter& Painter, int X, int Y, const QBrush& Background) const
{
    // Covers the "->" that the default drawing has already put there.
    Painter.fillRect(QRect(X, Y + 2, 12, 12), Background);
    const QColor grey = QColor::fromRgb(TreeGreyColor);
    // The head: strokes shortening towards the point.
    for (int i = 0; i < 5; ++i)
        Painter.fillRect(QRect(X + 6 + i, Y + 4 + i, 1, 9 - 2 * i), grey);
    // The shaft.
    Painter.fillRect(QRect(X + 1, Y + 7, 6, 3), grey);
}

void TFarmTreeDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                              const QModelIndex& Index) const
{
    QStyledItemDelegate::paint(Painter, Option, Index);

    // A copy, because initStyleOption fills in the item's own text and font, which are measured
    // below.
    QStyleOptionViewItem option = Option;
    initStyleOption(&option, Index);
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
    const QChar kind = QChar(static_cast<char16_t>(Index.data(trKind).toInt()));
    const QFontMetrics metrics(option.font);
    const int start = text.left() + TextMargin();
    Painter->save();
    if (kind == QLatin1Char('M')) {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        // The arrow's background has to match the row's, and a selected row's highlight can differ
        // between an active and an inactive window.
        const QPalette::ColorGroup group =
            option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
        const QBrush background = selected ? option.palette.brush(group, QPalette::Highlight)
                                           : option.palette.brush(group, QPalette::Base);
        // Centres DrawArrow's 16-pixel height in the row: in a text rectangle 20 high it starts 2
        // down.
        const int y = text.top() + (text.height() - 16) / 2;
        for (const int offset : ArrowOffsets(option.text, metrics))
            DrawArrow(*Painter, start + offset, y, background);
    }
    const QString note = Index.data(trNote).toString();
    if (!note.isEmpty()) {
        const QFont font = NoteFont(kind);
        const QFontMetrics noteMetrics(font);
        // A 'B' note starts at its stored column whatever the caption's width; any other note
        // follows the end of the caption.
        int x = 0;
        if (kind == QLatin1Char('B'))
            x = text.left() + Index.data(trNoteLeft).toInt();
        else
            x = start + metrics.horizontalAdvance(option.text) + TextMargin() + 3;
        const QRect area(x, text.top(), noteMetrics.horizontalAdvance(note) + 4, text.height());
        // The note stands on the tree's colour up to the row's end, so that
        // a selected row's highlight shows behind its caption only.
        Painter->fillRect(area.united(QRect(x, text.top(), Option.rect.right() - x + 1, text.height())),
                          QColor::fromRgb(TreeColor));
        Painter->setFont(font);
        Painter->setPen(QColor::fromRgb(TreeNoteColor));
        Painter->drawText(area.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, note);
    }
    Painter->restore();
}

QSize TFarmTreeDelegate::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const
{
    QSize size = QStyledItemDelegate::sizeHint(Option, Index);
    const QString note = Index.data(trNote).toString();
    if (!note.isEmpty()) {
        const QChar kind = QChar(static_cast<char16_t>(Index.data(trKind).toInt()));
        const int noteWidth = QFontMetrics(NoteFont(kind)).horizontalAdvance(note) + 8;
        const int textWidth =
            QFontMetrics(Option.font).horizontalAdvance(Index.data(Qt::DisplayRole).toString());
        const int reach = kind == QLatin1Char('B') ? Index.data(trNoteLeft).toInt() : textWidth + 3;
        // Adds only what reaches past the caption, which the base hint already covers. With a
        // caption 50 wide and a note 40 wide, noteWidth is 48: a 'B' note starting at 120 adds
        // 118, another kind's note adds 51.
        size.rwidth() += std::max(0, reach + noteWidth - textWidth);
    }
    return size;
}

QWidget* TFarmTreeDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                                         const QModelIndex& Index) const
{
    // Without a handler, editing goes ahead.
    if (FOnEditing && !FOnEditing(Index))
        return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(Parent, Option, Index);
    FEditor = editor;
    FEditorIndex = Index;
    return editor;
}

void TFarmTreeDelegate::destroyEditor(QWidget* Editor, const QModelIndex& Index) const
{
    // The end of some other editor must not clear the one remembered.
    if (Editor == FEditor)
        FEditor = nullptr;
    QStyledItemDelegate::destroyEditor(Editor, Index);
}

void TFarmTreeDelegate::DiscardEditor()
{
    QWidget* editor = FEditor;
    if (!editor)
        return;
    // Cleared before the signal, so that a call arriving here again while the editor closes finds
    // none and returns.
    FEditor = nullptr;
    // The view lets go of an editor it is told to close before it moves the
    // focus, so that nothing commits it on the way out.
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TFarmTreeDelegate::CommitEditor()
{
    QWidget* editor = FEditor;
    if (!editor)
        return;
    // The view answers this signal by calling setModelData, so the text is read while the editor
    // still exists.
    emit commitData(editor);
    DiscardEditor();
}

void TFarmTreeDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model,
                                     const QModelIndex& Index) const
{
    // With a handler and a line edit the model is not written here; storing the text is left to
    // the handler.
    const auto* line = qobject_cast<QLineEdit*>(Editor);
    if (FOnEdited && line)
        FOnEdited(Index, line->text());
    else
        QStyledItemDelegate::setModelData(Editor, Model, Index);
}
