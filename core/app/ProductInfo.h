#pragma once

#include <QString>

#include <cstdint>
#include <memory>

// The editions that one program serves. They share all code and differ in
// data: names, folders and the file code that decides which edition may open
// a farm file.
enum TRvxProduct : std::uint8_t
{
    rvxPro,
    rvxTools,
    rvxDairyPro,
    rvxDairyTools,
    rvxWedge,
    rvxLite,
    rvxBrazil,
    rvxScience,
    rvxDairyScience
};

// The edition this program is built as: the build setting RUVELO_EDITION
// chooses it, the Lite edition by default.
#ifndef RUVELO_BUILT_PRODUCT
#define RUVELO_BUILT_PRODUCT rvxLite
#endif
inline constexpr TRvxProduct BuiltProduct = RUVELO_BUILT_PRODUCT;

// The platform's folders that the edition's folders are made from. An empty
// one (the platform did not answer) gives paths that begin with the separator.
struct TSystemFolders
{
    QString AppData;       // the user's application data
    QString CommonAppData; // application data of all users
    QString Documents;     // the user's documents
    QString Home;          // the user's home, root of the older fixed data folder
    QString ExeDir;        // the folder of the program file
    QString Temp;          // the temporary folder, whose files are gone after a while
};

// The folders of this user and this program, from QStandardPaths and the
// running executable.
TSystemFolders PlatformFolders();

// The running edition: its names, file code and folders.
class TProductInfo
{
public:
    TProductInfo(TRvxProduct Product, const TSystemFolders& Folders);

    TRvxProduct Product() const { return FProduct; }
    QString Name() const;
    QString ConciseName() const;
    QString ShortName() const;
    QString DataName() const;
    std::int32_t FileCode() const;
    // The kind of farm file that carries FileCode; empty for an unknown code.
    static QString FileTypeName(std::int32_t FileCode);

    QString IniFileName() const;
    // The edition's folder on the maker's update site.
    QString UpdateWebDir() const;

    const QString& AppDir() const { return FAppDir; }
    const QString& AppRoot() const { return FAppRoot; }
    const QString& BackupDir() const { return FBackupDir; }
    const QString& CommonAppDir() const { return FCommonAppDir; }
    const QString& DataDir() const { return FDataDir; }
    const QString& ExeDir() const { return FExeDir; }
    const QString& PrintDir() const { return FPrintDir; }
    // The platform's temporary folder (empty when none is known): a farm
    // opened from it is saved into the file folder.
    const QString& TempDir() const { return FTempDir; }
    // The fixed data folder of the older editions, also the built-in data
    // and file folders of the settings.
    const QString& FixedDataDir() const { return FFixedDataDir; }

    // Creates the folders the program writes to when they are missing:
    // AppDir with its parents, BackupDir and PrintDir in it, DataDir with its
    // parents. False when one could not be made.
    bool CreateFolders() const;

private:
    TRvxProduct FProduct;
    QString FAppDir;
    QString FAppRoot;
    QString FBackupDir;
    QString FCommonAppDir;
    QString FDataDir;
    QString FExeDir;
    QString FPrintDir;
    QString FFixedDataDir;
    QString FTempDir;
};

// The program's one edition object. Made for BuiltProduct from the platform's
// folders on first use unless one was installed.
TProductInfo& ProductInfo();
// Installs the edition object (at start, or a test's) and returns the one it
// replaces; nullptr makes the next ProductInfo() build the default again.
std::unique_ptr<TProductInfo> SetProductInfo(std::unique_ptr<TProductInfo> Info);
