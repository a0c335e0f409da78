#pragma once

#include "core/app/QuantityKind.h"
#include "shell/frames/FrameProperties.h"

class QGroupBox;
class TBlock;
class TListPanel;
class TNumPanel;

// The property page of a block: its area, its pasture type and, for a
// short-term run, the pasture at the start of the run. Every accepted entry
// is written to the block at once; the block's setters decide what is
// stored and the page shows it at its next refresh.
class TFrameBlockProperties : public TFrameProperties
{
public:
    explicit TFrameBlockProperties(QWidget* Parent = nullptr);
    ~TFrameBlockProperties() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameBlockProperties>(); }

    void Refresh() override;
    // Commits the field being typed in.
    void TidyUp() override;
    // "Area,", "Pasture Type," and "Utilisation," with the block's values.
    void GetCSV1(QStringList& ACSV) override;

    void edtAreaValidate();
    void edtPastureTypeValidate();
    void edtUtilValidate();
    void edtStartCoverValidate();
    void edtStartGreenValidate();
    void edtStartDeadValidate();
    void edtStartControlValidate();

    TBlock* Block() const;
    TNumPanel* edtArea() const { return FedtArea; }
    TListPanel* edtPastureType() const { return FedtPastureType; }
    TListPanel* edtUtil() const { return FedtUtil; }
    QGroupBox* GroupBox1() const { return FGroupBox1; }
    TNumPanel* edtStartCover() const { return FedtStartCover; }
    TNumPanel* edtStartGreen() const { return FedtStartGreen; }
    TNumPanel* edtStartDead() const { return FedtStartDead; }
    TNumPanel* edtStartStem() const { return FedtStartStem; }
    TNumPanel* edtStartControl() const { return FedtStartControl; }

private:
    // A selection without a block (all farms) has nothing to show here and
    // nothing that could keep an entry: every field is empty and read-only.
    void ShowNoBlock();
    TNumPanel* NumberField(QWidget* Parent, const char* Name, const QString& Caption, TQuantityKind Kind,
                           const QString& Suffix, int Decimals, void (TFrameBlockProperties::*Validate)());

    TNumPanel* FedtArea;
    TListPanel* FedtPastureType;
    TListPanel* FedtUtil;
    QGroupBox* FGroupBox1;
    TNumPanel* FedtStartCover;
    TNumPanel* FedtStartGreen;
    TNumPanel* FedtStartDead;
    TNumPanel* FedtStartStem;
    TNumPanel* FedtStartControl;
};
