#pragma once

#include "shell/frames/ViewFrame.h"

// The editor class of each kind of event, by type code (the event's type
// with its top bit masked off). The event list makes the editor of the
// selected event's kind; a code without a class shows no editor. Each
// editor class is entered in EventEditors.cpp.
TViewFrameClass EventEditorClass(int TypeCode);

// The type code of an event kind as the editor table reads it.
inline int EventTypeCode(int EventType)
{
    return EventType & 0x7F;
}
