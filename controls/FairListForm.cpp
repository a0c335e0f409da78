/*
 * Offers a popup list of texts, with "-" standing for a separator line, and reports the one
 * chosen. The inner list takes mouse and keys and hands choices, Escape and the sideways keys to
 * the form; its delegate draws the rows at the heights the form lays down. Show sizes the popup to
 * its items, so they should be set before it. Choose keeps the text, hides the popup and then
 * calls the handler.
 */
#include "controls/FairListForm.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

const QString Separator = QStringLiteral("-");
// The most items whose heights count towards the popup's height; with more, the list scrolls.
constexpr int ShownItems = 13;

// Items on white, the chosen one highlighted; a separator is a line.
class TItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        const QRect r = Option.rect;
        const QString text = Index.data(Qt::DisplayRole).toString();
        const bool selected = Option.state & QStyle::State_Selected;
        // Handled before the highlight, so a separator looks the same when it is the current item.
        // Its line is the last of its three pixel rows.
        if (text == Separator) {
            Painter->fillRect(r, Qt::white);
            Painter->fillRect(QRect(r.left(), r.top() + 2, r.width(), 1), ColorToQColor(clBtnFace));
            return;
        }
        Painter->fillRect(r, ColorToQColor(selected ? clHighlight : clWhite));
        Painter->setPen(ColorToQColor(selected ? clHighlightText : clWindowText));
        Painter->setFont(Option.font);
        Painter->drawText(QRect(r.left() + 2, r.top() + 2, r.width() - 2, r.height() - 2),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        // Takes the height from ItemHeight, as Show does when it adds up the rows, so the popup's
        // height and the rows agree.
        return QSize(QStyledItemDelegate::sizeHint(Option, Index).width(),
                     TFairListForm::ItemHeight(Index.data(Qt::DisplayRole).toString()));
    }
};

// The list inside the picker: the item under the mouse follows it, a press
// chooses, Enter chooses and Escape closes.
class TPickerList : public QListWidget
{
public:
    TPickerList(TFairListForm* Form) : QListWidget(Form), FForm(Form)
    {
        // Without tracking, Qt reports moves only while a button is down, and the highlight would
        // not follow the mouse.
        setMouseTracking(true);
        viewport()->setMouseTracking(true);
    }

protected:
    void mouseMoveEvent(QMouseEvent* Event) override
    {
        // Off the items, the last one stays current.
        if (QListWidgetItem* item = itemAt(Event->position().toPoint()))
            setCurrentItem(item);
    }

    void mousePressEvent(QMouseEvent* Event) override
    {
        if (QListWidgetItem* item = itemAt(Event->position().toPoint())) {
            // Made current first, because Choose takes the list's current item. A press below the
            // items does nothing.
            setCurrentItem(item);
            FForm->Choose();
        }
    }

    // The choice was made at the press, so the release is kept from the base list.
    void mouseReleaseEvent(QMouseEvent*) override {}

    bool event(QEvent* Event) override
    {
        // Tab and Backtab are caught here because QWidget's event() uses them to move the focus
        // before keyPressEvent is reached. If PassKey declines them, Qt's own handling goes on.
        if (Event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(Event);
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                FForm->PassKey(key->key(), key->modifiers()))
                return true;
        }
        return QListWidget::event(Event);
    }
    // Qt sends the second press of a double click as this event in place of a press.
    void mouseDoubleClickEvent(QMouseEvent* Event) override { mousePressEvent(Event); }

    void keyPressEvent(QKeyEvent* Event) override
    {
        switch (Event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            FForm->KeyDown(Event->key());
            break;
        default:
            // Left and Right go to the form's handler if there is one. Other keys, such as Up,
            // Down and letters, are left to the list's own handling.
            if (!FForm->PassKey(Event->key(), Event->modifiers()))
                QListWidget::keyPressEvent(Event);
        }
    }

private:
    TFairListForm* FForm;
};

} // namespace

