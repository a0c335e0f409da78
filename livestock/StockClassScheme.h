#pragma once

#include "livestock/SexObject.h"
#include "livestock/Species.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class TIniFile;
class TStockClassLine;
class TStockClassScheme;
class TStockClassSchemeList;

// One step of a line: from the first occurrence of Month after the previous
// rule took effect, the line's animals carry the class NewStockClass. The
// first rule of a line applies from birth; its month is always 7 and means
// nothing.
class TStockClassRule
{
public:
    explicit TStockClassRule(TStockClassLine* AParent);
    TStockClassRule(const TStockClassRule&) = delete;
    TStockClassRule& operator=(const TStockClassRule&) = delete;

    TStockClassLine* Parent() const { return FParent; }
    int Month() const { return FMonth; }
    void SetMonth(int Value);
    const QString& NewStockClass() const { return FNewStockClass; }
    void SetNewStockClass(const QString& Value);

    // The rule as a scheme file holds it: the month in two digits ("00" for
    // the first rule of a line), then the class name.
    QString AsString() const;
    // Reads a rule text: a month that is not a number raises EConvertError
    // and leaves the rule as it was. The first rule of a line takes month 7;
    // the name is cut to 99 characters.
    void SetAsString(const QString& Value);

    // The full name of the month in the user's locale.
    QString MonthAsString() const;
    // Takes the first month whose full name is Value exactly; none leaves the
    // month as it was.
    void SetMonthAsString(const QString& Value);

    bool Locked() const;
    bool IsFirst() const;

private:
    int FMonth = 7;
    QString FNewStockClass;
    TStockClassLine* FParent;
};

// The rules of one sex line of a scheme, in order. The line's name is also
// its section in the scheme file.
class TStockClassLine
{
public:
    explicit TStockClassLine(TStockClassScheme* AParent);
    ~TStockClassLine();
    TStockClassLine(const TStockClassLine&) = delete;
    TStockClassLine& operator=(const TStockClassLine&) = delete;

    TStockClassScheme* Parent() const { return FParent; }

    // Appends a rule of month 7 without a name.
    TStockClassRule* Add();
    TStockClassRule* Add1(const QString& AName, int AMonth);
    // Replaces the rules with copies of Source's.
    void Assign(const TStockClassLine& Source);
    void Clear();
    bool Contains(const QString& AName) const;

    int Count() const { return static_cast<int>(FList.size()); }
    TStockClassRule* Rules(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    // The position of ARule, -1 when it is not in the line.
    int IndexOf(const TStockClassRule* ARule) const;
    const QString& Name() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    bool Locked() const;
    // A rule of the line changed: the scheme's revision moves on.
    void Changed();

    // The class of an animal AAge whole months old in calendar month AMonth:
    // walking forward from its month of birth, each rule takes effect at the
    // first occurrence of its month after the previous rule did, at most one
    // rule a month. "?" for a line without rules.
    QString ClassByAgeMonth(int AAge, int AMonth) const;

private:
    std::vector<std::unique_ptr<TStockClassRule>> FList;
    QString FName;
    TStockClassScheme* FParent;
};

// Why a line of a scheme cannot name its animals: counted by its names, they
// would be counted with another species or none.
enum TLineFault
{
    lfNoClasses,    // the line has no rules: its animals are named "?"
    lfUnnamedClass, // a rule has no name
    lfSharedClass   // a name of the line is one of another species' line
};

struct TLineLeftOut
{
    int Line;
    TLineFault Fault;
    // lfSharedClass: the name, and the line of the other species that names
    // it, the fallback's when OtherIsFallback.
    QString Name;
    int Other = -1;
    bool OtherIsFallback = false;
};

// A naming of stock classes: for each of the 14 sex lines, the class names an
// animal carries from birth on and the months in which it moves on. Schemes
// are program settings, not farm data: they are neither undoable nor stored
// in farm files.
class TStockClassScheme
{
public:
    // The 14 named lines, without rules.
    explicit TStockClassScheme(TStockClassSchemeList* AParent = nullptr);
    ~TStockClassScheme();
    TStockClassScheme(const TStockClassScheme&) = delete;
    TStockClassScheme& operator=(const TStockClassScheme&) = delete;

