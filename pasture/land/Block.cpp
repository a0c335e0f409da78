#include "pasture/land/Block.h"

#include <stdexcept>

TBlock::TBlock(TUndoObject* AParent) : TFarmObject(AParent), FFertilisers(this), FPaddocks(this) {}

void TBlock::ReadStream(TStream& /*Stream*/)
{
    throw std::logic_error("A block's record cannot be read yet");
}

void TBlock::WriteStream(TStream& /*Stream*/)
{
    throw std::logic_error("A block's record cannot be written yet");
}
