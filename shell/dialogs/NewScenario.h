#pragma once

#include <QDialog>

class QPushButton;
class TFarm;
class TListPanel;
class TStringPanel;

// Asks for the farm a new scenario starts from (the base) and the new
// scenario's name. The base list offers every open farm by its name and
// scenario, the first "Base" scenario chosen, else the first farm without a
// scenario name, else the first farm. OK is offered once a name is typed.
class TfrmNewScenario : public QDialog
{
public:
    explicit TfrmNewScenario(QWidget* Parent = nullptr);

    // The dialog was closed with OK.
    bool OK() const { return FOK; }
    // The open farm chosen as the base; nullptr when none is.
    TFarm* GetBase() const;
    // The name typed, its first letter in upper case when it is one of a
    // to z.
    QString GetName() const;

    TListPanel* edtBase() const { return FedtBase; }
    TStringPanel* edtName() const { return FedtName; }
    QPushButton* btnOK() const { return FbtnOK; }
    QPushButton* btnCancel() const { return FbtnCancel; }

private:
    void edtNameChange();

    bool FOK = false;
    TListPanel* FedtBase;
    TStringPanel* FedtName;
    QPushButton* FbtnOK;
    QPushButton* FbtnCancel;
};