    TStockClassSchemeList* Parent() const { return FParent; }

    TStockClassLine* Add();
    // Each line takes the rules of Source's line at its position, then the
    // name is copied; the lock and the file name are not.
    void Assign(const TStockClassScheme& Source);
    void Clear();

    int Count() const { return static_cast<int>(FList.size()); }
    TStockClassLine* Lines(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    // nullptr for a sex outside the table or a scheme without its lines.
    TStockClassLine* LineBySex(TSexType ASex) const;
    // "?" when the sex has no line or its line no rules.
    QString ClassBySexAgeMonth(TSexType ASex, int AAge, int AMonth) const;
    // The species of the first line holding the name; dairy when no sheep,
    // beef or deer line does.
    TSpecies SpeciesByName(const QString& AName) const;
    // Line index x 100 + rule index of the first rule named AName; 0 when none
    // is. Report rows are sorted by it, so they follow the scheme's order.
    int IndexOf(const QString& AName) const;

    // The sheep, beef and deer lines whose animals these lines cannot name
    // for their species, in line order: a line without rules, a line with a
    // rule without a name, and a line that names a class which a line of
    // another species names before it, or which Fallback's line names where
    // that line is left out too (the first line keeps a shared name, so
    // that the species of a name is the one its line says). The dairy lines,
    // which name no mob that can be kept, are not asked about.
    std::vector<TLineLeftOut> LinesLeftOut(const TStockClassScheme& Fallback) const;
    // What LinesLeftOut finds, said for the user; empty when nothing is
    // left out.
    QString LeftOutMessage(const std::vector<TLineLeftOut>& LeftOut) const;
    // The rules in every line: the classic classes, each change in July.
    void AssignBuiltIn();

    // Moves on with every change of a rule or line, so that what is made of
    // the scheme knows when to be made again.
    std::uint64_t Revision() const { return FRevision; }
    void Changed() { ++FRevision; }

    const QString& Name() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    // The file the scheme was loaded from; empty for a new scheme.
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    // Only the built-in scheme is locked; it is never saved.
    bool Locked() const { return FLocked; }
    void SetLocked(bool Value) { FLocked = Value; }
    // The name without the characters a file name cannot hold.
    QString FileSafeName() const { return FileSafeNameOf(FName); }
    static QString FileSafeNameOf(const QString& AName);
    bool IsCurrent() const;
    // Whatever the value, makes the list's scheme of this name current.
    void SetIsCurrent(bool Value);

    // A scheme file: one section per line, named after the line, with the
    // keys Rule0, Rule1 ... holding the rule texts.
    //
    // Remembers FNameAndPath as the file name, then reads the file. Raises
    // EInOutError when the file cannot be read, EFileFormatError when it is
    // damaged; the rules are then as they were.
    void LoadFromFile(const QString& FNameAndPath);
    // Writes the scheme into FNameAndPath, keeping the file's other sections.
    // The file name is not changed. Raises EInOutError when the file cannot
    // be written.
    void SaveToFile(const QString& FNameAndPath) const;
    // Appends the rules of each line's section, Rule0, Rule1 ... up to the
    // first missing or empty key, behind the rules the line has. A rule
    // whose month is not a number, or a file with sections of which none is a
    // line's, raises EFileFormatError and leaves the scheme as it was.
    void LoadFromIni(const TIniFile& File);
    // For each line, erases its section and writes its rules, in memory.
    void SaveToIni(TIniFile& File) const;

    // The line names in order; the sections of a scheme file.
    static const QStringList& LineNames();

private:
    std::vector<std::unique_ptr<TStockClassLine>> FList;
    QString FName;
    bool FLocked = false;
    std::uint64_t FRevision = 0;
    QString FFileName;
    TStockClassSchemeList* FParent;
};
