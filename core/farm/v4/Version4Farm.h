#pragma once

#include <QString>

class TFarm;
class TPlan;
class TStream;

// What the farm takes from a converted version-4 file besides its content.
struct TVersion4Farm
{
    // A repeating year rather than a dated run.
    bool LongTerm = false;
    // The run's first calendar month, 1 to 12.
    int StartMonth = 7;
    // The file's description, trimmed.
    QString Description;
};

// Converts the rest of a version-4 farm file (ReadingFileVersion holds its
// version word, just read) into Plan, an empty scenario of Farm, and the
// farm's lists: enterprises and mobs with their opening numbers, gains and
// dated events, blocks with pastures, nitrogen and crops, local prices, the
// first price schedule, dressing out, feeds and supplements. The run's first
// month is set as soon as it is known, since the events are dated in it. A
// damaged or short file raises EFileFormatError; the farm is then half
// filled and the caller drops it.
TVersion4Farm ReadVersion4Farm(TStream& Stream, TFarm& Farm, TPlan& Plan);
