#pragma once

#include "shell/frames/FrameProperties.h"

#include <array>

class QCheckBox;
class QLabel;
class TEditPanel;
class TFarm;
class TListPanel;
class TNumPanel;
class TStringPanel;

// The farm's properties ("Properties" of a farm): its name, the scenario's
// name, the run's start month and year, the current month, the farm class,
// whether it joins the compare reports and, in diagnostics, the Aus model.
// Three caption-less panels move the current month on, back, or clear it
// when double-clicked.
class TFrameFarmProperties : public TFrameProperties
{
public:
    // The farm classes in list order, with the class each stands for.
    static const QStringList& FarmClassNames();
    static int FarmClassOfItem(int Index);
    static int ItemOfFarmClass(int Class);

    explicit TFrameFarmProperties(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameFarmProperties>(); }

    void Refresh() override;

    // The handlers of the fields, as the fields call them.
    void edtNameValidate();
    void edtScenarioValidate();
    void edtStartMonthValidate();
    void edtStartYearValidate();
    void edtFarmClassValidate();
    void cbxIncludeInReportsClick();
    void edtAusModelClick();
    void Panel1DblClick();
    void Panel2DblClick();
    void Panel3DblClick();

    TStringPanel* NameField() const { return FedtName; }
    TStringPanel* ScenarioField() const { return FedtScenario; }
    TListPanel* StartMonthField() const { return FedtStartMonth; }
    TNumPanel* StartYearField() const { return FedtStartYear; }
    TStringPanel* CurrentMonthField() const { return FedtCurrentMonth; }
    TListPanel* FarmClassField() const { return FedtFarmClass; }
    QCheckBox* IncludeInReportsBox() const { return FcbxIncludeInReports; }
    QCheckBox* AusModelBox() const { return FedtAusModel; }
    QLabel* WarningLabel() const { return FlblWarning; }
    QLabel* SavedByLabel() const { return FlblSavedBy; }
    QWidget* Panel(int Index) const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The current month a number of months on (back when negative), from
    // the run's first month when there is none; 0 clears it.
    void MoveCurrentMonth(int Months);
    // A selection without a farm of its own (all farms) has nothing to show
    // here and nothing that could keep an entry: every field is empty and
    // read-only.
    void ShowNoFarm();
    // The change of the farm is refused (FarmChangeRefused): the fields show
    // the farm as it is.
    bool Refused();
    // The fields that take a typed or chosen entry.
    std::array<TEditPanel*, 5> EntryFields() const;

    TFarm* FFarm = nullptr;
    QLabel* FlblWarning;
    TStringPanel* FedtName;
    TStringPanel* FedtScenario;
    TListPanel* FedtStartMonth;
    TNumPanel* FedtStartYear;
    TStringPanel* FedtCurrentMonth;
    TListPanel* FedtFarmClass;
    QCheckBox* FcbxIncludeInReports;
    QCheckBox* FedtAusModel;
    QLabel* FlblSavedBy;
    QWidget* FPanel1;
    QWidget* FPanel2;
    QWidget* FPanel3;
};
