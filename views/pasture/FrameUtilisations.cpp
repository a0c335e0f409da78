/*
 * Sets up the list page for utilisation patterns, with TFrameUtilisation as the page of the
 * selected item and the farm's own list as its source.
 */
#include "views/pasture/FrameUtilisations.h"

#include "core/farm/Farm.h"
#include "pasture/Utilisation.h"
#include "views/pasture/FrameUtilisation.h"
#include "views/pasture/PastureImages.h"

TFrameUtilisations::TFrameUtilisations(QWidget* Parent) : TFrameList(Parent)
{
    SetPageName(QStringLiteral("Utilisations"));
    SetPageTitle(QStringLiteral("Utilisation Patterns"));
    SetHelpPage(QStringLiteral("utilisations"));
    SetSubFrameClass(ClassOfFrame<TFrameUtilisation>());
    SetSubCaption(QStringLiteral("Utilisation Pattern"));
    SetMapCaption(QStringLiteral("Utilisation Patterns"));
    SetImageIndex(piPastureType);
    SetNewButtonWidth(135);
}

TStoreList* TFrameUtilisations::ItemList()
{
    // Points into the farm rather than at a copy; null while there is no farm.
    return FFarm ? &FFarm->Utilisations() : nullptr;
}
