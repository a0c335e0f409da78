#pragma once

#include "shell/frames/FrameProperties.h"

#include <vector>

class QLabel;
class TEnterprise;
class TFairReport;
class TListPanel;
class TReportCell;
class TReportCellEdit;
class TStringPanel;

// An enterprise's properties ("Properties" of an enterprise): its species,
// its name, its category with a line that explains it and, when the setting
// "ShowExclusions" is on, the farm years (July to June) left out of its
// conception, birth, weaning and financial figures.
class TFrameEnterpriseProperties : public TFrameProperties
{
public:
    explicit TFrameEnterpriseProperties(QWidget* Parent = nullptr);
    ~TFrameEnterpriseProperties() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameEnterpriseProperties>(); }

    void Refresh() override;
    void RefreshScale() override;
    void GetCSV1(QStringList& ACSV) override;

    // The category lists of a beef enterprise and of the other species, and
    // the conversions between a list position and a stored category.
    static QStringList CategoryItems(bool Beef);
    static int CategoryOfItem(int Index, bool Beef);
    static int ItemOfCategory(int Category, bool Beef);
    // The explanation of a category; a sheep flock is no herd.
    static QString CategoryText(int Category, bool Sheep);

    void edtNameValidate();
    void edtCategoryValidate();

    TStringPanel* SpeciesField() const { return FedtSpecies; }
    TStringPanel* NameField() const { return FedtName; }
    TListPanel* CategoryField() const { return FedtCategory; }
    QLabel* TextLabel() const { return FlblText; }
    TFairReport* Grid() const { return FrptExclusions; }
    // The farm years of the columns, each named by the year it ends in.
    const std::vector<int>& Years() const { return FYears; }

private:
    // A selection without an enterprise (all farms) has nothing to show
    // here: the fields are empty and read-only, the grid holds no season.
    void ShowNoEnterprise();
    void FitNameField();
    // The grid as high as its rows and the card grown by it, when it shows.
    void PlaceGrid();

    void ColHeaderGetCell(TReportCell& ACell) const;
    void DataGetCell(TReportCell& ACell) const;
    void DataAfterEdit(TReportCellEdit& ACell);
    int YearOfCol(int Col) const;

    TEnterprise* FEnterprise = nullptr;
    std::vector<int> FYears;
    TStringPanel* FedtSpecies;
    TStringPanel* FedtName;
    TListPanel* FedtCategory;
    QLabel* FlblText;
    TFairReport* FrptExclusions;
};
