#pragma once

#include "controls/fields/PopupPanel.h"

#include <QStringList>

class QListWidget;

// The grid's list picker for csList and csCombo cells: the cell's items
// under the cell, the item under the mouse highlighted, a press on an item
// or Enter choosing; Escape, a press outside the list or the focus leaving
// it close it with no choice. An item "-" is a separator line that cannot
// be chosen. It shows at most 13 items at a time and scrolls the rest.
class TFairListForm : public TcePopupPanel
{
public:
    TFairListForm();

    QListWidget* ListBox() const { return FListBox; }
    QStringList Items() const;
    void SetItems(const QStringList& Value);
    int ItemIndex() const;
    void SetItemIndex(int Value);
    // The text chosen last.
    const QString& Text() const { return FText; }
    void SetOnSelect(TNotifyEvent Handler) { FOnSelect = std::move(Handler); }
    // The keys the list has no use for (Left, Right, Tab) go to its grid.
    void SetOnPassKey(std::function<void(int Key, Qt::KeyboardModifiers Shift)> Handler)
    {
        FOnPassKey = std::move(Handler);
    }
    // A key from the list box: true when it was passed on.
    bool PassKey(int Key, Qt::KeyboardModifiers Shift);

    // Sizes the list to its items, keeps it on the screen and shows it.
    void Show() override;
    // Chooses the selected item: a separator or no selection chooses nothing.
    void Choose();
    // A key the grid passes on while the list shows: Enter chooses, Escape
    // closes, Up and Down move.
    void KeyDown(int Key);
    // A character the grid passes on: moves to the next item starting so.
    void TypeChar(const QString& Text);

    // Pixels an item takes: 3 for a separator, else 16.
    static int ItemHeight(const QString& Item);

private:
    QListWidget* FListBox;
    QString FText;
    TNotifyEvent FOnSelect;
    std::function<void(int Key, Qt::KeyboardModifiers Shift)> FOnPassKey;
};
