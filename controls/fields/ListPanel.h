#pragma once

#include "controls/fields/EditPanel.h"

#include <QStringList>

class QComboBox;
class TFieldCombo;

enum TComboStyle
{
    csDropDown,
    csSimple,
    csDropDownList,
    csOwnerDrawFixed,
    csOwnerDrawVariable
};

// Draws one item of a list field on Back: "-" is a two-tone separator line,
// "~word" is "word" in grey, anything else is plain text.
void DrawListItem(QPainter& Canvas, const QRect& Rect, const QString& Item, const QColor& Back);

// A labelled drop-down list. Choosing an item validates at once.
class TListPanel : public TEditPanel
{
public:
    explicit TListPanel(QWidget* Parent = nullptr);
    ~TListPanel() override;

    int DropDownCount() const;
    void SetDropDownCount(int Value);
    // -1 is none. Setting fires nothing; an index outside -1..ItemCount - 1
    // is refused and leaves the selection.
    int ItemIndex() const;
    void SetItemIndex(int Value);
    QStringList Items() const;
    void SetItems(const QStringList& Value);
    void AddItem(const QString& Item);
    void ClearItems();
    int ItemCount() const;
    // Keeps the items in alphabetical order, ignoring case.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    // The owner-drawn styles and the drop-down list take no free text.
    TComboStyle Style() const { return FStyle; }
    void SetStyle(TComboStyle Value);

    QString Text() const override;
    // Selects the last item equal to the text (case-sensitive), else none;
    // a drop-down with free text also shows the text.
    void SetText(const QString& Value) override;
    bool Focused() const override;
    void SetFocus() override;
    // Below the box's width, the list becomes as wide as its widest item
    // (or Width) plus a scroll bar; -1 sizes it to the items.
    void SetDropDownWidth(int Width);
    int DropDownWidth() const { return FDropDownWidth; }

    // The combo box's events.
    virtual void ComboClick();
    virtual void ComboChange() {}
    virtual void ComboExit();

    QComboBox* Editor() const;

protected:
    void PlaceEditor() override;

private:
    TFieldCombo* FCombo;
    bool FSorted = false;
    TComboStyle FStyle = csOwnerDrawFixed;
    int FDropDownWidth = 0;
};
