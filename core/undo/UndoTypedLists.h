#pragma once

#include "core/undo/UndoList.h"

// Undoable lists of plain values, each item a typed undoable value.

class TUndoIntegerList : public TUndoList
{
public:
    explicit TUndoIntegerList(TUndoObject* AParent = nullptr) : TUndoList(AParent, ClassOf<TUndoInteger>()) {}
    void Add(std::int32_t Value);
    std::int32_t Items(int Index) const;
    void SetItems(int Index, std::int32_t Value);
    // The first visible position holding Value, -1 if none.
    int IndexOf(std::int32_t Value) const;

protected:
    qint64 MinItemBytes() const override { return 4; }
};

class TUndoSingleList : public TUndoList
{
public:
    explicit TUndoSingleList(TUndoObject* AParent = nullptr) : TUndoList(AParent, ClassOf<TUndoSingle>()) {}
    void Add(float Value);
    float Items(int Index) const;
    void SetItems(int Index, float Value);
    // The first visible position whose value equals exactly, -1 if none.
    int IndexOf(float Value) const;

protected:
    qint64 MinItemBytes() const override { return 4; }
};

class TUndoStringList : public TUndoList
{
public:
    explicit TUndoStringList(TUndoObject* AParent = nullptr) : TUndoList(AParent, ClassOf<TUndoString>()) {}
    void Add(const QString& Text);
    QString Items(int Index) const;
    // The last visible position whose text equals exactly, -1 if none.
    int IndexOfString(const QString& Text) const;

protected:
    qint64 MinItemBytes() const override { return 4; }
};
