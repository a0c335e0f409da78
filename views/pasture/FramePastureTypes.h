#pragma once

#include "views/pasture/FrameList.h"

// The farm's pasture types beside the page of the selected one. A type that
// a block grows is bold and cannot be deleted.
class TFramePastureTypes : public TFrameList
{
public:
    explicit TFramePastureTypes(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFramePastureTypes>(); }

    TStoreList* ItemList() override;
};
