#pragma once

#include "events/acquire/Acquire.h"

// Animals found, or reinstated after being written off: an acquisition at no
// cost that the stock recording system counts apart when reinstated.
class TFound : public TAcquire
{
public:
    using TAcquire::TAcquire;

    // "Found 3".
    QString Caption() override;
    QString Description() const override { return QStringLiteral("Found"); }
    TMobEventType EventType() const override { return etFound; }
    int QORCode() const override { return Reinstated() ? 1 : 0; }
    int SortOrder() const override { return 52; }

    // The comment says "Reinstated": marking puts the word in front once,
    // unmarking takes out every occurrence.
    bool Reinstated() const;
    void SetReinstated(bool Value);
};
