#pragma once

#include "views/pasture/FrameList.h"

// The farm's utilisation patterns beside the page of the selected one. A
// built-in pattern, or one that a block follows, cannot be deleted.
class TFrameUtilisations : public TFrameList
{
public:
    explicit TFrameUtilisations(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameUtilisations>(); }

    TStoreList* ItemList() override;
};
