/*
 * Sets up a list page over the farm's pastures, with TFramePastureType as the page of the selected
 * one; the items come through ItemList, which answers null while there is no farm.
 */
#include "views/pasture/FramePastureTypes.h"

#include "core/farm/Farm.h"
#include "pasture/Pasture.h"
#include "views/pasture/FramePastureType.h"
#include "views/pasture/PastureImages.h"

TFramePastureTypes::TFramePastureTypes(QWidget* Parent) : TFrameList(Parent)
{
    SetPageName(QStringLiteral("Pasture Types"));
    SetPageTitle(QStringLiteral("Pasture Types"));
    SetHelpPage(QStringLiteral("pastures"));
    SetSubFrameClass(ClassOfFrame<TFramePastureType>());
    SetSubCaption(QStringLiteral("Pasture Type"));
    SetMapCaption(QStringLiteral("Pasture Types"));
    SetImageIndex(piPastureType);
    SetNewButtonWidth(120);
}

TStoreList* TFramePastureTypes::ItemList()
{
    return FFarm ? &FFarm->Pastures() : nullptr;
}
