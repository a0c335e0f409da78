#pragma once

#include "controls/ReportTypes.h"
#include "controls/widgets/WidgetTypes.h"
#include "shell/main/Guard.h"

#include <utility>

class QWidget;

// The colours that carry meaning in the event editors and the event list.
// Read-only fields and the fields of locked editors.
inline constexpr TColor clReadOnlyField = 14745599;
// An event that carries an imported stock record: its list item and the
// editor's top strip.
inline constexpr TColor clImportedEvent = 9619913;
// Behind an editor's card.
inline constexpr TColor clEditorBack = 11638147;
// The live-weight histograms before and after an event, and their fields.
inline constexpr TColor clHistBefore = 12639424;
inline constexpr TColor clHistAfter = 15780518;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
// A read-only field that states a result.
inline constexpr TColor clResultField = 11599871;
// The selected half of the adults/offspring switch.
inline constexpr TColor clSelectedView = 14737632;
inline constexpr TColor clCream = 0xF0FBFF;

// Fills a widget's background with a colour, a face whose texts out of use
// grey as it asks (SetFace).
void PaintBackground(QWidget* Widget, TColor Color);
// The text colour of a widget while it is enabled; disabled, it greys.
void PaintText(QWidget* Widget, TColor Color);

// A control's handler that runs Work guarded: an error is shown to the user
// and never passes through Qt's event loop.
template<class F> TNotifyEvent Guarded(F Work)
{
    return [Work = std::move(Work)](QObject*) { RunGuarded(Work); };
}
