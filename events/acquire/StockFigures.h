#pragma once

#include "core/calendar/DateTime.h"
#include "events/StockAge.h"

#include <cstdint>

class TAcquire;

// What an event states of a mob's stock on its date, as the acquisition
// editors show it: the animals of one part (the adults, or the offspring at
// their foot), their weights and spread, and the dams' pregnant and
// lactating shares (offspring per 100 adults).
struct TStockFigures
{
    std::int32_t Adults = 0;
    std::int32_t Number = 0;
    float LiveWt = 0;
    float LiveCV = 0;
    float WoolWt = 0;
    float PregPct = 0;
    float LactPct = 0;
    // The views show the share.
    bool ShowPreg = false;
    bool ShowLact = false;
    // The event holds animals.
    bool Any = false;
    bool CanEdit = false;
    TDateTime Date = 0;
};

// An event that states a mob's stock. An acquisition states what it brings
// in and takes the user's figures; a month's opening or close states what
// the run left there, and only the run writes it. The acquisition editors
// show either kind through this one interface, so that what they show and
// offer (the numbers behind a share among it) reaches every kind, and a
// handler that writes asks for the acquisition its figures go to.
class IStockFigures
{
public:
    virtual ~IStockFigures() = default;

    // The figures of a part: the adults (saMain) or the offspring.
    virtual TStockFigures Figures(TStockAge Part) = 0;
    // The acquisition the user's figures go to: the event itself; none for
    // figures the run writes.
    virtual TAcquire* EditedAcquisition() = 0;
};
