#pragma once

#include "views/stock/FrameAcquire.h"

class TStringPanel;
class TWeanIn;

// The arriving side of weaned offspring, shown read-only: the weaning in
// the birth mob makes and refills it.
class TFrameWeanIn : public TFrameAcquire
{
public:
    explicit TFrameWeanIn(QWidget* Parent = nullptr);
    ~TFrameWeanIn() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameWeanIn>(); }

    void Refresh() override;
    void RefreshMeans() override;
    void LoadWeanIn();

    TWeanIn* WeanIn() const;
    TStringPanel* edtBirthMob() const { return FedtBirthMob; }
    QLabel* lblHelp() const { return FlblHelp; }

protected:
    // Always: the editor only shows the event.
    bool FrameLocked() const override { return true; }

private:
    TStringPanel* FedtBirthMob;
    QLabel* FlblHelp;
};
