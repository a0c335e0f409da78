#pragma once

#include "core/undo/ItemlessList.h"

// A mob's matings. Matings are not built yet: the list holds none, a file
// whose mob holds matings is refused, and so are the layouts of files before
// 6206, which always hold mating records (three fixed matings up to 6135, a
// long-term mating record after the list up to 6205).
class TMatingList : public TItemlessList
{
public:
    explicit TMatingList(TUndoObject* AParent = nullptr);

    void ReadStream(TStream& Stream) override;
};
