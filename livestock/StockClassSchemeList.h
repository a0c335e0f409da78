#pragma once

#include "livestock/StockClassScheme.h"

// The stock-class schemes the program knows: the built-in scheme, always at
// position 0, and the user's own, each kept in an INI file of the folder
// "StockClasses" in the application-data folder. The current scheme names a
// mob's class in every month; its name is kept in the user setting
// "StockClassScheme".
//
// Scheme files are named after the schemes (their file-safe names), so the
// list keeps those names apart: a scheme that is loaded, added, imported,
// copied or renamed gets " 1", " 2" ... after its name when another scheme's
// file name would be the same.
class TStockClassSchemeList
{
public:
    // The built-in scheme, current.
    TStockClassSchemeList();
    ~TStockClassSchemeList();
    TStockClassSchemeList(const TStockClassSchemeList&) = delete;
    TStockClassSchemeList& operator=(const TStockClassSchemeList&) = delete;

    // Appends a new empty scheme.
    TStockClassScheme* Add();
    // Appends the built-in scheme: "Ruvelo Default", locked, the classic
    // classes with every change in July.
    TStockClassScheme* BuildDefaultScheme();
    // Frees the user's schemes; the built-in scheme stays and is current.
    void Clear();

    int Count() const { return static_cast<int>(FList.size()); }
    TStockClassScheme* Schemes(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    TStockClassScheme* Current() const { return FCurrent; }
    // The built-in scheme, which the classic stock classes of a mob follow.
    TStockClassScheme* Classic() const { return FList.empty() ? nullptr : FList.front().get(); }
    // The scheme that names the classes of the farms' animals: the current
    // one, whose lines that cannot name their animals for their species
    // (TStockClassScheme::LinesLeftOut) take the built-in scheme's rules, so
    // that the classes of each species hold every animal of it. Made again
    // after any change of the current scheme.
    const TStockClassScheme* InUse() const;
    // What InUse leaves out of the current scheme, said for the user; empty
    // when nothing.
    QString LeftOutMessage() const;

    // Frees AScheme when it is in the list, after making the built-in scheme
    // current when AScheme was. The built-in scheme itself is never deleted.
    void DeleteScheme(TStockClassScheme* AScheme);
    // Makes each scheme named AName exactly current in turn (so the last) and
    // stores the name in the settings; nothing changes when no scheme has
    // that name.
    void SetCurrentByName(const QString& AName);

    // The folder of the scheme files.
    static QString Folder();
    // Appends a scheme for every "*.ini" file of the folder (made when
    // missing), in name order. A file that cannot be read or is damaged is
    // reported through the user interface and left out, and kept: no scheme
    // is saved over it. The others still load. False when any was left out.
    bool LoadAll();
    // Imports a scheme file (exported as ".scl"): appends a scheme named
    // after the file and reads it. A file that cannot be read or is damaged
    // is reported and nothing is added (nullptr). The imported scheme has no
    // file of its own until it is saved.
    TStockClassScheme* LoadFrom(const QString& AFileName);
    // Saves every unlocked scheme to its file in the folder (made when
    // missing), in list order. A scheme that cannot be saved is reported and
    // the others are still saved. False when any was not saved.
    bool SaveAll();

    // AName, or AName followed by " 1", " 2" ... when the file-safe name of
    // another unlocked scheme than AExcept, or of a file that LoadAll left
    // out, is the same (compared without regard to case), or when AName has
    // no file-safe character at all.
    QString UniqueName(const QString& AName, const TStockClassScheme* AExcept = nullptr) const;
    // Appends a new empty scheme named after AName (new schemes and imports).
    TStockClassScheme* AddNamed(const QString& AName);
    // Appends a copy of ASource named "Copy of " and its name.
    TStockClassScheme* Duplicate(const TStockClassScheme& ASource);
    // Renames an unlocked scheme; the stored setting follows the current one.
    void Rename(TStockClassScheme* AScheme, const QString& AName);

    // The name of a scheme kept in AFileName: the file name without its
    // folder, cut before the first ".".
    static QString SchemeNameOfFile(const QString& AFileName);

private:
    void MakeCurrent(TStockClassScheme* AScheme);
    void ForgetInUse();
    TStockClassScheme* LoadFrom(const QString& AFileName, bool Import);

    std::vector<std::unique_ptr<TStockClassScheme>> FList;
    TStockClassScheme* FCurrent = nullptr;
    // InUse, when it is not the current scheme itself, and what it was made
    // of: forgotten when a scheme is freed.
    mutable std::unique_ptr<TStockClassScheme> FInUse;
    mutable const TStockClassScheme* FInUseOf = nullptr;
    mutable std::uint64_t FInUseRevision = 0;
    // The files LoadAll left out: no scheme is saved over them.
    QStringList FSkippedFiles;
};

// The program's schemes: the built-in one until the main window, when first
// shown, loads the scheme files and selects the stored current scheme.
extern TStockClassSchemeList StockClassSchemes;
