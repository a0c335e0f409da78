#pragma once

#include <cstdint>

// Version gates of the farm file. Every reader tests ReadingFileVersion for the
// fields that later versions added or removed; every writer tests the two
// save-as flags for the fields that the older programs do not know.

inline constexpr std::int16_t CurrentFileVersion = 6406;

// The version of the stream being read; CurrentFileVersion between reads.
extern std::int16_t ReadingFileVersion;

// Set while saving for the 6.4.5 program (and while saving for 6.3.71).
extern bool SaveAs645;
// Set while saving for the 6.3.71 program.
extern bool SaveAs6371;

// The version a save writes: 6371 or 6405 while saving for an older program,
// otherwise CurrentFileVersion.
std::int16_t VersionWritten();

// Sets ReadingFileVersion for a read or an in-memory copy, and restores it
// when the scope ends, also by an exception.
class TReadingVersionScope
{
public:
    explicit TReadingVersionScope(std::int16_t Version = CurrentFileVersion);
    ~TReadingVersionScope();
    TReadingVersionScope(const TReadingVersionScope&) = delete;
    TReadingVersionScope& operator=(const TReadingVersionScope&) = delete;

private:
    std::int16_t FSaved;
};

// Sets the save-as flags for one save and clears them afterwards.
enum TSaveMode
{
    smCurrent,
    sm645,
    sm6371
};

class TSaveModeScope
{
public:
    explicit TSaveModeScope(TSaveMode Mode);
    ~TSaveModeScope();
    TSaveModeScope(const TSaveModeScope&) = delete;
    TSaveModeScope& operator=(const TSaveModeScope&) = delete;
};
