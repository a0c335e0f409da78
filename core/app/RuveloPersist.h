#pragma once

#include "core/app/FormPlacement.h"
#include "core/app/ProductInfo.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class TIniFile;
class TRuveloPersist;

// The recently used farm files, oldest first, at most MaxCount and each once.
class TPersistList
{
public:
    static constexpr int MaxCount = 8;

    explicit TPersistList(TRuveloPersist* AParent) : FParent(AParent) {}

    // Reads the list from the settings file.
    void Load() const;
    // Makes FileName the newest entry (after every successful open and save)
    // and stores the list. An empty name changes nothing.
    void UpdateWith(const QString& FileName);

    int Count() const;
    bool Any() const { return Count() > 0; }
    QString Items(int Index) const;

private:
    // The list as the settings file holds it now.
    void Sync() const;

    TRuveloPersist* FParent;
    // Read again whenever the file is.
    mutable QStringList FList;
    mutable int FLoadedFrom = -1;
};

// The user's settings, window and panel layouts and recent files, in the INI
// files of the edition's application-data folder, and the common settings
// file beside the program, which is only read.
//
// Every typed setting lives in section "GENERAL" under its key in lower case
// and has a built-in default, which a missing file, a missing key or a value
// that does not parse (or lies outside the setting's sane range) gives. Each
// read asks whether the file changed on disk (a second copy of the program
// wrote it) and reads it again if it did; each write reads it again first
// and puts back the whole file with this one value changed, so that two
// copies of the program keep each other's settings. A file that cannot be
// written is reported once; the values stay in memory, and that file is no
// longer read again.
class TRuveloPersist
{
public:
    explicit TRuveloPersist(const TProductInfo& Info);
    ~TRuveloPersist();
    TRuveloPersist(const TRuveloPersist&) = delete;
    TRuveloPersist& operator=(const TRuveloPersist&) = delete;

    bool AsBool(const QString& Key) const;
    void SetAsBool(const QString& Key, bool Value);
    float AsFloat(const QString& Key) const;
    void SetAsFloat(const QString& Key, float Value);
    std::int32_t AsInt(const QString& Key) const;
    void SetAsInt(const QString& Key, std::int32_t Value);
    QString AsString(const QString& Key) const;
    void SetAsString(const QString& Key, const QString& Value);
    // As AsString, from the common file beside the program.
    QString AsCommonString(const QString& Key) const;

    void Toggle(const QString& Key);
    void Inc(const QString& Key);
    void Dec(const QString& Key);

    int ScreenText() const;
    // Also sets ScreenRowHeight to 1.7 times the text size.
    void SetScreenText(int Value);
    int PrintText() const;
    // Also sets PrintRowHeight to 1.7 times the text size.
    void SetPrintText(int Value);
    // The row height that goes with a text size: 1.7 times it, rounded.
    static int RowHeightOf(int TextSize);
    int ScreenRowHeight() const;
    int PrintRowHeight() const;
    int PrintGraphRows() const;
    // A button's width grown with the screen font: Base at text size 8.
    int ButtonWidth(int Base) const;

    // The placement of a window named Name: the stored one, or the built-in
    // one centred on a screen of size Screen; fitted to VirtualScreen.
    TFormPlacement LoadForm(const QString& Name, const QSize& Screen, const QRect& VirtualScreen) const;
    // Stores whether the window is maximised and, when it is not, where it
    // stands, so that a maximised window keeps its last normal placement.
    void SaveForm(const QString& Name, const TFormPlacement& Placement);
    // The stored size (at least 20) of a panel docked to an edge: its height
    // when docked to the top or bottom, its width when docked left or right.
    // Nothing for other panels, which keep their size.
    std::optional<int> LoadPanel(const QString& Name, TPanelAlign Align) const;
    // Stores the height or width of a panel docked to an edge; Size is the
    // panel's size.
    void SavePanel(const QString& Name, TPanelAlign Align, const QSize& Size);

    TPersistList& Recent() { return FRecent; }
    const TPersistList& Recent() const { return FRecent; }

private:
    friend class TPersistList;

    // File as it is on disk now; true when it was read again.
    bool Fresh(TIniFile& File) const;
    // Change made to File as it is on disk now, and written through to
    // disk, the first failure reported. Copies of the program that write
    // at once take turns.
    void Write(TIniFile& File, const std::function<void(TIniFile&)>& Change);
    // Writes File through to disk, reporting the first failure.
    void Commit(TIniFile& File);
    QString StringDefault(const QString& Key) const;

    std::unique_ptr<TIniFile> FForms;
    std::unique_ptr<TIniFile> FSettings;
    std::unique_ptr<TIniFile> FCommon;
    TPersistList FRecent;
    TRvxProduct FProduct;
    QString FExeDir;
    QString FFixedDataDir;
    bool FWriteFailureReported = false;
};

// The program's one settings store, on the files of ProductInfo(). Made on
// first use unless one was installed.
TRuveloPersist& RuveloPersist();
// Installs the settings store (at start, or a test's) and returns the one it
// replaces; nullptr makes the next RuveloPersist() open the default again.
std::unique_ptr<TRuveloPersist> SetRuveloPersist(std::unique_ptr<TRuveloPersist> Persist);
// Changes whenever a setting may have changed: at every write to a store, at
// every store installed, and at every read that finds a file changed on disk.
// The model's inner loops keep copies of the settings they read and compare
// this number instead of the store's text.
std::uint64_t RuveloPersistGeneration();
