#pragma once

#include "core/undo/FarmObject.h"
#include "core/undo/UndoList.h"
#include "core/undo/UndoTypedLists.h"
#include "core/undo/UndoValues.h"

#include <vector>

// A paddock of a block: its area and starting pasture cover make the block's.
// Not the paddocks walked in cover assessments, which are a list of their
// own.
class TPaddock : public TFarmObject
{
public:
    // No area, a cover of 1000, under control, no outline.
    explicit TPaddock(TUndoObject* AParent = nullptr);

    QChar Code() const override { return QLatin1Char('K'); }

    // Hectares. An area beyond an area's limits is refused with only a
    // notification.
    float Area() const { return FArea.Value(); }
    void SetArea(float Value);
    // kg DM per ha at the start of the run. Values from 0 up to, not
    // including, 10000 are stored; any other only notifies.
    float InitialCover() const { return FInitialCover.Value(); }
    void SetInitialCover(float Value);
    // The most a field of the initial cover takes, within the limit above.
    static constexpr float LargestInitialCover = 9999.9f;
    // Whether the pasture starts under control.
    bool InitialControl() const { return FInitialControl.Value(); }
    void SetInitialControl(bool Value) { FInitialControl.SetValue(Value); }

    // Whether the paddock has an outline on a farm map, and its corners.
    bool HasMap() const { return FHasMap.Value(); }
    TUndoIntegerList& CornersX() { return FCornersX; }
    const TUndoIntegerList& CornersX() const { return FCornersX; }
    TUndoIntegerList& CornersY() { return FCornersY; }
    const TUndoIntegerList& CornersY() const { return FCornersY; }

    // Name, area, initial cover, [4 reserved bytes before 5450], [initial
    // control after 5540], [after 5150: has outline, corner x list, corner y
    // list]. Written in the current layout in every save mode.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoSingle FArea;
    TUndoIntegerList FCornersX;
    TUndoIntegerList FCornersY;
    TUndoBoolean FHasMap;
    TUndoSingle FInitialCover;
    TUndoBoolean FInitialControl;
};

// A block's paddocks.
class TPaddockList : public TTypedList<TPaddock, TFarmList>
{
public:
    // The paddocks of a new block: 15 of 6.6666665 ha, 100 ha in all.
    explicit TPaddockList(TUndoObject* AParent = nullptr);

    TPaddock* Paddock(int Index) const { return Items(Index); }
    // A paddock named "Paddock", "Paddock 2", ...
    TPaddock* AddItem() override;

    // The sum of the paddocks' areas, ha.
    float Area() const;
    float TotalArea() const { return Area(); }
    // Scales every paddock in proportion; when the paddocks have no area,
    // gives each an equal share. A list without paddocks does nothing. The
    // paddocks never add up to more than an area's limit (qkArea). An area
    // set back gives back the paddocks it had: while the paddocks hold what
    // the last SetArea left them, an area that the paddocks before the first
    // of those calls added up to (to a float's precision) gives those
    // paddocks back exactly, where scaling each paddock back would round it
    // to a neighbouring float; and the area they add up to now leaves them
    // as they are.
    void SetArea(float Value);
    // The area-weighted initial cover; the first paddock's when they have no
    // area, 0 without paddocks.
    float InitialCover() const;
    // The cover into every paddock, each by its own rule.
    void SetInitialCover(float Value);

protected:
    // Name, area, cover and the reserved bytes of the oldest layout.
    qint64 MinItemBytes() const override { return 4 + 4 + 4 + 4; }

private:
    // Takes what the paddocks hold past an area's limit off the last.
    void HoldWithinArea();
    // The paddocks' areas, in order.
    std::vector<float> PaddockAreas() const;
    void SetPaddockAreas(const std::vector<float>& Areas);

    // The paddocks' areas before a run of SetArea calls began, and after
    // the last of them; neither is stored nor undone. A run ends when the
    // paddocks hold anything else (an edit, an undo, a file read).
    std::vector<float> FAreasBefore;
    std::vector<float> FAreasSet;
};
