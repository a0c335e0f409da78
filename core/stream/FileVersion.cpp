#include "core/stream/FileVersion.h"

std::int16_t ReadingFileVersion = CurrentFileVersion;
bool SaveAs645 = false;
bool SaveAs6371 = false;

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
