#pragma once

#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"

#include <cstdint>

// The record of an object as the save mode writes it.
template<class T> TStream Written(T& Object, TSaveMode Mode = smCurrent)
{
    TSaveModeScope mode(Mode);
    TStream stream;
    Object.WriteStream(stream);
    return stream;
}

// Reads a record as the reader of a file of Version does.
template<class T> void ReadAs(T& Object, TStream& Stream, std::int16_t Version)
{
    TReadingVersionScope version(Version);
    Object.ReadStream(Stream);
}
