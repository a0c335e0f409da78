#pragma once

#include "core/calendar/RunYears.h"
#include "lite/FrameLiteWizard.h"

#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class TLiteNumberField;

// The farm wizard: one page with the farm's name, the first month and year
// of its twelve-month run, the last month and year that follow from them,
// and the start cover. A new farm (TFrameNewFarm) replaces every open farm
// and starts with no undo history, a short-term run and the defaults of a
// new farm; the edit variant (TFrameEditFarm) keeps the farm's first month
// but runs it for twelve months from there. Nothing is written before OK.
class TFrameLiteFarmWizard : public TFrameLiteWizard
{
public:
    explicit TFrameLiteFarmWizard(QWidget* Parent = nullptr);
    ~TFrameLiteFarmWizard() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameLiteFarmWizard>(); }

    void Refresh() override;
    // The farm wizard works on the farm itself.
    void SetSubObject(TStoreObject*) override {}
    // OK: makes or changes the farm, then closes the wizard.
    void NextPage1() override;
    // Asked before a new farm takes the place of the open farms: false
    // leaves the wizard open and every farm as it is.
    void SetOnReplacingFarms(std::function<bool()> Handler) { FOnReplacingFarms = std::move(Handler); }
    bool HoldsChange() const override;

    int StartMonth() const { return FStartMonth; }
    int StartYear() const { return FStartYear; }
    // The start years taken: from the first the farm's properties take to
    // the last whose run of twelve months from the start month ends within
    // the last year a run can reach.
    static constexpr int FirstStartYear = FirstRunYear;
    static int LastStartYear(int StartMonth) { return StartMonth == 1 ? LastRunYear : LastRunYear - 1; }
    float StartCover() const { return FStartCover; }
    const QString& FarmName() const { return FName; }
    // The last month of the run: the month before the start month.
    int EndMonth() const;
    int EndYear() const;

    // The name as it is stored: a letter a to z at the start or after a
    // blank becomes a capital.
    static QString CapitaliseName(const QString& Name);

    void edtStartMonthChange();
    void edtNameChange();

    QLineEdit* edtName() const { return FedtName; }
    QComboBox* edtStartMonth() const { return FedtStartMonth; }
    QLineEdit* edtStartYear() const { return FedtStartYear; }
    QLineEdit* edtEndMonth() const { return FedtEndMonth; }
    QLineEdit* edtEndYear() const { return FedtEndYear; }
    QLineEdit* edtStartCover() const { return FedtStartCover; }
    QLabel* lblHelpFarm() const { return FlblHelpFarm; }

protected:
    // The edit variant: the first month stays as it is.
    void MakeEditVariant();
    void UpdateControls();

    int FStartMonth;
    int FStartYear;
    float FStartCover = 1000;
    QString FName;
    // What the wizard showed as it opened (the edit variant, of the farm:
    // OK writes only what differs).
    int FShownMonth;
    int FShownYear;
    float FShownCover = 1000;
    QString FShownName;

private:
    // Runs a field's handler unless the wizard is filling its fields.
    template<class F> void Handle(F Work);

    QWidget* FpnlPage1;
    QLineEdit* FedtName;
    QComboBox* FedtStartMonth;
    QLineEdit* FedtStartYear;
    QLineEdit* FedtEndMonth;
    QLineEdit* FedtEndYear;
    QLineEdit* FedtStartCover;
    QLabel* FlblHelpFarm;
    bool FUpdating = false;
    std::function<bool()> FOnReplacingFarms;
    std::unique_ptr<TLiteNumberField> FStartYearField;
    std::unique_ptr<TLiteNumberField> FStartCoverField;
};

// "Start a New Farm".
class TFrameNewFarm : public TFrameLiteFarmWizard
{
public:
    explicit TFrameNewFarm(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameNewFarm>(); }

    void SetSelObject(TUndoObject* Value) override;
};

// "Edit Farm": its name and start cover, from the farm shown. OK changes
// what the user changed and leaves the rest of the farm as it was.
class TFrameEditFarm : public TFrameLiteFarmWizard
{
public:
    explicit TFrameEditFarm(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameEditFarm>(); }

    void SetSelObject(TUndoObject* Value) override;
};
