/*
 * Sorts feed money into records by class and works out simple interest on feed capital.
 */
#include "pasture/FeedMoney.h"

TFeedRecord FeedRecordOf(TFeedClass FeedClass)
{
    switch (FeedClass) {
    case fcConserved:
        return frConservation;
    case fcCashCrop:
        return frCashCrop;
    case fcFeed:
    case fcForage:
        return frFeedCrop;
    case fcBuyOnly:
    case fcCalfFeed:
        return frBoughtFeed;
    }
    // Reached only by a value outside the enum; TFeedMoney::Record throws for frNone.
    return frNone;
}

// Capital of 1000 and 3000 at 7.3 % over 30 days: 2000 * 0.073 * 30 / 365 = 12.
float FeedInterest(float CapValStart, float CapValEnd, float InterestRate, int Days)
{
    const int days = Days == 29 ? 28 : Days;
    return (CapValStart + CapValEnd) / 2 * (InterestRate / 100) * static_cast<float>(days) / 365;
}
