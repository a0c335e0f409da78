/*
 * Shows a labelled list field by keeping a combo box inside a TEditPanel, and draws the items
 * itself in the owner-drawn styles. The combo box holds the items and the choice, and the panel's
 * methods read and write them there. What the user does in the box comes back through signals and
 * callbacks: a choice notifies and validates, Enter validates as it is released, and leaving the
 * box validates if something changed. DrawListItem paints both the closed box and the dropped-down
 * list, so that an item looks the same in each.
 */
#include "controls/fields/ListPanel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <functional>
#include <utility>

void DrawListItem(QPainter& Canvas, const QRect& Rect, const QString& Item, const QColor& Back)
{
    Canvas.fillRect(Rect, Back);
    if (Item == QLatin1String("-")) {
        // In a line from 0 of height 20 the dark line lies at 9 and the light one at 10, either
        // side of the middle.
        const int y = (Rect.top() + Rect.top() + Rect.height()) / 2 - 1;
        HorzLine(Canvas, Rect.left(), Rect.left() + Rect.width(), y, cl3DDkShadow);
        HorzLine(Canvas, Rect.left(), Rect.left() + Rect.width(), y + 1, cl3DLight);
        return;
    }
    const bool grey = Item.startsWith(QLatin1Char('~'));
    const QFontMetrics metrics(Canvas.font(), Canvas.device());
    Canvas.setPen(ColorToQColor(grey ? clGrayText : clBtnText));
    // In the middle of its line, however high the box is made.
    const int top = Rect.top() + (Rect.height() - metrics.height()) / 2;
    Canvas.drawText(Rect.left() + 2, top + metrics.ascent(), grey ? Item.mid(1) : Item);
}

namespace {

// The list's items, drawn as the closed box draws the chosen one.
class TListItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        // The view paints its items with one painter, so the font and pen set here are put back
        // for the next item.
        Painter->save();
        Painter->setFont(Option.font);
        const bool selected = Option.state.testFlag(QStyle::State_Selected);
        DrawListItem(*Painter, Option.rect, Index.data(Qt::DisplayRole).toString(),
                     Option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        Painter->restore();
    }
};

} // namespace

// The combo box inside a list field. The owner-drawn styles draw the chosen
// item themselves; keys, focus and double clicks go to the field.
class TFieldCombo : public QComboBox
{
public:
    explicit TFieldCombo(QWidget* Parent) : QComboBox(Parent) {}

    // The list's delegate is given as the list first drops down: giving it
    // replaces the pop-up list's delegate and lays its items out again,
    // which a view of a dozen fields would pay for each time it is made.
    void showPopup() override
    {
        if (!FDelegateGiven) {
            FDelegateGiven = true;
            setItemDelegate(new TListItemDelegate(this));
        }
        QComboBox::showPopup();
    }

