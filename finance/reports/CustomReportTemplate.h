#pragma once

#include <QChar>
#include <QString>

#include <memory>
#include <vector>

// One value a custom whole-farm report can show: its one-character code,
// its caption with the unit, the unit alone and the decimals to show.
class TCustomReportField
{
public:
    TCustomReportField() = default;
    TCustomReportField(QChar ACode, const QString& ACaption, const QString& AUnits, int ADecimals)
        : FCaption(ACaption), FCode(ACode), FDecimals(ADecimals), FUnits(AUnits)
    {}

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    QChar Code() const { return FCode; }
    void SetCode(QChar Value) { FCode = Value; }
    int Decimals() const { return FDecimals; }
    void SetDecimals(int Value) { FDecimals = Value; }
    // The value may be chosen.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    // The user chose the value.
    bool Selected() const { return FSelected; }
    void SetSelected(bool Value) { FSelected = Value; }
    const QString& Units() const { return FUnits; }
    void SetUnits(const QString& Value) { FUnits = Value; }

private:
    QString FCaption;
    QChar FCode = QChar(0);
    int FDecimals = 0;
    bool FEnabled = true;
    bool FSelected = false;
    QString FUnits;
};

// An ordered set of fields, which it owns.
class TCustomReportFieldList
{
public:
    TCustomReportFieldList() = default;
    virtual ~TCustomReportFieldList() = default;
    TCustomReportFieldList(const TCustomReportFieldList&) = delete;
    TCustomReportFieldList& operator=(const TCustomReportFieldList&) = delete;

    int Count() const { return static_cast<int>(FList.size()); }
    // std::out_of_range outside 0 to Count - 1.
    TCustomReportField* Items(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    // The fields both enabled and selected.
    int SelCount() const;
    // The field at a place counted among the enabled and selected ones;
    // nullptr when there is none there.
    TCustomReportField* SelItems(int Index) const;

protected:
    TCustomReportField* Add(QChar Code, const char* Caption, const char* Units, int Decimals);

private:
    std::vector<std::unique_ptr<TCustomReportField>> FList;
};

// The values of a farm: its cover, minimum cover and pasture growth.
class TCustomReportFarmFields : public TCustomReportFieldList
{
public:
    TCustomReportFarmFields();

    TCustomReportField* StartCover() const { return FStartCover; }
    TCustomReportField* StartMinCover() const { return FStartMinCover; }
    TCustomReportField* PastureGrowth() const { return FPastureGrowth; }

private:
    TCustomReportField* FStartCover;
    TCustomReportField* FStartMinCover;
    TCustomReportField* FPastureGrowth;
};

// The values of a mob: numbers, weights, intake, sales, purchases,
// transfers, weanings and deaths.
class TCustomReportMobFields : public TCustomReportFieldList
{
public:
    TCustomReportMobFields();

    TCustomReportField* EndNumber() const { return Items(0); }
    TCustomReportField* EndLiveWt() const { return Items(1); }
    TCustomReportField* LiveWtGain() const { return Items(2); }
    TCustomReportField* Intake() const { return Items(3); }
    TCustomReportField* Sales() const { return Items(4); }
    TCustomReportField* SaleWt() const { return Items(5); }
    TCustomReportField* SalePrice() const { return Items(6); }
    TCustomReportField* Purchases() const { return Items(7); }
    TCustomReportField* PurchaseWt() const { return Items(8); }
    TCustomReportField* PurchasePrice() const { return Items(9); }
    TCustomReportField* TransfersOut() const { return Items(10); }
    TCustomReportField* TransfersIn() const { return Items(11); }
    TCustomReportField* Weanings() const { return Items(12); }
    TCustomReportField* Deaths() const { return Items(13); }
};

// The fixed vocabulary of a custom whole-farm report: the farm's values and
// the mobs' values a user may pick. The program keeps one.
class TCustomReportTemplate
{
public:
    const QString& Caption() const { return FCaption; }
    TCustomReportFarmFields& Farms() { return FFarms; }
    TCustomReportMobFields& Mobs() { return FMobs; }

private:
    QString FCaption = QStringLiteral("Custom Report");
    TCustomReportFarmFields FFarms;
    TCustomReportMobFields FMobs;
};
