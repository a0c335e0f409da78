#pragma once

#include "core/undo/FarmObject.h"
#include "core/undo/UndoValues.h"

// A farm's link to the corporate database: the corporate farm it stands
// for, the saved model it was loaded from or saved as, whether that model is
// the canonical one, and when the farm was last updated from the stock
// recording system. Names come from the corporate service when asked for.
class TCorpFarm : public TFarmObject
{
public:
    explicit TCorpFarm(TUndoObject* AParent = nullptr);

    // Not linked, no model, never updated, not canonical.
    void Clear();

    // The corporate farm; 0 when not linked. While it is 0 and there is a
    // model, the service is asked for the model's farm, and an answer other
    // than 0 is kept.
    int FarmID();
    void SetFarmID(int Value) { FFarmID.SetValue(Value); }
    int ModelID() const { return FModelID.Value(); }
    // A new model clears the farm, which is looked up again from the model.
    void SetModelID(int Value);
    bool Canonical() const { return FCanonical.Value(); }
    void SetCanonical(bool Value) { FCanonical.SetValue(Value); }
    // 0 when never updated.
    TDateTime LastUpdated() const { return FLastUpdated.Value(); }
    void SetLastUpdated(TDateTime Value) { FLastUpdated.SetValue(Value); }

    // The names by the service: the last farm listed with FarmID, the last
    // model of that farm listed with ModelID; empty when none.
    QString FarmName();
    QString ModelName();
    // "Farm | Model".
    QString Caption();
    // "57::Farm | Model": what the recent files show for a database model.
    QString PseudoFileName();
    // "dd mmm yy hh:nn"; empty when never updated.
    QString LastUpdatedAsString() const;
    // The month code of LastUpdated; 0 when never updated.
    int LastUpdatedCode() const;

    // The farm as stored, the model and the last update; Canonical is not
    // kept.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoInteger FFarmID;
    TUndoInteger FModelID;
    TUndoDate FLastUpdated;
    TUndoBoolean FCanonical;
};
