/*
 * Scales and streams the charges on stock dealings. The charge set passes both jobs on to its
 * charge items and handles its single kill charge itself. Reading and writing must visit the
 * fields in the same order, because the values are told apart by position alone.
 */
#include "finance/SaleCharges.h"

// TSaleChargeItem

TSaleChargeItem::TSaleChargeItem(TUndoObject* AParent)
    : TStoreObject(AParent), FPurchase(this), FStore(this), FWorks(this)
{}

void TSaleChargeItem::Scale(float Proportion)
{
    // Each product is stored back over its source, so repeated scaling compounds: 0.5 twice leaves
    // a quarter.
    SetPurchase(Purchase() * Proportion);
    SetStore(Store() * Proportion);
    SetWorks(Works() * Proportion);
}

void TSaleChargeItem::ReadStream(TStream& Stream)
{
    FPurchase.ReadStream(Stream);
    FStore.ReadStream(Stream);
    FWorks.ReadStream(Stream);
}

void TSaleChargeItem::WriteStream(TStream& Stream)
{
    FPurchase.WriteStream(Stream);
    FStore.WriteStream(Stream);
    FWorks.WriteStream(Stream);
}

// TSaleCharges

TSaleCharges::TSaleCharges(TUndoObject* AParent)
    : TStoreObject(AParent), FCommission(this), FHeadage(this), FKillCharge(this), FTransport(this)
{}

void TSaleCharges::Scale(float Proportion)
{
    FCommission.Scale(Proportion);
    FHeadage.Scale(Proportion);
    SetKillCharge(KillCharge() * Proportion);
    FTransport.Scale(Proportion);
}

void TSaleCharges::ReadStream(TStream& Stream)
{
    FCommission.ReadStream(Stream);
    FHeadage.ReadStream(Stream);
    // The kill charge sits between headage and transport; moving it in one method only would shift
    // the transport values.
    FKillCharge.ReadStream(Stream);
    FTransport.ReadStream(Stream);
}

void TSaleCharges::WriteStream(TStream& Stream)
{
    FCommission.WriteStream(Stream);
    FHeadage.WriteStream(Stream);
    FKillCharge.WriteStream(Stream);
    FTransport.WriteStream(Stream);
}