TFairListForm::TFairListForm()
{
    setFrameStyle(QFrame::NoFrame);
    // The one-pixel margin around the list shows as a black frame.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    setPalette(colours);
    setFont(ArialFont(8));
    resize(138, 97);
    FListBox = new TPickerList(this);
    FListBox->setFrameStyle(QFrame::NoFrame);
    FListBox->setItemDelegate(new TItemDelegate(FListBox));
    // Separators are 3 pixels high and other items 16, so the list must measure each row.
    FListBox->setUniformItemSizes(false);
    FListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FListBox->setFont(font());
    FListBox->setGeometry(1, 1, width() - 2, height() - 2);
    setFocusProxy(FListBox);
}

int TFairListForm::ItemHeight(const QString& Item)
{
    return Item == Separator ? 3 : 16;
}

QStringList TFairListForm::Items() const
{
    QStringList items;
    for (int i = 0; i < FListBox->count(); ++i)
        items << FListBox->item(i)->text();
    return items;
}

void TFairListForm::SetItems(const QStringList& Value)
{
    FListBox->clear();
    FListBox->addItems(Value);
}

int TFairListForm::ItemIndex() const
{
    return FListBox->currentRow();
}

void TFairListForm::SetItemIndex(int Value)
{
    // An index outside the list, such as -1, leaves no item current.
    if (Value < 0 || Value >= FListBox->count())
        FListBox->setCurrentRow(-1);
    else
        FListBox->setCurrentRow(Value);
}

// The height is that of the first 13 items and the width that of the widest of all. Four items and
// a separator make 4 * 16 + 3 = 67, and 69 with the black margin.
void TFairListForm::Show()
{
    const QFontMetrics metrics(FListBox->font());
    int height = 0;
    int width = 0;
    for (int i = 0; i < FListBox->count(); ++i) {
        const QString text = FListBox->item(i)->text();
        if (i < ShownItems)
            height += ItemHeight(text);
        width = std::max(width, metrics.horizontalAdvance(text + QStringLiteral("  ")));
    }
    width = std::max(width, 100);
    if (FListBox->count() > ShownItems - 1)
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The present width, 138 from the constructor, is the least, so a popup once widened does not
    // shrink for shorter items. The height is set afresh each time.
    resize(std::max(this->width(), width + 2), height + 2);
    FListBox->setGeometry(1, 1, this->width() - 2, this->height() - 2);
    FListBox->setVerticalScrollBarPolicy(FListBox->count() > ShownItems ? Qt::ScrollBarAlwaysOn
                                                                        : Qt::ScrollBarAlwaysOff);
    // Scrolled after the resizing, so that the new height decides what is in view.
    if (FListBox->currentRow() >= 0)
        FListBox->scrollToItem(FListBox->currentItem());
    KeepOnScreen();
    TcePopupPanel::Show();
    FListBox->setFocus(Qt::PopupFocusReason);
}

void TFairListForm::Choose()
{
    QListWidgetItem* item = FListBox->currentItem();
    // With no current item, or on a separator, the popup stays open and the handler is not called.
    if (!item || item->text() == Separator)
        return;
    FText = item->text();
    Hide();
    if (FOnSelect)
        FOnSelect(this);
}

void TFairListForm::KeyDown(int Key)
{
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Choose();
        break;
    case Qt::Key_Escape:
        Hide();
        break;
    case Qt::Key_Up:
        // Up and Down stop at the ends and do not wrap. They can stop on a separator, which Choose
        // then refuses. With no current row (-1), Down goes to the first item.
        if (FListBox->currentRow() > 0)
            FListBox->setCurrentRow(FListBox->currentRow() - 1);
        break;
    case Qt::Key_Down:
        if (FListBox->currentRow() < FListBox->count() - 1)
            FListBox->setCurrentRow(FListBox->currentRow() + 1);
        break;
    default:
        break;
    }
}

// True means the key was handed to the handler and the caller must not use it as well; false, also
// when no handler is set, leaves it to the caller.
bool TFairListForm::PassKey(int Key, Qt::KeyboardModifiers Shift)
{
    switch (Key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!FOnPassKey)
            return false;
        FOnPassKey(Key, Shift);
        return true;
    default:
        return false;
    }
}

void TFairListForm::TypeChar(const QString& Text)
{
    // Qt's search by first letters: characters typed in quick succession are joined into one
    // prefix. It moves the current item without choosing it.
    FListBox->keyboardSearch(Text);
}
