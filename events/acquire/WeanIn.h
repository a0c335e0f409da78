#pragma once

#include "events/acquire/TransferIn.h"

// The arriving side of weaned offspring moved from another mob.
class TWeanIn : public TTransferIn
{
public:
    using TTransferIn::TTransferIn;

    // "Wean 30".
    QString Caption() override;
    QString ShortCaption() override { return Caption(); }
    QString Description() const override { return QStringLiteral("Wean In"); }
    TMobEventType EventType() const override { return etWeanIn; }
    int SortOrder() const override { return 25; }

    // The transfer in's record; files before 6377 and the 6.3.71 layout
    // hold the acquisition's alone, from off the farm.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
};
