#pragma once

#include <cstdint>

// The kind of a mob event: the byte written before each event of an event
// list in the farm file. Codes without an event class (etDummy, etTail and
// etBirth2 to etBCS) name kinds of older programs and are never made.
enum TMobEventType : std::uint8_t
{
    etSale,
    etPurchase,
    etShear,
    etDeath,
    etDummy,
    etOldScan,
    etWeanIn,
    etWeanOut,
    etMate,
    etBirth,
    etScan,
    etTransferOut,
    etTransferIn,
    etWeight,
    etTail,
    etVelvet,
    etMonthInitial,
    etMonthFinal,
    etMgte,
    etMate2,
    etBirth2,
    etOnceADay,
    etMate3,
    etNewDryOff,
    etBCS,
    etAdjust,
    etLost,
    etFound,
    etBirth3,
    etBirth4,
    etTail3
};

inline constexpr int MobEventTypeCount = 31;
