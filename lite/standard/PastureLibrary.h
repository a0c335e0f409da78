#pragma once

#include <QString>

#include <array>
#include <memory>
#include <vector>

// One region of the pasture region library: its name and its typical growth
// rate, kg DM per ha a day, in each calendar month.
class TPastureRegion
{
public:
    const QString& Name() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    // By calendar month, 1 January; std::out_of_range outside 1 to 12.
    float PGR(int Month) const;
    void SetPGR(int Month, float Value);
    // The sum of rate x month x month over January to December, added up in
    // single precision: it tells which region a block's twelve rates came
    // from without the block keeping the region's name.
    float Checksum() const;

private:
    QString FName;
    std::array<float, 12> FPGR{};
};

// The regions of the library file, in file order.
//
// The file has one region a line: the name in characters 1 to 24, then the
// twelve monthly rates from July to June in characters 25 to 74, separated
// by blanks or commas (a rate may stand in double quotes) and written with
// the user's decimal separator. Lines of 70 characters or fewer are
// headings or blank and are skipped; characters after the 74th are ignored.
class TPastureLibrary
{
public:
    TPastureLibrary();
    ~TPastureLibrary();
    TPastureLibrary(const TPastureLibrary&) = delete;
    TPastureLibrary& operator=(const TPastureLibrary&) = delete;

    TPastureRegion* Add();
    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }
    // std::out_of_range outside 0 to Count - 1.
    TPastureRegion* Regions(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    // -1 when the region is not in the library.
    int IndexOf(const TPastureRegion* Region) const;
    // The first region of exactly this name (letter case counts).
    TPastureRegion* FindByName(const QString& Name) const;
    // The first region whose checksum equals Value exactly.
    TPastureRegion* FindByChecksum(float Value) const;

    // Appends the file's regions to those already read; nothing when no
    // file is there. A line with fewer than twelve rates raises
    // std::out_of_range and a rate that is not a number EConvertError: the
    // reading ends there, keeping the regions read, the last one with the
    // rates converted before the error.
    void ReadFromFile(const QString& Path);
    // The same, but a line enters only whole: a line without twelve rates
    // that are numbers is passed over, and the lines after it are read.
    void ReadWholeRegions(const QString& Path);

private:
    void Read(const QString& Path, bool WholeOnly);

    std::vector<std::unique_ptr<TPastureRegion>> FList;
};

// The library file in Folder: "tavinell.gen", its name matched without
// regard to letter case; empty when the folder holds none.
QString PastureLibraryFile(const QString& Folder);
