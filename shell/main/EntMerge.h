#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TEnterprise;

enum TEntMergeAction
{
    emaMerge,
    emaRearrange,
    emaCancel
};

// The question the farm tree asks when one enterprise is dropped onto
// another: merge them into one, or only change their order. Enterprises of
// different species are never merged: the dialog then answers "rearrange"
// without showing. Closing it any other way than by its buttons answers
// Cancel.
class TfrmEntMerge : public QDialog
{
public:
    explicit TfrmEntMerge(QWidget* Parent = nullptr);

    TEntMergeAction Action() const { return FAction; }
    TEnterprise* DragEnt() const { return FDragEnt; }
    void SetDragEnt(TEnterprise* Value) { FDragEnt = Value; }
    TEnterprise* DropEnt() const { return FDropEnt; }
    void SetDropEnt(TEnterprise* Value) { FDropEnt = Value; }

    // Asks, captioned with both enterprises' names; 0 at once for two
    // species.
    int ShowModal();

    QLabel* Label1() const { return FLabel1; }
    QPushButton* btnMerge() const { return FbtnMerge; }
    QPushButton* btnRearrange() const { return FbtnRearrange; }
    QPushButton* btnCancel() const { return FbtnCancel; }

private:
    void Answer(TEntMergeAction Action);

    TEntMergeAction FAction = emaCancel;
    TEnterprise* FDragEnt = nullptr;
    TEnterprise* FDropEnt = nullptr;
    QLabel* FLabel1;
    QPushButton* FbtnMerge;
    QPushButton* FbtnRearrange;
    QPushButton* FbtnCancel;
};
