#include "views/stock/EventEditors.h"

#include "events/MobEventType.h"
#include "shell/events/FrameSale.h"

#include <array>

namespace {

constexpr std::size_t CodeCount = 32;

using TEditorTable = std::array<TViewFrameClass, CodeCount>;

// The table, made once.
TEditorTable MakeEditorTable()
{
    TEditorTable table{};
    table[etSale] = ClassOfFrame<TFrameSale>();
    return table;
}

} // namespace

TViewFrameClass EventEditorClass(int TypeCode)
{
    static const TEditorTable Table = MakeEditorTable();
    if (TypeCode < 0 || TypeCode >= static_cast<int>(CodeCount))
        return {};
    return Table[static_cast<std::size_t>(TypeCode)];
}