    bool OwnerDrawn = true;
    std::function<void(int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
    std::function<void(int Key)> OnKeyUp;
    std::function<void()> OnExit;
    std::function<void()> OnDblClick;

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        if (!OwnerDrawn || isEditable()) {
            QComboBox::paintEvent(Event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QString current = option.currentText;
        // The style is given the box without its text, which DrawListItem then draws into the edit
        // field's rectangle, where "-" and "~" get their meaning.
        option.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        painter.setFont(font());
        DrawListItem(painter, field, current,
                     palette().color(hasFocus() ? QPalette::Highlight : QPalette::Base));
    }

    void keyPressEvent(QKeyEvent* Event) override
    {
        int key = Event->key();
        if (OnKeyDown) {
            OnKeyDown(key, Event->modifiers());
            if (key == 0)
                return;
        }
        QComboBox::keyPressEvent(Event);
    }

    void keyReleaseEvent(QKeyEvent* Event) override
    {
        QComboBox::keyReleaseEvent(Event);
        // A key held down sends a release with each repeat; skipping those makes a held Enter
        // validate once, when it is let go.
        if (OnKeyUp && !Event->isAutoRepeat())
            OnKeyUp(Event->key());
    }

    void focusOutEvent(QFocusEvent* Event) override
    {
        QComboBox::focusOutEvent(Event);
        // Dropping the list down takes the focus from the box for a pop-up. Without this test,
        // opening the list would count as leaving the field and validate it.
        if (OnExit && Event->reason() != Qt::ActiveWindowFocusReason &&
            Event->reason() != Qt::PopupFocusReason)
            OnExit();
    }

    void mouseDoubleClickEvent(QMouseEvent* Event) override
    {
        QComboBox::mouseDoubleClickEvent(Event);
        if (OnDblClick)
            OnDblClick();
    }

private:
    bool FDelegateGiven = false;
};

TListPanel::TListPanel(QWidget* Parent) : TEditPanel(Parent), FCombo(new TFieldCombo(this))
{
    // activated comes from the user's choice alone, even of the item already chosen;
    // currentIndexChanged comes from changes made by code too. Hence validation hangs on the first
    // and ComboChange on the second.
    QObject::connect(FCombo, &QComboBox::activated, this, [this] { ComboClick(); });
    QObject::connect(FCombo, &QComboBox::currentIndexChanged, this, [this] { ComboChange(); });
    FCombo->OnExit = [this] { ComboExit(); };
    FCombo->OnKeyUp = [this](int Key) {
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
            Validate();
    };
    FCombo->OnKeyDown = [this](int& Key, Qt::KeyboardModifiers Shift) { RaiseKeyDown(Key, Shift); };
    FCombo->OnDblClick = [this] { RaiseDblClick(); };
    // Called from a constructor, this runs TListPanel's own PlaceEditor, not an override in a
    // derived class.
    PlaceEditor();
}

TListPanel::~TListPanel()
{
    FDestroying = true;
    // FCombo is null before the box is destroyed, so a call of Text or PlaceEditor set off by its
    // going finds no box and does nothing with it.
    delete std::exchange(FCombo, nullptr);
}

QComboBox* TListPanel::Editor() const
{
    return FCombo;
}

void TListPanel::ComboClick()
{
    NotifyChange();
    Validate();
}

void TListPanel::ComboExit()
{
    ValidateIfChanged();
}

int TListPanel::DropDownCount() const
{
    return FCombo->maxVisibleItems();
}

void TListPanel::SetDropDownCount(int Value)
{
    FCombo->setMaxVisibleItems(std::max(Value, 1));
}

int TListPanel::ItemIndex() const
{
    return FCombo->currentIndex();
}

void TListPanel::SetItemIndex(int Value)
{
    if (Value < -1 || Value >= FCombo->count() || Value == FCombo->currentIndex())
        return;
    FCombo->setCurrentIndex(Value);
    update();
}

QStringList TListPanel::Items() const
{
    QStringList items;
    for (int i = 0; i < FCombo->count(); ++i)
        items << FCombo->itemText(i);
    return items;
}

void TListPanel::SetItems(const QStringList& Value)
{
    // Clearing leaves nothing chosen, and AddItem keeps it so for each item that follows.
    FCombo->clear();
    for (const QString& item : Value)
        AddItem(item);
}

void TListPanel::AddItem(const QString& Item)
{
    int at = FCombo->count();
    if (FSorted) {
        const QStringList items = Items();
        // The search relies on the items being in this same order already, which holds because
        // SetSorted puts them in order as sorting is turned on. An equal item goes after those
        // present: "APPLE" added to "apple", "Pear" lands at 1.
        at = static_cast<int>(std::upper_bound(items.begin(), items.end(), Item,
                                               [](const QString& a, const QString& b) {
                                                   return a.compare(b, Qt::CaseInsensitive) < 0;
                                               }) -
                              items.begin());
    }
    // A list starts with nothing chosen, as the box would not by itself.
    const bool none = FCombo->currentIndex() < 0;
    // Whether anything was chosen is read before this line, since QComboBox chooses an item by
    // itself when the first one goes into an empty box.
    FCombo->insertItem(at, Item);
    if (none)
        FCombo->setCurrentIndex(-1);
}

void TListPanel::ClearItems()
{
    FCombo->clear();
}

int TListPanel::ItemCount() const
{
    return FCombo->count();
}

void TListPanel::SetSorted(bool Value)
{
    if (FSorted == Value)
        return;
    // Set before the items are added again, as AddItem looks at it to find their places. Turning
    // sorting off leaves the items in the order they have.
    FSorted = Value;
    if (Value) {
        const QString current = Text();
        const int index = ItemIndex();
        const QStringList items = Items();
        FCombo->clear();
        for (const QString& item : items)
            AddItem(item);
        // The choice is found again by its text, since its index may have moved: with "b", "a" and
        // "b" chosen at 0, it is at 1 afterwards. Of items with the same text, the first is
        // chosen.
        if (index >= 0)
            FCombo->setCurrentIndex(FCombo->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

void TListPanel::SetStyle(TComboStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    // csDropDownList is in neither group: it takes no typing and is painted by QComboBox itself.
    FCombo->setEditable(Value == csDropDown || Value == csSimple);
    FCombo->OwnerDrawn = Value == csOwnerDrawFixed || Value == csOwnerDrawVariable;
    Repaint();
}

QString TListPanel::Text() const
{
    return FCombo ? FCombo->currentText() : QString();
}

void TListPanel::SetText(const QString& Value)
{
    if (Value == Text())
        return;
    int found = -1;
    for (int i = 0; i < FCombo->count(); ++i) {
        if (FCombo->itemText(i) == Value)
            found = i;
    }
    FCombo->setCurrentIndex(found);
    // This has to follow setCurrentIndex, which puts the chosen item's text, or none, into the
    // edit line and would wipe out the text set here.
    if (FStyle == csDropDown)
        FCombo->setEditText(Value);
    update();
}

bool TListPanel::Focused() const
{
    return FCombo->hasFocus();
}

void TListPanel::SetFocus()
{
    if (Editable() && FCombo->isVisible() && FCombo->isEnabled())
        FCombo->setFocus(Qt::OtherFocusReason);
}

void TListPanel::SetDropDownWidth(int Width)
{
    int width = Width;
    // In a box 100 wide, a Width of -1 with a widest item of 140 and a scroll bar of 16 gives 140
    // + 16 + 16 = 172, while a Width of 120 is taken as it is. The items are measured now, so ones
    // added later do not widen the list until this is called again.
    if (Width < FCombo->width()) {
        const QFontMetrics metrics(FCombo->font());
        int widest = Width;
        for (int i = 0; i < FCombo->count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(FCombo->itemText(i)));
        const int bar = FCombo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FCombo);
        // The thumb's height and the bar's width.
        width = widest + bar + bar;
    }
    FDropDownWidth = width;
    FCombo->view()->setMinimumWidth(width);
}

void TListPanel::PlaceEditor()
{
    if (!FCombo)
        return;
    QPalette palette = FCombo->palette();
    const QColor field = ColorToQColor(FieldColor());
    const QColor text = ColorToQColor(HideText() ? FieldColor() : FieldFont().Color);
    palette.setColor(QPalette::Base, field);
    // Styles differ in which of the two colours fills a combo box, so both are set to the field's.
    palette.setColor(QPalette::Button, field);
    // Disabled, the list keeps the greyed text that says so.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::ButtonText, text);
    }
    FCombo->setPalette(palette);
    FCombo->setFont(FieldFont().Font);
    // The field is as high as its list; a view that holds the field at a
    // height of its own has the list fill it, so that no strip of the box
    // shows under the list and its text lies in the box's middle.
    const int h = FCombo->sizeHint().height();
    // Equal minimum and maximum heights, as setFixedHeight leaves them, are the sign that the view
    // holds the height.
    if (height() != h && minimumHeight() != maximumHeight())
        resize(width(), h);
    // Read after the resize, so that the list is laid out by the height the field ends up with.
    const TFieldBox box = FieldTextRect();
    // The list reaches one pixel past the text rectangle on both sides: Left 50 and a width of 100
    // give a list from 49, 102 wide.
    FCombo->setGeometry(box.Left - 1, box.Top, Editable() ? box.Width() + 2 : 0, box.Height());
    FCombo->setVisible(Editable());
}
