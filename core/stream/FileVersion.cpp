/*
 * Holds the version state that readers and writers share, with scopes that set it and put it back.
 */
#include "core/stream/FileVersion.h"

std::int16_t ReadingFileVersion = CurrentFileVersion;
bool SaveAs645 = false;
bool SaveAs6371 = false;

std::int16_t VersionWritten()
{
    // Tested first, because saving as 6371 sets both flags and would otherwise give 6405.
    if (SaveAs6371)
        return 6371;
    return SaveAs645 ? 6405 : CurrentFileVersion;
}

TReadingVersionScope::TReadingVersionScope(std::int16_t Version) : FSaved(ReadingFileVersion)
{
    ReadingFileVersion = Version;
}

TReadingVersionScope::~TReadingVersionScope()
{
    ReadingFileVersion = FSaved;
}

TSaveModeScope::TSaveModeScope(TSaveMode Mode)
{
    SaveAs645 = Mode != smCurrent;
    SaveAs6371 = Mode == sm6371;
}

TSaveModeScope::~TSaveModeScope()
{
    SaveAs645 = false;
    SaveAs6371 = false;
}
