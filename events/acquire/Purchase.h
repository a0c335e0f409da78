#pragma once

#include "events/acquire/Acquire.h"

// Animals bought, transferred in by an older file's record, or the mob's
// numbers at the start of the run (the event list's Initial).
class TPurchase : public TAcquire
{
public:
    using TAcquire::TAcquire;

    // "Buy 20", "Transfer 20" or "Initial 20" by source.
    QString Caption() override;
    QString Description() const override { return QStringLiteral("Purchase"); }
    TMobEventType EventType() const override { return etPurchase; }
    int SortOrder() const override { return 40; }
};
