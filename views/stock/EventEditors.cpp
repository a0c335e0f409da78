/*
 * Finds the editor class for an event's type code in a fixed table indexed by that code. The table
 * is filled on the first lookup and is constant afterwards. A code with no entry and a code
 * outside the table both give an empty class, so a caller has one case to test for.
 */
#include "views/stock/EventEditors.h"

#include "events/MobEventType.h"
#include "shell/events/FrameSale.h"
#include "views/stock/FrameAdjust.h"
#include "views/stock/FrameBirth3.h"
#include "views/stock/FrameBirth4.h"
#include "views/stock/FrameDeath.h"
#include "views/stock/FrameFinal.h"
#include "views/stock/FrameFound.h"
#include "views/stock/FrameInitial.h"
#include "views/stock/FrameLost.h"
#include "views/stock/FrameMateEvent.h"
#include "views/stock/FrameMgteEvent.h"
#include "views/stock/FramePurchase.h"
#include "views/stock/FrameShear.h"
#include "views/stock/FrameTail.h"
#include "views/stock/FrameTransferIn.h"
#include "views/stock/FrameTransferOut.h"
#include "views/stock/FrameVelvet.h"
#include "views/stock/FrameWeanIn.h"
#include "views/stock/FrameWeight.h"

#include <array>

namespace {

// Each code entered below must be under 32, as the array's own indexing makes no range check.
constexpr std::size_t CodeCount = 32;

using TEditorTable = std::array<TViewFrameClass, CodeCount>;

// The table, made once.
TEditorTable MakeEditorTable()
{
    // The braces leave every slot empty until it is assigned, which is what a kind without an
    // editor returns.
    TEditorTable table{};
    table[etSale] = ClassOfFrame<TFrameSale>();
    table[etPurchase] = ClassOfFrame<TFramePurchase>();
    table[etShear] = ClassOfFrame<TFrameShear>();
    table[etDeath] = ClassOfFrame<TFrameDeath>();
    table[etWeanIn] = ClassOfFrame<TFrameWeanIn>();
    table[etTransferOut] = ClassOfFrame<TFrameTransferOut>();
    table[etTransferIn] = ClassOfFrame<TFrameTransferIn>();
    table[etWeight] = ClassOfFrame<TFrameWeight>();
    table[etVelvet] = ClassOfFrame<TFrameVelvet>();
    table[etMonthInitial] = ClassOfFrame<TFrameInitial>();
    table[etMonthFinal] = ClassOfFrame<TFrameFinal>();
    table[etMgte] = ClassOfFrame<TFrameMgteEvent>();
    table[etAdjust] = ClassOfFrame<TFrameAdjust>();
    table[etLost] = ClassOfFrame<TFrameLost>();
    table[etFound] = ClassOfFrame<TFrameFound>();
    table[etBirth3] = ClassOfFrame<TFrameBirth3>();
    table[etBirth4] = ClassOfFrame<TFrameBirth4>();
    table[etTail3] = ClassOfFrame<TFrameTail>();
    table[etWeanOut] = ClassOfFrame<TFrameWeanOutEvent>();
    table[etMate] = ClassOfFrame<TFrameMateEvent>();
    table[etBirth] = ClassOfFrame<TFrameBirthEvent>();
    table[etScan] = ClassOfFrame<TFrameScanEvent>();
    table[etTail] = ClassOfFrame<TFrameBirthEvent>();
    return table;
}

} // namespace

TViewFrameClass EventEditorClass(int TypeCode)
{
    static const TEditorTable Table = MakeEditorTable();
    // EventTypeCode can yield 0 to 127, more than the table holds: 40 passes the mask and is
    // turned away here, as is -1. The test must precede the cast, which would turn a negative code
    // into a huge index.
    if (TypeCode < 0 || TypeCode >= static_cast<int>(CodeCount))
        return {};
    return Table[static_cast<std::size_t>(TypeCode)];
}
